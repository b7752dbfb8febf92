#pragma once

// References for real_power. literal_cody_waite_power takes the Cody-Waite
// steps exactly as the algorithm states them: every named quantity rounded
// to single precision, every formula evaluated in double.
// frozen::real_power is the whole operation (special cases, repeated
// squaring and the general algorithm) with its own copy of the tables, as
// it was before its speed work. real_power must agree with both bit for
// bit.

#include <cmath>
#include <cstdint>
#include <limits>

#include "calc/power_tables.h"
#include "platform/bit_cast.h"

namespace gascomp::testing {

inline float literal_cody_waite_power(float x, float y) {
  using namespace power_tables;
  const auto single = [](double t) { return static_cast<float>(t); };
  const auto reduce = [&](double t) { return single(std::trunc(16.0 * t) / 16.0); };
  int m = 0;
  const float g = std::frexp(x, &m);
  int p = 0;
  if (g <= kA1[8]) p = 8;
  if (kA1[p + 4] >= g) p += 4;
  if (kA1[p + 2] >= g) p += 2;
  const int j = p + 1;
  const double gd = g;
  const double a1 = kA1[j];
  const float s = single((gd - a1 - double{kA2[(j - 1) / 2]}) / (gd + a1));
  const float z = single(double{s} + double{s});
  const float v = single(double{z} * double{z});
  const float r = single(double{z} * (double{v} * kP1));
  const float big_s = single(double{r} * kLog2eMinus1 + double{r});
  const float u2 = single((double{big_s} + double{z} * kLog2eMinus1) + double{z});
  const float u1 = single((16.0 * m - j) / 16.0);
  const float y1 = reduce(y);
  const float y2 = single(double{y} - double{y1});
  float big_v = single(double{u2} * double{y} + double{y2} * double{u1});
  float v1 = reduce(big_v);
  float v2 = single(double{big_v} - double{v1});
  big_v = single(double{y1} * double{u1} + double{v1});
  if (std::isinf(big_v)) return big_v > 0.0f ? std::numeric_limits<float>::infinity() : 0.0f;
  v1 = reduce(big_v);
  v2 = single((double{big_v} - double{v1}) + double{v2});
  const float v3 = reduce(v2);
  const double iv_exact = std::trunc(16.0 * (double{v1} + double{v3}));
  v2 = single(double{v2} - double{v3});
  if (iv_exact > 2046.0) return std::numeric_limits<float>::infinity();
  if (iv_exact < -2014.0) return 0.0f;
  auto iv = static_cast<std::int64_t>(iv_exact);
  if (v2 >= 0.0f) {
    ++iv;
    v2 = single(double{v2} - 0.0625);
  }
  const auto m_prime = static_cast<int>(iv / 16 + (iv > 0 ? 1 : 0));
  const auto j_prime = static_cast<int>(16 * m_prime - iv);
  const double w = v2;
  const float q = single(((kQ1 * w + kQ2) * w + kQ3) * w);
  const float sum = single(double{q} * kA1[j_prime] + kA1[j_prime]);
  return std::ldexp(sum, m_prime);
}

// real_power exactly as it stood before it was tuned for speed: the special
// cases, repeated squaring and the Cody-Waite steps with their
// single-precision shortcuts. The tuned real_power must give its results
// bit for bit on every input; this copy, with its own copy of the tables,
// is what it is compared with, so it stays as it is.
namespace frozen {

// Its tables, copied with it.
// A1[i] = 2^(-i/16) rounded to single precision, i = 0 to 16.
inline constexpr float kA1[17] = {
    bit_cast<float>(0x3F800000u), bit_cast<float>(0x3F75257Du), bit_cast<float>(0x3F6AC0C7u),
    bit_cast<float>(0x3F60CCDFu), bit_cast<float>(0x3F5744FDu), bit_cast<float>(0x3F4E248Cu),
    bit_cast<float>(0x3F45672Au), bit_cast<float>(0x3F3D08A4u), bit_cast<float>(0x3F3504F3u),
    bit_cast<float>(0x3F2D583Fu), bit_cast<float>(0x3F25FED7u), bit_cast<float>(0x3F1EF532u),
    bit_cast<float>(0x3F1837F0u), bit_cast<float>(0x3F11C3D3u), bit_cast<float>(0x3F0B95C2u),
    bit_cast<float>(0x3F05AAC3u), bit_cast<float>(0x3F000000u),
};

// A2[i] = 2^(-(2i+1)/16) - A1[2i+1], the rounding error of each odd A1
// entry: the difference was taken in 60-digit decimal arithmetic and then
// rounded to the nearest single-precision value.
inline constexpr float kA2[8] = {
    bit_cast<float>(0x31A92436u),  //  4.9226641e-09
    bit_cast<float>(0xB19EAB59u),  // -4.6178852e-09
    bit_cast<float>(0x31A8FC24u),  //  4.9181086e-09
    bit_cast<float>(0xB2C14FE8u),  // -2.2504494e-08
    bit_cast<float>(0xB1ADEAF6u),  // -5.0616746e-09
    bit_cast<float>(0x32C12342u),  //  2.2484191e-08
    bit_cast<float>(0x32E75624u),  //  2.6931112e-08
    bit_cast<float>(0x32CF9891u),  //  2.4167351e-08
};

// Polynomial coefficients, as single-precision values.
inline constexpr double kP1 = 0.08335754f;  // log2 of (1+s)/(1-s), odd terms
inline constexpr double kLog2eMinus1 = 0.44269505f;
inline constexpr double kQ1 = 0.054360382f;  // 2^w - 1 on [-1/16, 0]
inline constexpr double kQ2 = 0.2401851f;
inline constexpr double kQ3 = 0.69314677f;

// The processor's own NaN for an invalid operation (0/0), made at run time.
inline float invalid_operation_nan() {
  volatile float zero = 0.0f;
  return zero / zero;
}

inline float to_single(double x) {
  return static_cast<float>(x);
}

// t cut toward zero to a whole number of sixteenths. A float of 2^19 or
// more is a whole number of sixteenths already; below that, 16 t is exact
// and fits a 32-bit integer, and truncating it gives a float exactly.
inline float reduce(float t) {
  if (!(std::fabs(t) < 524288.0f)) return t;
  return static_cast<float>(static_cast<std::int32_t>(16.0f * t)) / 16.0f;
}

// x = g * 2^m with 0.5 <= g < 1, for a positive finite x, from its bits.
inline float split_exponent(float x, int& m) {
  std::uint32_t bits = bit_cast<std::uint32_t>(x);
  int bias = 126;
  if ((bits >> 23) == 0) {  // subnormal: scale into the normal range first
    bits = bit_cast<std::uint32_t>(x * 33554432.0f);  // 2^25, exact
    bias += 25;
  }
  m = static_cast<int>(bits >> 23) - bias;
  return bit_cast<float>((bits & 0x007FFFFFu) | 0x3F000000u);
}

inline bool is_whole_exponent(float y) {
  const std::uint32_t bits = bit_cast<std::uint32_t>(y);
  const int exponent = static_cast<int>((bits >> 23) & 0xFF) - 127;
  const std::uint32_t fraction = bits & 0x7FFFFF;
  if (exponent >= 0 && exponent <= 23 && (fraction & ((1u << (23 - exponent)) - 1)) == 0) {
    return true;
  }
  return exponent >= 0 && exponent <= 30 && fraction == 0;
}

// x^y for a whole y by repeated squaring in single precision.
inline float whole_power(float x, float y) {
  auto n = static_cast<std::uint32_t>(std::fabs(y));
  float c = 1.0f;
  float b = x;
  for (; n > 1; n >>= 1) {
    if (n & 1u) c = c * b;
    b = b * b;
  }
  const float result = c * b;
  return y < 0.0f ? 1.0f / result : result;
}

// Multiplies a positive normal value by 2^m by adding m to its binary exponent.
inline float scale_by_power_of_two(float value, int m) {
  const auto bits = static_cast<std::int32_t>(bit_cast<std::uint32_t>(value));
  return bit_cast<float>(static_cast<std::uint32_t>(bits + m * (1 << 23)));
}

// The power algorithm of Cody and Waite for a positive finite x and a
// finite y. Every named quantity is rounded to single precision when it is
// formed; the arithmetic inside each formula is done in double.
inline float cody_waite_power(float x, float y) {
  int m = 0;
  const float g = split_exponent(x, m);  // x = g * 2^m, 0.5 <= g < 1

  // The table search, written as selects: g is data, so branches on it
  // would be mispredicted half the time.
  int p = g <= kA1[8] ? 8 : 0;
  p += kA1[p + 4] >= g ? 4 : 0;
  p += kA1[p + 2] >= g ? 2 : 0;
  const int j = p + 1;

  // Formulas of several operations are evaluated in double and rounded
  // once. A single operation on single-precision operands is done in single
  // precision: double has more than twice the bits, so rounding the double
  // result to single gives the same value.
  const double a1 = kA1[j];
  const float s = to_single((double{g} - a1 - double{kA2[(j - 1) / 2]}) / (double{g} + a1));
  const float z = s + s;
  const float v = z * z;
  const float r = to_single(double{z} * (double{v} * kP1));
  const float big_s = to_single(double{r} * kLog2eMinus1 + double{r});
  const float u2 = to_single((double{big_s} + double{z} * kLog2eMinus1) + double{z});
  const float u1 = static_cast<float>(16 * m - j) / 16.0f;

  const float y1 = reduce(y);
  const float y2 = y - y1;
  float big_v = to_single(double{u2} * double{y} + double{y2} * double{u1});
  float v1 = reduce(big_v);
  float v2 = big_v - v1;
  big_v = to_single(double{y1} * double{u1} + double{v1});
  // Beyond the single-precision range the power is far beyond its limits
  // (y log2 x is then above 2^128 in magnitude): infinity or zero by its sign.
  if (std::isinf(big_v)) return big_v > 0.0f ? std::numeric_limits<float>::infinity() : 0.0f;
  v1 = reduce(big_v);
  v2 = (big_v - v1) + v2;  // big_v - v1 is exact: the part of big_v below 1/16
  const float v3 = reduce(v2);
  // 16 (V1 + V3), compared with the limits before it is narrowed to an
  // integer, however large it is; within the limits it is a whole number.
  const double iv_exact = 16.0 * (double{v1} + double{v3});
  v2 = v2 - v3;

  if (iv_exact > 2046.0) return std::numeric_limits<float>::infinity();
  if (iv_exact < -2014.0) return 0.0f;
  auto iv = static_cast<std::int32_t>(iv_exact);
  const bool step_up = v2 >= 0.0f;
  iv += step_up ? 1 : 0;
  v2 = step_up ? v2 - 0.0625f : v2;
  const int m_prime = static_cast<int>(iv / 16 + (iv > 0 ? 1 : 0));
  const int j_prime = static_cast<int>(16 * m_prime - iv);
  const double w = v2;
  const float q = to_single(((kQ1 * w + kQ2) * w + kQ3) * w);
  const double a1_prime = kA1[j_prime];
  const float sum = to_single(double{q} * a1_prime + a1_prime);
  return scale_by_power_of_two(sum, m_prime);
}

inline float real_power(float x, float y) {
  if (y == 0.0f) return 1.0f;
  if (x == 1.0f) return 1.0f;
  if (is_whole_exponent(y)) return whole_power(x, y);
  if (std::fabs(y) >= 2147483648.0f && x < 0.0f) x = -x;
  if (x < 0.0f) return invalid_operation_nan();
  if (x == 0.0f) {
    if (y > 0.0f) return 0.0f;
    if (y < 0.0f) return std::numeric_limits<float>::infinity();
  }
  // Infinite and NaN arguments get the C library's answer.
  if (!std::isfinite(x) || !std::isfinite(y) || x == 0.0f) return std::pow(x, y);
  return cody_waite_power(x, y);
}

}  // namespace frozen

}  // namespace gascomp::testing
