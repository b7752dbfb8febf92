#include "calc/real_power.h"

#include "calc/power_tables.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace gascomp {
namespace {

using namespace power_tables;

// The processor's own NaN for an invalid operation (0/0), made at run time.
float invalid_operation_nan() {
  volatile float zero = 0.0f;
  return zero / zero;
}

float to_single(double x) {
  return static_cast<float>(x);
}

// t cut toward zero to a whole number of sixteenths. A float of 2^19 or
// more is a whole number of sixteenths already; below that, 16 t is exact
// and fits a 32-bit integer, and truncating it gives a float exactly.
float reduce(float t) {
  if (!(std::fabs(t) < 524288.0f)) return t;
  return static_cast<float>(static_cast<std::int32_t>(16.0f * t)) / 16.0f;
}

// x = g * 2^m with 0.5 <= g < 1, for a positive finite x, from its bits.
float split_exponent(float x, int& m) {
  std::uint32_t bits = std::bit_cast<std::uint32_t>(x);
  int bias = 126;
  if ((bits >> 23) == 0) {  // subnormal: scale into the normal range first
    bits = std::bit_cast<std::uint32_t>(x * 33554432.0f);  // 2^25, exact
    bias += 25;
  }
  m = static_cast<int>(bits >> 23) - bias;
  return std::bit_cast<float>((bits & 0x007FFFFFu) | 0x3F000000u);
}

bool is_whole_exponent(float y) {
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(y);
  const int exponent = static_cast<int>((bits >> 23) & 0xFF) - 127;
  const std::uint32_t fraction = bits & 0x7FFFFF;
  if (exponent >= 0 && exponent <= 23 && (fraction & ((1u << (23 - exponent)) - 1)) == 0) {
    return true;
  }
  return exponent >= 0 && exponent <= 30 && fraction == 0;
}

// x^y for a whole y by repeated squaring in single precision.
float whole_power(float x, float y) {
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
float scale_by_power_of_two(float value, int m) {
  const auto bits = static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(value));
  return std::bit_cast<float>(static_cast<std::uint32_t>(bits + m * (1 << 23)));
}

// The power algorithm of Cody and Waite for a positive finite x and a
// finite y. Every named quantity is rounded to single precision when it is
// formed; the arithmetic inside each formula is done in double.
float cody_waite_power(float x, float y) {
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

}  // namespace

float real_power(float x, float y) {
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

}  // namespace gascomp
