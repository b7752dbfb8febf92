#include "calc/real_power.h"
#include "platform/bit_cast.h"

#include "calc/power_tables.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

// x^y in single precision, giving bit for bit what the single-precision
// power function of W. J. Cody and W. Waite, Software Manual for the
// Elementary Functions (Prentice-Hall, 1980), chapter 7, gives: the
// reports' digits depend on its roundings.
//
// Method:
//   1. x = g 2^m with 0.5 <= g < 1. A table of sixteenths of an octave,
//      A1[j] = 2^(-j/16) (A2 its rounding error), gives log2 x = U1 + U2
//      with U1 = (16 m - j) / 16 and U2 = log2(g / A1[j]) from
//      S = (g - A1 - A2) / (g + A1) and an odd series (P1, log2 e).
//   2. y = Y1 + Y2 with Y1 cut to whole sixteenths, and y log2 x =
//      Y1 U1 + V reduced to whole sixteenths IV plus a remainder W in
//      [-1/16, 0).
//   3. 2^(IV/16 + W) = 2^M' A1[J'] (1 + Q), IV = 16 M' - J', with Q a
//      cubic in W (Q1, Q2, Q3).
// Every named quantity is rounded to single precision when it is formed
// and each formula is evaluated in double, as the algorithm states. Where
// the code regroups or rescales a formula, the new form is exact in double
// or differs only by a power of two, so every rounding is the same; the
// proofs are in docs/real_power.md, and the tests compare this function bit
// for bit with a literal transcription.
//
// Special cases: y = 0 or x = 1 give 1; a whole y below 2^24, or a power
// of two up to 2^30, is repeated squaring in single precision; from 2^31
// on, y counts as even; a negative x with any other y gives the
// processor's NaN of 0/0; x = 0 gives 0 or infinity by the sign of y;
// other infinite or NaN arguments give the C library's pow. Past the
// limits of 16 y log2 x below, the result is infinity or zero, as the
// algorithm's overflow and underflow give.
//
// Speed: the common path (a positive normal x other than 1, |y| < 2^12 and
// not whole) is inline. Its time is bounded by a chain of 10 dependent
// roundings to single precision (docs/real_power.md).

namespace gascomp {
namespace {

using namespace power_tables;

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Scales a subnormal x into the normal range, exactly (2^-149 becomes 2^-124).
constexpr float kSubnormalScale = 33554432.0f;
constexpr int kSubnormalScaleExponent = 25;

// The reduction's unit, a sixteenth of an octave (the step of kA1).
constexpr int kSixteenthsPerOctave = 16;
constexpr float kSixteenth = 0.0625f;

// Fields of the IEEE single and double formats.
constexpr int kFloatFractionBits = 23;
constexpr int kFloatBias = 127;
constexpr int kDoubleFractionBits = 52;
constexpr int kDoubleBias = 1023;

// From 2^19 (biased exponent 146) on, a float has no bits below 2^-4: it
// is whole sixteenths already (so are infinities and NaNs). Below 2^-4
// (biased exponent 122 or less) it holds no whole sixteenth.
constexpr int kWholeSixteenthsBiasedExponent = 146;
constexpr int kNoSixteenthBiasedExponent = 122;

// Whole exponents taken by repeated squaring: binary exponent 0 to 23 with
// no fraction bits below the point, and the powers of two up to 2^30.
constexpr int kLastFractionExponent = 23;
constexpr int kLargestWholePowerOfTwo = 30;

// From |y| = 2^31 on, y counts as even: a negative x gives the power of |x|.
constexpr float kEvenExponentFrom = 2147483648.0f;

// The common path's bound on |y|, 2^12: every whole number it meets (16 y,
// 16 Y1, 16 Y1 (16 U1), 16 V) fits an int32 and is exact in single.
constexpr std::uint32_t kCommonExponentBits = 0x45800000u;  // 2^12

// The positive normal finite floats are 0x00800000 to 0x7F7FFFFF.
constexpr std::uint32_t kSmallestNormalBits = 0x00800000u;
constexpr std::uint32_t kLargestFiniteBits = 0x7F7FFFFFu;
constexpr std::uint32_t kOneBits = 0x3F800000u;

// Limits of 16 y log2 x: above, the result passes 2^128 (infinity); below,
// it falls under the normal range (zero).
constexpr int kMostSixteenths = 2046;
constexpr int kLeastSixteenths = -2014;

// The common path's second V (Y1 U1 + V1, in 256ths) whose sixteenths lie
// one inside the limits, -2013 to 2045, so the remainder's step cannot
// carry them past; outside, the algorithm's own steps decide.
constexpr int kLeastCommonSum = 16 * (kLeastSixteenths + 1) - 15;
constexpr int kMostCommonSum = 16 * (kMostSixteenths - 1) + 15;

// The series' constants: log2 e (R L + R as one exact product) and P1,
// scaled by powers of two because the series takes S and S S for the
// algorithm's Z = 2S and V = Z Z.
constexpr double kLog2e = kLog2eMinus1 + 1.0;
constexpr double kTwoLog2e = 2.0 * kLog2e;
constexpr double kEightP1 = 8.0 * kP1;

// The table search: the top 8 fraction bits of x pick one of 256 slots,
// which holds the answer, or one threshold of kA1 below which the answer
// is the slot below's (the build checks both).
constexpr int kSlotShift = 15;
constexpr int kSlots = 256;

// Per slot: its threshold's fraction bits, or -1; and 16 * 126 + j, so
// that 16 U1 = 16 m - j is 16 (biased exponent of x) less it.
struct SlotBounds {
  std::int32_t threshold;
  std::int32_t exponent_offset;
};
constexpr std::int32_t threshold_fraction(int k) {
  return static_cast<std::int32_t>(bit_cast<std::uint32_t>(kA1[2 * k]) & 0x7FFFFFu);
}
constexpr int kExponentBias = 126;  // x = g 2^m with 0.5 <= g < 1

// The remainder is carried as 256 W, and the cubic's coefficients are
// scaled by powers of 256 to match, which rounds every step the same.
constexpr float kRemainderScale = 256.0f;
constexpr float kScaledSixteenth = kSixteenth * kRemainderScale;

// S's numerator and denominator are formed in units of 2^-24, the step of
// g, from the fraction bits of x and per-slot constants; the build checks
// that those constants are exact, so the quotient is the algorithm's.
constexpr double kGScale = 16777216.0;  // 2^24

// A1[J'] 2^M' for every IV = 16 M' - J' the limits leave (one more at the
// top for a remainder stepped down), exact in double.
constexpr int kLeastIv = kLeastSixteenths;
constexpr int kIvCount = kMostSixteenths + 1 - kLeastIv + 1;

// The tables, side by side, so that one base address reaches them all.
struct Tables {
  double denominator[kSlots];  // per slot: 2^24 (0.5 + A1)
  double numerator[kSlots];    // per slot: 2^24 (0.5 - (A1 + A2))
  SlotBounds bounds[kSlots];
  double scaled_a1[kIvCount];  // by IV - kLeastIv
  float steps[4];              // by position, see exponential
};
constexpr Tables kTables = [] {
  std::array<int, kSlots> count{};  // thresholds above each slot: p / 2
  for (int slot = 0; slot < kSlots; ++slot) {
    const std::int32_t high = ((slot + 1) << kSlotShift) - 1;
    for (int k = 1; k <= 7; ++k)
      if (threshold_fraction(k) > high) ++count[slot];
  }
  Tables tables{};
  for (int slot = 0; slot < kSlots; ++slot) {
    const int i = count[slot];
    const double a1 = kA1[2 * i + 1];
    const double a2 = kA2[i];
    const double sum = a1 + a2;
    if (sum - a1 != a2 || 0.5 - (0.5 - sum) != sum) throw "inexact sum";
    tables.denominator[slot] = kGScale * (0.5 + a1);
    tables.numerator[slot] = kGScale * (0.5 - sum);
    tables.bounds[slot] = {-1, kSixteenthsPerOctave * kExponentBias + 2 * i + 1};
    for (int k = 1; k <= 7; ++k) {
      if (threshold_fraction(k) >> kSlotShift != slot) continue;
      if (tables.bounds[slot].threshold >= 0) throw "two thresholds in one slot";
      if (slot == 0 || count[slot - 1] != i + 1) throw "no slot below";
      tables.bounds[slot].threshold = threshold_fraction(k);
    }
  }
  for (int iv = kLeastIv; iv < kLeastIv + kIvCount; ++iv) {
    const int m_prime = iv / kSixteenthsPerOctave + (iv > 0 ? 1 : 0);
    const int j_prime = kSixteenthsPerOctave * m_prime - iv;
    const auto power_of_two =
        bit_cast<double>(static_cast<std::uint64_t>(kDoubleBias + m_prime) << kDoubleFractionBits);
    tables.scaled_a1[iv - kLeastIv] = kA1[j_prime] * power_of_two;
  }
  for (int position = 0; position < 4; ++position)
    tables.steps[position] = static_cast<float>(position - 1) * kScaledSixteenth;
  return tables;
}();

constexpr double kScaledQ1 = kQ1 / (256.0 * 256.0 * 256.0);
constexpr double kScaledQ2 = kQ2 / (256.0 * 256.0);
constexpr double kScaledQ3 = kQ3 / 256.0;

// The processor's own NaN for an invalid operation (0/0), made at run time.
float invalid_operation_nan() {
  volatile float zero = 0.0f;
  return zero / zero;
}

float to_single(double x) {
  return static_cast<float>(x);
}

// t cut toward zero to a whole number of sixteenths, on its bits: the
// fraction bits below 2^-4 are cleared, and a value below 1/16 gives +0 as
// a conversion through an integer would.
float reduce(float t) {
  const std::uint32_t bits = bit_cast<std::uint32_t>(t);
  const int biased = static_cast<int>((bits >> 23) & 0xFFu);
  if (biased <= kNoSixteenthBiasedExponent) return 0.0f;
  const int below = kWholeSixteenthsBiasedExponent - biased;  // bits to clear
  return below <= 0 ? t : bit_cast<float>(bits & (~0u << below));
}

bool is_whole_exponent(std::uint32_t bits) {
  const int exponent = static_cast<int>((bits >> kFloatFractionBits) & 0xFF) - kFloatBias;
  const std::uint32_t fraction = bits & 0x7FFFFF;
  if (exponent < 0 || exponent > kLargestWholePowerOfTwo) return false;
  if (fraction == 0) return true;
  return exponent <= kLastFractionExponent &&
         (fraction & ((1u << (kLastFractionExponent - exponent)) - 1)) == 0;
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

// A formula of a single operation on single-precision operands is done in
// single precision: double has more than twice the bits, so its rounding
// to single gives the same value.

// log2 x = U1 + U2 for a positive normal x: U1 = (16 m - j) / 16 from the
// exponent and the table, U2 from the series.
struct Logarithm {
  std::int32_t sixteenths;  // 16 U1, an odd whole number
  float u2;
};

[[gnu::always_inline]] inline Logarithm logarithm(float x) {
  // The slot of g, one lower below its threshold.
  const std::uint32_t bits = bit_cast<std::uint32_t>(x);
  const std::uint32_t fraction = bits & 0x7FFFFFu;
  unsigned slot = fraction >> kSlotShift;
  if (static_cast<std::int32_t>(fraction) <= kTables.bounds[slot].threshold) [[unlikely]] {
    --slot;
  }
  // S; the algorithm's Z = 2S and V = Z Z are taken as S and S S.
  const double scaled_g = static_cast<double>(fraction);  // 2^24 g - 2^23
  const float s =
      to_single((scaled_g + kTables.numerator[slot]) / (scaled_g + kTables.denominator[slot]));
  const double sd = s;
  const float quarter_v = s * s;  // V / 4
  // R = Z (V P1), the exact product rounded once.
  const float r = to_single(double{quarter_v} * (sd * kEightP1));
  const float r_log2e = to_single(double{r} * kLog2e);
  // U2 = (R log2(e) + Z L) + Z, taken as R log2(e) + Z (1 + L): the same
  // rounding, proved for |Z| >= 2^-13 and tested on every fraction
  // (RealPower.LogarithmRegroupingHoldsForEveryFraction).
  const float u2 = to_single(double{r_log2e} + sd * kTwoLog2e);
  const auto biased_sixteenths = static_cast<std::int32_t>(
      (bits >> (kFloatFractionBits - 4)) & ~static_cast<std::uint32_t>(kSixteenthsPerOctave - 1));
  return {biased_sixteenths - kTables.bounds[slot].exponent_offset, u2};
}

// 2^(n / 16 + v2) from n, whole sixteenths, and 256 v2, v2 in (-1/8, 1/8),
// the sum within the limits.
[[gnu::always_inline]] inline float exponential(int n, float scaled_v2) {
  // W = v2 less its whole sixteenths, stepped into [-1/16, 0): one
  // subtraction of a step of -1/16, 0, 1/16 or 1/8 chosen by the position
  // of v2, looked up rather than branched on (the position is data).
  const std::size_t position = (scaled_v2 >= -kScaledSixteenth ? 1u : 0u) +
                               (scaled_v2 >= 0.0f ? 1u : 0u) +
                               (scaled_v2 >= kScaledSixteenth ? 1u : 0u);
  const double w = scaled_v2 - kTables.steps[position];
  const float q = to_single(((kScaledQ1 * w + kScaledQ2) * w + kScaledQ3) * w);

  // (Q A1' + A1') 2^M', the scaling applied to A1' before the rounding:
  // within the limits the result is normal, so the rounding is the same.
  const std::int64_t iv = n + static_cast<std::int64_t>(position) - 1;
  const double a1_prime = kTables.scaled_a1[iv - kLeastIv];
  return to_single(double{q} * a1_prime + a1_prime);
}

// The reduction of y log2 x = Y1 U1 + V as the algorithm states it, for
// any size: V1 = V cut to sixteenths, V = Y1 U1 + V1 rounded, V1 = V cut
// again, and v2 = (V - V1) + (first V - first V1).
[[gnu::noinline]] float rounded_reduction(float big_v, double y1_u1) {
  float v1 = reduce(big_v);
  float v2 = big_v - v1;  // exact: the part of big_v below 1/16
  big_v = to_single(y1_u1 + double{v1});
  // |y log2 x| beyond the single-precision range: infinity or zero.
  if (std::isinf(big_v)) return big_v > 0.0f ? kInfinity : 0.0f;
  v1 = reduce(big_v);
  v2 = (big_v - v1) + v2;  // big_v - v1 is exact too
  // Against the limits before 16 V1 is narrowed to an integer.
  const float n = kSixteenthsPerOctave * v1;
  const float v3_sixteenths = (v2 >= kSixteenth ? 1.0f : 0.0f) - (v2 <= -kSixteenth ? 1.0f : 0.0f);
  if (n + v3_sixteenths > kMostSixteenths) return kInfinity;
  if (n + v3_sixteenths < kLeastSixteenths) return 0.0f;
  return exponential(static_cast<int>(n), v2 * kRemainderScale);
}

// The power algorithm of Cody and Waite for a positive finite x and any
// finite y.
float cody_waite_power(float x, float y) {
  int subnormal_sixteenths = 0;
  if (bit_cast<std::uint32_t>(x) >> kFloatFractionBits == 0) {  // scale into the normal range
    x *= kSubnormalScale;
    subnormal_sixteenths = kSixteenthsPerOctave * kSubnormalScaleExponent;
  }
  const Logarithm log = logarithm(x);
  const float y1 = reduce(y);
  const float y2 = y - y1;
  const double u1 =
      static_cast<double>(log.sixteenths - subnormal_sixteenths) * kSixteenth;  // exact
  const float big_v = to_single(double{log.u2} * double{y} + double{y2} * u1);
  return rounded_reduction(big_v, double{y1} * u1);
}

// Everything but the common path: special cases, whole exponents, and the
// general algorithm for the rest.
[[gnu::noinline]] float uncommon_power(float x, float y) {
  if (y == 0.0f) return 1.0f;
  if (x == 1.0f) return 1.0f;
  if (is_whole_exponent(bit_cast<std::uint32_t>(y))) return whole_power(x, y);
  if (std::fabs(y) >= kEvenExponentFrom && x < 0.0f) x = -x;
  if (x < 0.0f) return invalid_operation_nan();
  if (x == 0.0f) {
    if (y > 0.0f) return 0.0f;
    if (y < 0.0f) return kInfinity;
  }
  // Infinite and NaN arguments get the C library's answer.
  if (!std::isfinite(x) || !std::isfinite(y) || x == 0.0f) return std::pow(x, y);
  return cody_waite_power(x, y);
}

// The common path, given 16 y, 16 Y1 and Y2 (in double). The algorithm's
// whole numbers of sixteenths are carried as integers; the second V is then
// exact and needs no rounding, and v2 is one rounding of 256 V + (K - 16 n).
[[gnu::always_inline]] inline float common_power(float x, double y16, std::int32_t y1_sixteenths,
                                                 double y2) {
  const Logarithm log = logarithm(x);
  // 16 V = U2 (16 y) + Y2 (16 U1); V itself is formed beside it.
  const double v16 = double{log.u2} * y16 + y2 * double(log.sixteenths);
  const auto v1_sixteenths = static_cast<std::int32_t>(to_single(v16));  // 16 V1
  const float big_v = to_single(v16 * kSixteenth);
  const std::int32_t k = y1_sixteenths * log.sixteenths;
  const std::int32_t second_v = k + kSixteenthsPerOctave * v1_sixteenths;  // in 256ths
  // Near the limits or beyond them, the algorithm's own steps decide.
  if (second_v < kLeastCommonSum || second_v > kMostCommonSum) [[unlikely]] {
    return rounded_reduction(big_v, static_cast<double>(k) / kRemainderScale);  // Y1 U1, exact
  }
  const std::int32_t n = second_v / kSixteenthsPerOctave;  // cut toward zero
  const std::int32_t rest = k - kSixteenthsPerOctave * n;  // |rest| < 2^24: exact in single
  return exponential(n, big_v * kRemainderScale + static_cast<float>(rest));
}

}  // namespace

float real_power(float x, float y) {
  const std::uint32_t x_bits = bit_cast<std::uint32_t>(x);
  const std::uint32_t y_bits = bit_cast<std::uint32_t>(y);
  if (x_bits - kSmallestNormalBits < kLargestFiniteBits - kSmallestNormalBits + 1 &&
      x_bits != kOneBits && (y_bits & 0x7FFFFFFFu) < kCommonExponentBits) [[likely]] {
    // Y1 through the integer 16 Y1 and Y2 = y - Y1, both exact; a whole y
    // (zero included) goes the uncommon way.
    const double y16 = kSixteenthsPerOctave * double{y};
    const auto y1_sixteenths = static_cast<std::int32_t>(y16);
    const double whole_sixteenths = y1_sixteenths;
    if (std::islessgreater(y16, whole_sixteenths) || y1_sixteenths % kSixteenthsPerOctave != 0) {
      const double minus_y2_sixteenths = whole_sixteenths - y16;  // -16 Y2
      return common_power(x, y16, y1_sixteenths, minus_y2_sixteenths * -kSixteenth);
    }
  }
  return uncommon_power(x, y);
}

}  // namespace gascomp
