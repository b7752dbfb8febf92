#include "calc/real_power.h"
#include "platform/bit_cast.h"

#include "calc/power_tables.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

// The general case follows the single-precision power function of W. J.
// Cody and W. Waite, Software Manual for the Elementary Functions
// (Prentice-Hall, 1980), chapter 7: x = g 2^m, log2 g from a table of
// sixteenths of an octave and a short series, y log2 x carried as whole
// sixteenths plus a remainder in [-1/16, 0], and 2^remainder from a short
// polynomial.
//
// Its speed is bounded by a chain of dependent roundings that the reports'
// digits need exactly as the algorithm makes them. On the common path (|y|
// below 2^12, y log2 x between about -126 and 128) these are S (after the
// one division; Z = 2S is exact), V, R, R log2(e), U2, 16 V, the remainder
// v2, W (the step into [-1/16, 0)), Q and the result: 10 roundings to
// single precision, 7 of them of formulas evaluated in double (each a
// conversion to single and, to go on, back), with the table search before
// them, the cut of 16 V to whole sixteenths done on integers (a conversion
// to an integer and one back) before v2, and the choice of the step
// between v2 and W. The algorithm's second V is exact there and needs no
// rounding; elsewhere it is rounded too, as the algorithm states. No call
// can start its next rounding before the previous one is done, so a call
// takes at least that chain's latency, and calls overlap only as far as
// the processor's reorder window holds the next call's work: the time per
// call is about the chain's latency times the instructions per call over
// the window, and both are kept short.

namespace gascomp {
namespace {

using namespace power_tables;

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// 2^25 brings the smallest subnormal, 2^-149, up to 2^-124, a normal
// number; the product is exact.
constexpr float kSubnormalScale = 33554432.0f;
constexpr int kSubnormalScaleExponent = 25;

// The reduction works in sixteenths of an octave (the step of kA1): 16 t
// cut toward zero, and the step of the remainder.
constexpr int kSixteenthsPerOctave = 16;
constexpr float kSixteenth = 0.0625f;

// Fields of the IEEE formats: float fraction bits and bias; double
// fraction bits and bias (for making a power of two).
constexpr int kFloatFractionBits = 23;
constexpr int kFloatBias = 127;
constexpr int kDoubleFractionBits = 52;
constexpr int kDoubleBias = 1023;

// A float of 2^19 (biased exponent 146) or more has no bits below 2^-4: it
// is a whole number of sixteenths already, and so are infinities and NaNs.
constexpr int kWholeSixteenthsBiasedExponent = 146;

// A float below 2^-4 (biased exponent 122 or less) holds no whole sixteenth.
constexpr int kNoSixteenthBiasedExponent = 122;

// The whole-exponent path: a float with binary exponent 0 to 23 is whole
// when its fraction bits below the point are zero (from 2^23 on it has none
// left), and the powers of two up to 2^30 count as whole too. Beyond that
// the general algorithm takes even whole exponents.
constexpr int kLastFractionExponent = 23;
constexpr int kLargestWholePowerOfTwo = 30;

// |y| of 2^31 or more, past any 32-bit whole exponent, counts as even: a
// negative base then gives the power of its magnitude.
constexpr float kEvenExponentFrom = 2147483648.0f;

// The common path takes |y| below 2^12. Then 16 y, 16 Y1 (16 y cut toward
// zero), K = 16 Y1 (16 U1) and 16 V (|U2| < 4 and |Y2 U1| < 10) all stay
// far inside a 32-bit integer, and every integer met is exact in double
// and, where it is converted to single, in single.
constexpr std::uint32_t kCommonExponentBits = 0x45800000u;  // 2^12

// The positive normal finite floats are the bit patterns 0x00800000 to
// 0x7F7FFFFF.
constexpr std::uint32_t kSmallestNormalBits = 0x00800000u;
constexpr std::uint32_t kLargestFiniteBits = 0x7F7FFFFFu;
constexpr std::uint32_t kOneBits = 0x3F800000u;

// Limits of 16 y log2 x, in sixteenths of an octave. Above 2046 the
// result's binary exponent would pass 128: infinity. Below -2014 it would
// fall under the normal range, where adding to the exponent field no
// longer scales: zero, as the algorithm's underflow gives.
constexpr int kMostSixteenths = 2046;
constexpr int kLeastSixteenths = -2014;

// The common path's sums Y1 U1 + V1, in 256ths, whose whole sixteenths n
// lie one sixteenth inside the limits (so that V3 cannot carry 16 (V1 + V3)
// past them): -2013 <= n <= 2045.
constexpr int kLeastCommonSum = 16 * (kLeastSixteenths + 1) - 15;
constexpr int kMostCommonSum = 16 * (kMostSixteenths - 1) + 15;

// R L + R, the algorithm's R log2(e), as one product: L = log2(e) - 1 has
// 24 significant bits and 1 + L 26, so R (1 + L) needs at most 50 bits and
// is exact in double, as is R L + R (R L is exact, and so is the sum). The
// series takes S for Z = 2S and S S for V = 4 S S, so its constants are
// scaled to match (exactly: by powers of two).
constexpr double kLog2e = kLog2eMinus1 + 1.0;
constexpr double kTwoLog2e = 2.0 * kLog2e;
constexpr double kEightP1 = 8.0 * kP1;

// The table search: p is the largest even index of kA1 with kA1[p] >= g,
// that is twice the count of kA1[2], kA1[4], ..., kA1[14] at or above g.
// g = 0.5 + fraction / 2^24 grows with the 23 fraction bits of x, so the
// count is that of the slot of 2^15 fractions that the top 8 of them
// select. The thresholds lie far more than 2^15 fractions apart, so a slot
// holds at most one; below it (in 7 slots, 1.4% of all fractions) the
// count is one more, that of the slot below.
constexpr int kSlotShift = 15;
constexpr int kSlots = 256;

// Per slot: the fraction bits of its threshold, or -1; and 16 * 126 + j,
// which 16 times the biased exponent of x less gives 16 m - j.
struct SlotBounds {
  std::int32_t threshold;
  std::int32_t exponent_offset;
};
constexpr std::int32_t threshold_fraction(int k) {
  return static_cast<std::int32_t>(bit_cast<std::uint32_t>(kA1[2 * k]) & 0x7FFFFFu);
}
constexpr int kExponentBias = 126;  // x = g 2^m with 0.5 <= g < 1

// The remainder is carried as 256 v2 (see exponential), and so are the
// steps that bring it into [-16, 0). The polynomial takes 256 W with its
// coefficients scaled to match. Every scaling is by a power of two, so
// each product and sum is the unscaled one times that power, rounded the
// same (double has range to spare): (Q1 2^-24 w' + Q2 2^-16) is (Q1 w +
// Q2) 2^-16, times w' plus Q3 2^-8 is ((Q1 w + Q2) w + Q3) 2^-8, and times
// w' again is the polynomial itself.
constexpr float kRemainderScale = 256.0f;
constexpr float kScaledSixteenth = kSixteenth * kRemainderScale;

// S = (g - A1 - A2) / (g + A1) is formed in units of 2^-24, the step of
// g: there g is 2^23 plus the fraction bits of x, g + A1 is that plus 2^24
// (0.5 + A1), a whole number below 2^25 (exact), and g - A1 - A2 is that
// plus 2^24 (0.5 - (A1 + A2)). A1 + A2 is exact (A1 is a multiple of 2^-24
// below 1 and |A2| is above 2^-28, a multiple of 2^-51), and so is 0.5
// less it (it lies between 0.52 and 0.96, within a factor of 2 of 0.5);
// the table is built only when both are. So the numerator is (g - A1) - A2
// rounded once, as the algorithm has it (g - A1 is exact, g and A1 lying
// within a factor of 2), scaled by 2^24, and the quotient is the same.
constexpr double kGScale = 16777216.0;  // 2^24

// A1' 2^M' for every IV the limits leave, -2014 to 2047 (IV = 16 M' -
// J', 0 <= J' <= 16), exact in double. IV itself is 16 (V1 + V3), within
// the limits, plus one when the remainder was stepped down.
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

// Every named quantity of the algorithm is rounded to single precision
// when it is formed; the arithmetic inside each formula is done in double.
// A single operation on single-precision operands is done in single
// precision: double has more than twice the bits, so rounding the double
// result to single gives the same value. Where a formula is regrouped or
// scaled below, the new form is exact in double or differs from the stated
// one only by a power of two, so every rounding to single precision is the
// same; U2's regrouping is shown where it is made.

// log2 x = U1 + U2 for a positive normal x: U1 = (16 m - j) / 16 from the
// exponent and the table, U2 from the series.
struct Logarithm {
  std::int32_t sixteenths;  // 16 U1, an odd whole number
  float u2;
};

[[gnu::always_inline]] inline Logarithm logarithm(float x) {
  // x = g 2^m, 0.5 <= g < 1; the slot of g, one lower below its threshold.
  const std::uint32_t bits = bit_cast<std::uint32_t>(x);
  const std::uint32_t fraction = bits & 0x7FFFFFu;
  unsigned slot = fraction >> kSlotShift;
  if (static_cast<std::int32_t>(fraction) <= kTables.bounds[slot].threshold) [[unlikely]] {
    --slot;
  }
  // S = (g - A1 - A2) / (g + A1), far above the subnormals (g - A1 is a
  // multiple of 2^-24 and A2 is not). The algorithm goes on with Z = S + S
  // and V = Z Z; both are S and S S times a power of two, exactly, so the
  // formulas below take S and S S with their constants scaled to match.
  const double scaled_g = static_cast<double>(fraction);  // 2^24 g - 2^23
  const float s =
      to_single((scaled_g + kTables.numerator[slot]) / (scaled_g + kTables.denominator[slot]));
  const double sd = s;
  const float quarter_v = s * s;  // V / 4
  // R = Z (V P1): V P1 is exact in double, so R is the exact product Z V P1
  // rounded once, which (V / 4) times S (8 P1), exact too, gives as well.
  const float r = to_single(double{quarter_v} * (sd * kEightP1));
  const float r_log2e = to_single(double{r} * kLog2e);
  // U2 = (R log2(e) + Z L) + Z, taken as R log2(e) + Z (1 + L), where Z (1
  // + L) = S (2 + 2L) is exact (50 bits). For 2^e <= |Z| with e >= -13 the
  // first sum is exact as well: it lies below 2^e, Z L's lowest bit is at
  // or above 2^(e-48), and R log2(e), above 2^(3e-4), has its lowest bit at
  // or above 2^(3e-27), so the sum needs at most 53 bits; both groupings
  // then round the same exact sum once. U2 depends on nothing but the
  // fraction bits of x, and for the fractions with smaller |Z| too the two
  // agree: they were compared on all 2^23
  // (RealPower.LogarithmRegroupingHoldsForEveryFraction).
  const float u2 = to_single(double{r_log2e} + sd * kTwoLog2e);
  // 16 m - j = 16 (biased exponent) - (16 * 126 + j).
  const auto biased_sixteenths = static_cast<std::int32_t>(
      (bits >> (kFloatFractionBits - 4)) & ~static_cast<std::uint32_t>(kSixteenthsPerOctave - 1));
  return {biased_sixteenths - kTables.bounds[slot].exponent_offset, u2};
}

// 2^(n / 16 + v2) from n, 16 V1 (whole sixteenths), and 256 v2, v2 in
// (-1/8, 1/8), with 16 (V1 + V3) (V3 = v2 cut to sixteenths) within the
// limits.
[[gnu::always_inline]] inline float exponential(int n, float scaled_v2) {
  // v2 - V3, stepped down by 1/16 (and IV up by one) when not negative,
  // lies in [-1/16, 0). By the position of v2 that is v2 + 1/16 (below
  // -1/16), v2 (from -1/16 to 0: -1/16 itself steps back to -1/16), v2 -
  // 1/16 (from 0 to 1/16) or v2 - 1/8 (above, exact as the two exact steps
  // are): one subtraction, its step looked up by the position rather than
  // picked by branches, as the position is data. Scaled by 256 the
  // difference is 256 W exactly:
  // it is exact (a step of 0, or a difference within a factor of 2 of the
  // step) or a normal number, where rounding commutes with the scaling.
  const std::size_t position = (scaled_v2 >= -kScaledSixteenth ? 1u : 0u) +
                               (scaled_v2 >= 0.0f ? 1u : 0u) +
                               (scaled_v2 >= kScaledSixteenth ? 1u : 0u);
  const double w = scaled_v2 - kTables.steps[position];
  const float q = to_single(((kScaledQ1 * w + kScaledQ2) * w + kScaledQ3) * w);

  // IV = n + position - 1 = 16 M' - J'. The result is (Q A1' + A1')
  // rounded to single and scaled by 2^M'. Within the limits it lies
  // between 2^-126 and 2^128, where rounding commutes with the scaling, so
  // A1' is scaled first, in double (exact): the table holds A1' 2^M'.
  const std::int64_t iv = n + static_cast<std::int64_t>(position) - 1;
  const double a1_prime = kTables.scaled_a1[iv - kLeastIv];
  return to_single(double{q} * a1_prime + a1_prime);
}

// The reduction of y log2 x = Y1 U1 + V to whole sixteenths and a
// remainder as the algorithm states it, for any size: V1 = V cut to
// sixteenths, V = Y1 U1 + V1 rounded, V1 = V cut again and the remainder
// v2 = (V - V1) + (first V - first V1).
[[gnu::noinline]] float rounded_reduction(float big_v, double y1_u1) {
  float v1 = reduce(big_v);
  float v2 = big_v - v1;  // exact: the part of big_v below 1/16
  big_v = to_single(y1_u1 + double{v1});
  // Beyond the single-precision range the power is far beyond its limits
  // (y log2 x is then above 2^128 in magnitude): infinity or zero by its sign.
  if (std::isinf(big_v)) return big_v > 0.0f ? kInfinity : 0.0f;
  v1 = reduce(big_v);
  v2 = (big_v - v1) + v2;  // big_v - v1 is exact too
  // 16 (V1 + V3) against the limits, before 16 V1 (exact in single) is
  // narrowed to an integer, however large it is.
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

// The common path: the algorithm for a positive normal x other than 1 and
// a y below 2^12 that is not whole, given 16 y, 16 Y1 and Y2 (in double).
//
// Everything is carried in sixteenths (and 256ths) as integers where the
// algorithm's values are whole numbers of them: 16 U1 = 16 m - j, 16 Y1,
// K = 256 Y1 U1 = 16 Y1 (16 U1), and 16 V1 = 16 V cut toward zero. The
// second V, Y1 U1 + V1, is then the whole number K + 16 (16 V1) of 256ths;
// between kLeastCommonSum and kMostCommonSum (below 2^15) it is exact in
// single, so its rounding changes nothing, its cut to sixteenths is the
// integer quotient n by 16, and v2 = (V - V1 + second V - second V1)
// rounded is V + (K - 16 n) / 256 rounded: one rounding of the same sum,
// computed as 256 V + (K - 16 n).
[[gnu::always_inline]] inline float common_power(float x, double y16, std::int32_t y1_sixteenths,
                                                 double y2) {
  const Logarithm log = logarithm(x);
  // 16 V = 16 (U2 y + Y2 U1) = U2 (16 y) + Y2 (16 U1): each product and the
  // sum are the unscaled ones times 16 in double. Rounded to single, 16 V
  // is 16 times V, or both are below 2^-122 and hold no whole sixteenth;
  // V itself, 16 V / 16 rounded, is the algorithm's V, formed beside it.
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
    // Y1 = y cut to sixteenths, through the integer 16 Y1 (16 y is exact),
    // and Y2 = y - Y1, exact, in double (taken as -(16 Y1 - 16 y) / 16, one
    // copy fewer). y is whole, zero included, when 16 y is 16 Y1 (neither
    // is a NaN, so one comparison tells) and 16 Y1 is a multiple of 16.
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
