#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/bit_cast.h"

namespace gascomp::formats {

// The longest text put_float writes: a sign, 9 digits, a point and an
// exponent, with room to spare.
constexpr std::size_t kMaxFloatText = 24;

namespace number_text {

// A positive decimal, digits x 10^exponent.
struct Decimal {
  std::uint64_t digits;
  int exponent;
};

__extension__ typedef unsigned __int128 Wide;

constexpr std::array<Wide, 48> kPowersOfFive = [] {
  std::array<Wide, 48> powers{};
  Wide power = 1;
  for (Wide& entry : powers) {
    entry = power;
    power *= 5;
  }
  return powers;
}();

// floor(x * 2^f / 10^q) for x < 2^32, and whether the division is exact,
// for the f and q shortest_decimal uses: its quotients stay below 2^40,
// and where q > 0, f > q.
struct Scaled {
  std::uint64_t floor;
  bool exact;
};

inline Scaled scale(std::uint64_t x, int f, int q) {
  const int twos = f - q;  // x * 2^twos * 5^-q
  if (q > 0) {
    const Wide numerator = Wide{x} << twos;
    const Wide divisor = kPowersOfFive[static_cast<std::size_t>(q)];
    return {static_cast<std::uint64_t>(numerator / divisor), numerator % divisor == 0};
  }
  // x * 5^-q, up to 2^137: three 64-bit words w2 w1 w0.
  const Wide five = kPowersOfFive[static_cast<std::size_t>(-q)];
  const Wide low = Wide{x} * static_cast<std::uint64_t>(five);
  const Wide high = Wide{x} * static_cast<std::uint64_t>(five >> 64);
  const Wide middle = (low >> 64) + static_cast<std::uint64_t>(high);
  const auto w0 = static_cast<std::uint64_t>(low);
  const Wide top = (((high >> 64) + (middle >> 64)) << 64) | static_cast<std::uint64_t>(middle);
  if (twos >= 0) return {static_cast<std::uint64_t>(((top << 64) | w0) << twos), true};
  const int shift = -twos;
  if (shift < 64) {
    const Wide whole = (top << 64) | w0;
    return {static_cast<std::uint64_t>(whole >> shift), (whole & ((Wide{1} << shift) - 1)) == 0};
  }
  const int rest = shift - 64;
  return {static_cast<std::uint64_t>(top >> rest), w0 == 0 && (top & ((Wide{1} << rest) - 1)) == 0};
}

// The shortest decimal that reads back (rounded to nearest, ties to even)
// to the positive finite float `value`, the one nearest to it among
// several as short, an exact tie going to the even last digit. Method: the
// value is m x 2^e; its rounding interval (half an ulp each way, a quarter
// below a power of two, the ends included when m is even) and twice the
// value are scaled by 10^-q exactly, in integers, for a q that leaves about
// ten digits; the shortest decimals are the multiples of the largest power
// of ten 10^j with a multiple in the interval, and of the (at most two)
// multiples next to the value, the nearer one in the interval is taken.
// (Exact integers rather than trials with printf and strtof: a sweep's
// table writes 32 of these a point.)
inline Decimal shortest_decimal(float value) {
  const auto bits = bit_cast<std::uint32_t>(value);
  const std::uint32_t field = bits >> 23;
  const std::uint32_t fraction = bits & 0x7fffff;
  const std::uint64_t m = field == 0 ? fraction : fraction | 0x800000;
  const int e = field == 0 ? -149 : static_cast<int>(field) - 150;
  const bool ends_included = m % 2 == 0;
  const bool narrow_below = fraction == 0 && field > 1;
  // Everything in quarters of an ulp: x * 2^(e-2).
  const int f = e - 2;
  // floor((e - 1) log10 2) - 1: 10^q is at most a tenth of half an ulp.
  const int q = (((e - 1) * 78913) >> 18) - 1;
  const Scaled upper = scale(4 * m + 2, f, q);
  const Scaled lower = scale(4 * m - (narrow_below ? 1 : 2), f, q);
  const Scaled twice = scale(8 * m, f, q);
  // The integers n with n x 10^q in the interval: first to last.
  const std::uint64_t first = lower.floor + (lower.exact && ends_included ? 0 : 1);
  const std::uint64_t last = upper.floor - (upper.exact && !ends_included ? 1 : 0);
  // While the interval holds a multiple of 10 units: floor(last / 10^j)
  // and ceil(first / 10^j) for the next j.
  std::uint64_t unit = 1;
  int j = 0;
  for (std::uint64_t high = last / 10, low = (first + 9) / 10; high >= low;
       high /= 10, low = (low + 9) / 10) {
    unit *= 10;
    ++j;
  }
  // The value is (twice.floor + a fraction) / 2 units: below, at or above
  // the middle between the multiples `below` and `below + 1`.
  const std::uint64_t below = twice.floor / (2 * unit);
  const std::uint64_t rest = twice.floor - below * 2 * unit;
  const bool up = rest > unit || (rest == unit && (!twice.exact || below % 2 == 1));
  std::uint64_t digits = below + (up ? 1 : 0);
  if (digits * unit < first || digits * unit > last) digits = up ? below : below + 1;
  return {digits, q + j};
}

inline char* put_digits(char* at, std::uint64_t digits, int count) {
  for (int n = count - 1; n >= 0; --n) {
    at[n] = static_cast<char>('0' + digits % 10);
    digits /= 10;
  }
  return at + count;
}

inline int digit_count(std::uint64_t digits) {
  int count = 1;
  while (digits >= 10) {
    digits /= 10;
    ++count;
  }
  return count;
}

// The shortest decimal of a positive finite float, as printf's %f or %e
// would lay it out, whichever is shorter (%f on a tie), with %e's exponent
// sign and two digits (a float's decimal exponent has at most two). A
// whole number in %f form is the float's exact value: beyond the shortest
// digits it need not have zeros (1073741824, not 1073741800).
inline char* put_positive(char* at, float value) {
  const Decimal decimal = shortest_decimal(value);
  const int count = digit_count(decimal.digits);
  const int exponent = decimal.exponent + count - 1;  // of the first digit
  const int scientific = count + (count > 1 ? 1 : 0) + 4;
  const int fixed =
      exponent < 0 ? count + 1 - exponent : (count <= exponent + 1 ? exponent + 1 : count + 1);
  if (fixed <= scientific) {
    if (decimal.exponent >= 0) {
      const auto bits = bit_cast<std::uint32_t>(value);
      const int e = static_cast<int>(bits >> 23) - 150;
      const std::uint64_t m = (bits & 0x7fffff) | 0x800000;
      const std::uint64_t whole = e >= 0 ? m << e : m >> -e;
      return put_digits(at, whole, digit_count(whole));
    }
    if (exponent < 0) {
      *at++ = '0';
      *at++ = '.';
      for (int n = exponent + 1; n < 0; ++n)
        *at++ = '0';
      return put_digits(at, decimal.digits, count);
    }
    std::uint64_t scale = 1;
    for (int n = 0; n < -decimal.exponent; ++n)
      scale *= 10;
    at = put_digits(at, decimal.digits / scale, exponent + 1);
    *at++ = '.';
    return put_digits(at, decimal.digits % scale, -decimal.exponent);
  }
  std::uint64_t scale = 1;
  for (int n = 1; n < count; ++n)
    scale *= 10;
  at = put_digits(at, decimal.digits / scale, 1);
  if (count > 1) {
    *at++ = '.';
    at = put_digits(at, decimal.digits % scale, count - 1);
  }
  *at++ = 'e';
  *at++ = exponent < 0 ? '-' : '+';
  return put_digits(at, static_cast<std::uint64_t>(exponent < 0 ? -exponent : exponent), 2);
}

// `text` as from_chars reads a whole text in its general format:
// [-]digits[.[digits]] or [-].digits, then optionally e or E, a sign and
// digits; no blanks, no plus sign, no infinity, NaN or hexadecimal. The
// value is rounded to nearest; one that overflows, or non-zero digits that
// round to zero, are out of range (nullopt), as from_chars says. The
// conversion is strtof or strtod on the digits with the point taken out
// and the exponent moved to match, so the locale's decimal point does not
// matter.
template <typename Real>
std::optional<Real> parse_decimal(std::string_view text) {
  static_assert(std::is_same_v<Real, float> || std::is_same_v<Real, double>);
  std::string plain;
  plain.reserve(text.size() + 24);
  std::size_t at = 0;
  if (at < text.size() && text[at] == '-') plain += text[at++];
  const auto digit = [&text](std::size_t n) {
    return n < text.size() && text[n] >= '0' && text[n] <= '9';
  };
  std::size_t mantissa_digits = 0;
  long long moved = 0;
  bool nonzero = false;
  for (bool fraction = false;; ++at) {
    if (digit(at)) {
      nonzero = nonzero || text[at] != '0';
      plain += text[at];
      ++mantissa_digits;
      if (fraction) --moved;
    } else if (!fraction && at < text.size() && text[at] == '.') {
      fraction = true;
    } else {
      break;
    }
  }
  if (mantissa_digits == 0) return std::nullopt;
  long long exponent = 0;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
    if (!digit(at)) return std::nullopt;
    // Beyond 10^15 nothing a text can hold brings the value back in range.
    for (; digit(at); ++at) {
      if (exponent < 1'000'000'000'000'000) exponent = exponent * 10 + (text[at] - '0');
    }
    if (negative) exponent = -exponent;
  }
  if (at != text.size()) return std::nullopt;
  plain += 'e';
  plain += std::to_string(exponent + moved);
  Real value;
  if constexpr (std::is_same_v<Real, float>) {
    value = std::strtof(plain.c_str(), nullptr);
  } else {
    value = std::strtod(plain.c_str(), nullptr);
  }
  if (std::isinf(value) || (value == 0 && nonzero)) return std::nullopt;
  return value;
}

}  // namespace number_text

// The shortest decimal that reads back to the same single-precision value,
// exactly as std::to_chars(first, last, value) writes it (25000, 14.7,
// 1e+05, 1.5e-07), or INF, -INF, NaN, -NaN as the report prints them.
// Returns the end of the text written at `at`.
inline char* put_float(char* at, float value) {
  if (std::signbit(value)) *at++ = '-';
  if (std::isnan(value)) {
    *at++ = 'N';
    *at++ = 'a';
    *at++ = 'N';
    return at;
  }
  if (std::isinf(value)) {
    *at++ = 'I';
    *at++ = 'N';
    *at++ = 'F';
    return at;
  }
  if (value == 0) {
    *at++ = '0';
    return at;
  }
  return number_text::put_positive(at, std::fabs(value));
}

inline void append_float(std::string& out, float value) {
  char text[kMaxFloatText];
  out.append(text, put_float(text, value));
}

// Reads what put_float writes, exactly; nothing else (no blanks, no tail).
inline std::optional<float> parse_float(std::string_view text) {
  if (text == "INF") return HUGE_VALF;
  if (text == "-INF") return -HUGE_VALF;
  if (text == "NaN") return std::nanf("");
  if (text == "-NaN") return -std::nanf("");
  // put_float starts with a digit, after a minus sign.
  const std::size_t first = !text.empty() && text[0] == '-' ? 1 : 0;
  if (first >= text.size() || text[first] < '0' || text[first] > '9') return std::nullopt;
  return number_text::parse_decimal<float>(text);
}

}  // namespace gascomp::formats
