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

// The digits of a positive finite `value` correctly rounded to p
// significant digits.
inline Digits rounded_digits(double value, int p) {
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

inline bool reads_back(const Digits& d, double value) {
  char text[kMaxDoubleText + 8];
  std::snprintf(text, sizeof text, "%llue%d", static_cast<unsigned long long>(d.digits),
                d.exponent);
  return std::strtod(text, nullptr) == value;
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

}  // namespace gascomp::formats
