#pragma once
// The shortest decimal that reads back to the same double (at most 17
// significant digits), laid out as std::to_chars writes it: 400,
// 12.79828626082062, 7.155629581480913e-05. Non-finite values as "inf",
// "-inf", "nan", "-nan". The one place the real-gas outputs turn doubles
// into text.
//
// Method: the shortest digit count p is found by trying 16, then 17 or 15,
// then bisection over 1..15 (a correctly rounded p-digit decimal that
// reads back stays one for every larger p), each trial printf's correctly rounded %.*e read back
// through strtod with the point taken out, so neither the locale nor a standard library without
// to_chars for doubles changes a byte; the layout is to_chars': fixed or scientific, whichever is
// shorter (fixed on a tie), a whole number in fixed form written as the double's exact value.
// For values from 2^-16 to 2^53 (the digits of nearly every computed value) both steps are done
// exactly in 128-bit integers instead, with the same results: the rounding ties to even as
// printf's does, and a decimal reads back when it lies within half a unit in the last place of
// the value (on the boundary when the value's significand is even), as a correctly rounding
// strtod reads it. printf and strtod of doubles go through long double in some C libraries,
// which WebAssembly emulates in software (docs/performance.md).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/bit_cast.h"

namespace gascomp::formats {

// Room for the longest form: sign, 17 digits, point, "e-308".
inline constexpr std::size_t kMaxDoubleText = 32;

namespace double_text_detail {

__extension__ typedef unsigned __int128 Wide;

// value = digits x 10^exponent, digits having `count` digits.
struct Digits {
  std::uint64_t digits;
  int exponent;
  int count;
};

// A positive double in the exact range: value = significand / 2^shift.
struct Exact {
  std::uint64_t significand;
  int shift;          // 1..kMaxShift
  bool narrow_below;  // a power of two above the smallest normal: the gap below is half
};

inline constexpr int kMaxShift = 68;

inline bool exact_form(double value, Exact& exact) {
  const auto bits = bit_cast<std::uint64_t>(value);
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  const std::uint64_t fraction = bits & 0xfffffffffffffULL;
  const int shift = 1075 - biased;
  if (biased == 0 || shift < 1 || shift > kMaxShift) return false;
  exact = {fraction | (1ULL << 52), shift, fraction == 0 && biased > 1};
  return true;
}

inline constexpr Wide power_of_ten(int n) {
  Wide power = 1;
  for (int i = 0; i < n; ++i)
    power *= 10;
  return power;
}

// printf's %.*e digits of an exact-form value: correctly rounded to p
// digits, ties to even. The decimal exponent is found from the value's
// binary one and corrected by at most a step each way.
inline Digits exact_rounded_digits(const Exact& exact, int p) {
  // floor(log10(2)) * binary exponent, within one of the decimal exponent.
  const int binary = 52 - exact.shift;
  int first = binary >= 0 ? binary * 30103 / 100000 : -((-binary * 30103 + 99999) / 100000);
  const Wide low = power_of_ten(p - 1);
  const Wide high = power_of_ten(p);
  for (;;) {
    const int q = first - p + 1;  // value / 10^q has p digits before the point
    Wide numerator = exact.significand;
    Wide denominator = Wide{1} << exact.shift;
    if (q <= 0) {
      numerator *= power_of_ten(-q);
    } else {
      denominator *= power_of_ten(q);
    }
    Wide digits = numerator / denominator;
    if (digits >= high) {
      ++first;
      continue;
    }
    if (digits < low) {
      --first;
      continue;
    }
    const Wide twice_rest = 2 * (numerator % denominator);
    if (twice_rest > denominator || (twice_rest == denominator && (digits & 1) != 0)) ++digits;
    if (digits == high) return {static_cast<std::uint64_t>(low), q + 1, p};
    return {static_cast<std::uint64_t>(digits), q, p};
  }
}

// Whether digits x 10^exponent reads back as the exact-form value: both
// and the half gaps to its neighbours scaled by 2^(shift + 2) (the gap
// above 2, below 2 or 1) and by 10^-exponent when that is above 1.
inline bool exact_reads_back(const Exact& exact, const Digits& d) {
  Wide decimal = d.digits;
  Wide value = Wide{exact.significand} << 2;
  Wide scale = 1;
  if (d.exponent >= 0) {
    decimal *= power_of_ten(d.exponent);
  } else {
    scale = power_of_ten(-d.exponent);
    value *= scale;
  }
  decimal <<= exact.shift + 2;
  const bool above = decimal > value;
  const Wide distance = above ? decimal - value : value - decimal;
  const Wide gap = (above || !exact.narrow_below ? 2 : 1) * scale;
  return distance < gap || (distance == gap && (exact.significand & 1) == 0);
}

// The digits of a positive finite `value` correctly rounded to p
// significant digits.
inline Digits printed_digits(double value, int p) {
  char text[kMaxDoubleText + 8];
  std::snprintf(text, sizeof text, "%.*e", p - 1, value);
  Digits d{0, 0, 0};
  const char* at = text;
  for (; *at && *at != 'e'; ++at) {
    if (*at >= '0' && *at <= '9') d.digits = d.digits * 10 + static_cast<std::uint64_t>(*at - '0');
  }
  d.count = p;
  d.exponent = static_cast<int>(std::strtol(at + 1, nullptr, 10)) - (p - 1);
  return d;
}

inline bool reads_back_printed(const Digits& d, double value) {
  char text[kMaxDoubleText + 8];
  std::snprintf(text, sizeof text, "%llue%d", static_cast<unsigned long long>(d.digits),
                d.exponent);
  return std::strtod(text, nullptr) == value;
}

inline Digits rounded_digits(double value, int p) {
  Exact exact;
  return exact_form(value, exact) ? exact_rounded_digits(exact, p) : printed_digits(value, p);
}

inline bool reads_back(const Digits& d, double value) {
  Exact exact;
  return exact_form(value, exact) ? exact_reads_back(exact, d) : reads_back_printed(d, value);
}

inline Digits shortest_digits(double value) {
  // Computed values mostly need 16 or 17 digits: those are tried first,
  // and only a value that reads back from 15 is bisected below.
  Digits d = rounded_digits(value, 16);
  if (!reads_back(d, value)) {
    d = rounded_digits(value, 17);
  } else if (Digits fewer = rounded_digits(value, 15); reads_back(fewer, value)) {
    int low = 1, high = 15;
    d = fewer;
    while (low < high) {
      const int middle = (low + high) / 2;
      const Digits trial = rounded_digits(value, middle);
      if (reads_back(trial, value)) {
        high = middle;
        d = trial;
      } else {
        low = middle + 1;
      }
    }
  }
  // A rounding that carried into a new digit (9.99 -> 10.0) leaves zeros.
  while (d.count > 1 && d.digits % 10 == 0)
    d.digits /= 10, ++d.exponent, --d.count;
  return d;
}

inline char* put_digits(char* at, Wide digits, int count) {
  for (int n = count - 1; n >= 0; --n) {
    at[n] = static_cast<char>('0' + static_cast<int>(digits % 10));
    digits /= 10;
  }
  return at + count;
}

inline int digit_count(Wide digits) {
  int count = 1;
  while (digits >= 10)
    digits /= 10, ++count;
  return count;
}

// The exact value of a whole double below 10^25.
inline Wide whole_value(double value) {
  const auto bits = bit_cast<std::uint64_t>(value);
  const int e = static_cast<int>((bits >> 52) & 0x7ff) - 1075;
  const std::uint64_t m = (bits & 0xfffffffffffffULL) | (1ULL << 52);
  return e >= 0 ? static_cast<Wide>(m) << e : m >> -e;
}

inline char* put_positive(char* at, double value) {
  const Digits d = shortest_digits(value);
  const int exponent = d.exponent + d.count - 1;  // of the first digit
  const int exponent_digits = std::abs(exponent) >= 100 ? 3 : 2;
  const int scientific = d.count + (d.count > 1 ? 1 : 0) + 2 + exponent_digits;
  const int fixed = exponent < 0 ? d.count + 1 - exponent
                                 : (d.count <= exponent + 1 ? exponent + 1 : d.count + 1);
  if (fixed <= scientific) {
    if (d.exponent >= 0) {
      const Wide whole = whole_value(value);
      return put_digits(at, whole, digit_count(whole));
    }
    if (exponent < 0) {
      *at++ = '0';
      *at++ = '.';
      for (int n = exponent + 1; n < 0; ++n)
        *at++ = '0';
      return put_digits(at, d.digits, d.count);
    }
    std::uint64_t scale = 1;
    for (int n = 0; n < -d.exponent; ++n)
      scale *= 10;
    at = put_digits(at, d.digits / scale, exponent + 1);
    *at++ = '.';
    return put_digits(at, d.digits % scale, -d.exponent);
  }
  std::uint64_t scale = 1;
  for (int n = 1; n < d.count; ++n)
    scale *= 10;
  at = put_digits(at, d.digits / scale, 1);
  if (d.count > 1) {
    *at++ = '.';
    at = put_digits(at, d.digits % scale, d.count - 1);
  }
  *at++ = 'e';
  *at++ = exponent < 0 ? '-' : '+';
  return put_digits(at, static_cast<unsigned>(std::abs(exponent)), exponent_digits);
}

}  // namespace double_text_detail

inline void append_double(std::string& out, double value) {
  if (std::signbit(value)) out += '-';
  if (std::isnan(value)) {
    out += "nan";
    return;
  }
  if (std::isinf(value)) {
    out += "inf";
    return;
  }
  if (value == 0) {
    out += '0';
    return;
  }
  char text[kMaxDoubleText];
  out.append(text, double_text_detail::put_positive(text, std::fabs(value)));
}

inline std::string double_text(double value) {
  std::string text;
  append_double(text, value);
  return text;
}

// A double as a JSON value: a finite one as its shortest text, the others
// as the strings "inf", "-inf", "nan", "-nan" (JSON has no such numbers;
// the tables write them so).
inline void append_json_double(std::string& out, double value) {
  if (std::isfinite(value)) {
    append_double(out, value);
    return;
  }
  out += '"';
  append_double(out, value);
  out += '"';
}

// A number for people: rounded to `digits` significant digits (at most
// 17), then the shortest text of that ("93.3333", "2500", "1.5e-05").
inline std::string rounded_text(double value, int digits = 6) {
  if (!std::isfinite(value) || value == 0) return double_text(value);
  char text[kMaxDoubleText + 8];
  std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
  return double_text(std::strtod(text, nullptr));
}

}  // namespace gascomp::formats
