#pragma once

// References for real_power. literal_cody_waite_power takes the Cody-Waite
// steps exactly as the algorithm states them: every named quantity rounded
// to single precision, every formula evaluated in double.
// frozen::real_power is the whole operation as it was before its speed
// work, frozen_tuned::real_power as it was after the first round of it.
// real_power must agree with all of them bit for bit.

#include <algorithm>
#include <array>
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

// real_power as it stood after its first tuning, before the common path
// was carried on integers: the special cases, repeated squaring and the
// Cody-Waite steps with a table search by slots, selects for the steps and
// the limits tested in double. It uses the tables of the copy above, so it
// too stays as it is.
namespace frozen_tuned {

using frozen::kA1;
using frozen::kA2;
using frozen::kLog2eMinus1;
using frozen::kP1;
using frozen::kQ1;
using frozen::kQ2;
using frozen::kQ3;

inline constexpr double kLog2e = kLog2eMinus1 + 1.0;

// Slots of 2^15 fractions: the thresholds (fraction bits of kA1[2k]) above
// each, and the one within it, or -1.
struct SearchSlot {
  std::int32_t threshold;
  std::int32_t count;
};
inline constexpr std::array<SearchSlot, 256> kSearch = [] {
  std::array<SearchSlot, 256> slots{};
  for (int slot = 0; slot < 256; ++slot) {
    const std::int32_t low = slot << 15;
    const std::int32_t high = low + (1 << 15) - 1;
    slots[slot] = {-1, 0};
    for (int k = 1; k <= 7; ++k) {
      const auto fraction =
          static_cast<std::int32_t>(bit_cast<std::uint32_t>(kA1[2 * k]) & 0x7FFFFFu);
      if (fraction > high) ++slots[slot].count;
      if (fraction >= low && fraction <= high) slots[slot].threshold = fraction;
    }
  }
  return slots;
}();

struct OddEntry {
  double a1;
  double twice_a1;
  double twice_a2;
};
inline constexpr std::array<OddEntry, 8> kOdd = [] {
  std::array<OddEntry, 8> entries{};
  for (int i = 0; i < 8; ++i)
    entries[i] = {kA1[2 * i + 1], 2.0 * kA1[2 * i + 1], 2.0 * kA2[i]};
  return entries;
}();

inline constexpr std::array<double, 17> kA1Double = [] {
  std::array<double, 17> entries{};
  for (int i = 0; i < 17; ++i)
    entries[i] = kA1[i];
  return entries;
}();

inline constexpr double kV3[3] = {-0.0625, 0.0, 0.0625};
inline constexpr float kStepDown[4] = {-0.0625f, 0.0f, 0.0625f, 0.125f};

inline float reduce(float t) {
  const std::uint32_t bits = bit_cast<std::uint32_t>(t);
  const int biased = static_cast<int>((bits >> 23) & 0xFFu);
  const int below = std::clamp(146 - biased, 0, 23);
  return bit_cast<float>(biased <= 122 ? 0u : bits & (~0u << below));
}

inline float cody_waite_power(float x, float y) {
  std::uint32_t bits = bit_cast<std::uint32_t>(x);
  int bias = 126;
  if ((bits >> 23) == 0) {
    bits = bit_cast<std::uint32_t>(x * 33554432.0f);
    bias += 25;
  }
  const int m = static_cast<int>(bits >> 23) - bias;
  const std::uint32_t fraction = bits & 0x7FFFFFu;
  const std::uint64_t significand = std::uint64_t{fraction} << 29;
  const double g = bit_cast<double>(0x3FE0000000000000u | significand);
  const double twice_g = bit_cast<double>(0x3FF0000000000000u | significand);

  const SearchSlot& slot = kSearch[fraction >> 15];
  const int half_p = slot.count + (static_cast<std::int32_t>(fraction) <= slot.threshold ? 1 : 0);
  const int j = 2 * half_p + 1;
  const OddEntry& odd = kOdd[static_cast<unsigned>(half_p)];

  const float z = static_cast<float>(((twice_g - odd.twice_a1) - odd.twice_a2) / (g + odd.a1));
  const double zd = z;
  const float v = z * z;
  const float r = static_cast<float>(double{v} * (zd * kP1));
  const float big_s = static_cast<float>(double{r} * kLog2e);
  const float u2 = static_cast<float>((double{big_s} + zd * kLog2eMinus1) + zd);
  const double u1 = static_cast<double>(16 * m - j) * 0.0625;

  const float y1 = reduce(y);
  const float y2 = y - y1;
  const double y1_u1 = double{y1} * u1;
  float big_v = static_cast<float>(double{u2} * double{y} + double{y2} * u1);
  float v1 = reduce(big_v);
  float v2 = big_v - v1;
  big_v = static_cast<float>(y1_u1 + double{v1});
  if (std::isinf(big_v)) return big_v > 0.0f ? std::numeric_limits<float>::infinity() : 0.0f;
  v1 = reduce(big_v);
  v2 = (big_v - v1) + v2;
  const double v3 = kV3[1 + (v2 >= 0.0625f ? 1 : 0) - (v2 <= -0.0625f ? 1 : 0)];
  const double iv_exact = 16 * (double{v1} + v3);
  if (!(std::fabs(iv_exact - 16.0) <= 2030.0)) {
    return iv_exact > 2046.0 ? std::numeric_limits<float>::infinity() : 0.0f;
  }
  const int position = (v2 >= -0.0625f ? 1 : 0) + (v2 >= 0.0f ? 1 : 0) + (v2 >= 0.0625f ? 1 : 0);
  v2 = v2 - kStepDown[position];
  const int iv = static_cast<std::int32_t>(16 * v1) + position - 1;
  const int m_prime = iv / 16 + (iv > 0 ? 1 : 0);
  const int j_prime = 16 * m_prime - iv;
  const double w = v2;
  const float q = static_cast<float>(((kQ1 * w + kQ2) * w + kQ3) * w);
  const double a1_prime = kA1Double[static_cast<unsigned>(j_prime)] *
                          bit_cast<double>(static_cast<std::uint64_t>(1023 + m_prime) << 52);
  return static_cast<float>(double{q} * a1_prime + a1_prime);
}

inline float real_power(float x, float y) {
  const std::uint32_t x_bits = bit_cast<std::uint32_t>(x);
  const std::uint32_t y_bits = bit_cast<std::uint32_t>(y);
  if (x_bits - 1u < 0x7F7FFFFFu && x_bits != 0x3F800000u && (y_bits & 0x7FFFFFFFu) < 0x4F000000u &&
      static_cast<float>(static_cast<std::int32_t>(y)) != y) {
    return cody_waite_power(x, y);
  }
  if (y == 0.0f) return 1.0f;
  if (x == 1.0f) return 1.0f;
  if (frozen::is_whole_exponent(y)) return frozen::whole_power(x, y);
  if (std::fabs(y) >= 2147483648.0f && x < 0.0f) x = -x;
  if (x < 0.0f) return frozen::invalid_operation_nan();
  if (x == 0.0f) {
    if (y > 0.0f) return 0.0f;
    if (y < 0.0f) return std::numeric_limits<float>::infinity();
  }
  if (!std::isfinite(x) || !std::isfinite(y) || x == 0.0f) return std::pow(x, y);
  return cody_waite_power(x, y);
}

}  // namespace frozen_tuned

}  // namespace gascomp::testing
