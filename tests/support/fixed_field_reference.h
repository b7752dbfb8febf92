#pragma once

// An independent exact reference for the fixed-point field, written another
// way than the writer: the scaled double's digits come from big-integer
// decimal arithmetic (x = M / 2^s = M * 5^s / 10^s), the rounding from
// integer division, and the layout from string assembly.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/bit_cast.h"

namespace gascomp::testing {

inline double reference_power_of_ten(int n) {
  double result = 1.0;
  for (double square = 10.0; n > 0; n /= 2, square = square * square) {
    if (n % 2 == 1) result = result * square;
  }
  return result;
}

// Decimal digits (most significant first) of M * 5^s.
inline std::vector<int> times_power_of_five(std::uint64_t m, int s) {
  std::vector<int> little;  // least significant first
  for (; m > 0; m /= 10)
    little.push_back(static_cast<int>(m % 10));
  for (int n = 0; n < s; ++n) {
    int carry = 0;
    for (int& digit : little) {
      const int product = digit * 5 + carry;
      digit = product % 10;
      carry = product / 10;
    }
    for (; carry > 0; carry /= 10)
      little.push_back(carry % 10);
  }
  return {little.rbegin(), little.rend()};
}

struct Scaled {
  std::int64_t first_eight;  // the units digit and 7 fraction digits of x, cut off
  int integer_digits;
};

inline Scaled scale(double magnitude) {
  const int e2 = static_cast<int>((bit_cast<std::uint64_t>(magnitude) >> 52) & 0x7FF) - 1023;
  const int k = static_cast<int>(std::floor(e2 * 19728.0 / 65536.0));
  double x = magnitude;
  if (k > 0) x = x / reference_power_of_ten(k);
  if (k < 0) x = x * reference_power_of_ten(-k);
  int i = k + 1;
  if (x >= 10.0) {
    x = x / 10.0;
    i = i + 1;
  }
  int exponent = 0;
  const double fraction = std::frexp(x, &exponent);  // x = fraction * 2^exponent
  const auto m = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  const int s = 53 - exponent;  // x = m / 2^s
  const std::vector<int> digits = times_power_of_five(m, s);
  // digits hold x * 10^s: the units digit of x is digits[size - s - 1].
  std::int64_t eight = 0;
  for (int n = 0; n < 8; ++n) {
    const int at = static_cast<int>(digits.size()) - s - 1 + n;
    eight = eight * 10 + (at >= 0 && at < static_cast<int>(digits.size()) ? digits[at] : 0);
  }
  return {eight, i};
}

// The digits a field with d decimals shows: the first 8 digits of the value
// rounded at digit min(i + d + 1, 8) (a 5 or more there becomes 0 and
// carries 1 to the left), then zeros; and the number of digits before the
// point. The digits after the rounding digit are never shown.
struct Rounded {
  std::string digits;  // 8 digits, then 100 zeros
  int integer_digits;
};

inline Rounded reference_rounding(const Scaled& scaled, int d) {
  std::int64_t eight = scaled.first_eight;
  int i = scaled.integer_digits;
  const int p = i + d + 1;
  if (p > 0) {
    const int r = std::min(p, 8);
    std::int64_t tail_scale = 1;
    for (int n = r; n < 8; ++n)
      tail_scale *= 10;
    const std::int64_t head = eight / tail_scale;  // digits 1 to r
    if (head % 10 >= 5) {
      std::int64_t rounded = (head / 10 + 1) * 10;
      std::int64_t limit = 1;
      for (int n = 0; n < r; ++n)
        limit *= 10;
      if (rounded >= limit) {  // the carry ran past the first digit
        rounded = limit / 10;
        i = i + 1;
      }
      eight = rounded * tail_scale;
    }
  }
  const std::string text = std::to_string(eight);
  return {std::string(8 - text.size(), '0') + text + std::string(100, '0'), i};
}

// The field of width w with d decimals; with a negative count of decimals
// no value fits (asterisks).
inline std::string reference_field(float value, const Scaled& scaled, int w, int d) {
  const std::uint32_t bits = bit_cast<std::uint32_t>(value);
  const bool negative = (bits >> 31) != 0 && bits != 0x80000000u;
  const std::string sign = negative ? "-" : "";
  const int room = negative ? w - 1 : w;
  const auto fit = [&](const std::string& text) {
    return text.size() <= static_cast<std::size_t>(w)
               ? std::string(static_cast<std::size_t>(w) - text.size(), ' ') + text
               : std::string(static_cast<std::size_t>(w), '*');
  };
  if (d < 0) return std::string(static_cast<std::size_t>(w), '*');
  if (std::isnan(value)) return fit(sign + "NaN");
  if (std::isinf(value)) return fit(sign + "INF");

  const Rounded rounded = reference_rounding(value != 0.0f ? scaled : Scaled{0, 0}, d);
  const std::string& digits = rounded.digits;
  const int i = rounded.integer_digits;

  if (i > 0) return fit(sign + digits.substr(0, i) + "." + digits.substr(i, d));
  if (i + d <= 0) {
    // All shown digits are zero: no sign, and the zero before the point
    // needs a column beyond what a sign would take.
    const std::string zeros(static_cast<std::size_t>(d), '0');
    if (room - d - 1 >= 1) return fit("0." + zeros);
    return fit("." + zeros);
  }
  const std::string shown = "." + std::string(-i, '0') + digits.substr(0, d + i);
  const std::string with_zero = sign + "0" + shown;
  if (with_zero.size() <= static_cast<std::size_t>(w)) return fit(with_zero);
  return fit(sign + shown);
}

// The scaled digits of any value (none for zero, infinities and NaNs).
inline Scaled scaled_value(float value) {
  return std::isfinite(value) && value != 0.0f ? scale(std::fabs(static_cast<double>(value)))
                                               : Scaled{0, 0};
}

// The field for any value.
inline std::string reference_field(float value, int w, int d) {
  return reference_field(value, scaled_value(value), w, d);
}

}  // namespace gascomp::testing
