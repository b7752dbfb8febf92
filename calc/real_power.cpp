#include "calc/real_power.h"
#include "platform/bit_cast.h"

#include "calc/power_tables.h"

#include <algorithm>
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
// digits need exactly as the algorithm makes them: Z (after the one
// division), V, R, S, U2, W, W', V2, the step into [-1/16, 0), Q and the
// result: 11 roundings to single precision, 8 of them of formulas
// evaluated in double (each a conversion to single and, to go on, back),
// with the table search before them and two cuts to sixteenths (V1 and
// V1') between them. No call can start its next rounding before the
// previous one is done, so a call takes at least that chain's latency,
// and calls overlap only as far as the processor's reorder window holds
// the next call's work.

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
constexpr std::uint32_t kFirstUntruncatableBits = 0x4F000000u;  // 2^31: beyond a 32-bit integer

// Limits of 16 y log2 x, in sixteenths of an octave. Above 2046 the
// result's binary exponent would pass 128: infinity. Below -2014 it would
// fall under the normal range, where adding to the exponent field no
// longer scales: zero, as the algorithm's underflow gives.
constexpr double kMostSixteenths = 2046.0;
constexpr double kLeastSixteenths = -2014.0;
constexpr double kMidSixteenths = (kMostSixteenths + kLeastSixteenths) / 2;  // one test for both

// R log2(e) - R as one product: L = log2(e) - 1 has 24 significant bits
// and 1 + L 26, so R (1 + L) needs at most 50 bits and is exact in
// double, as is R L + R (R L is exact, and so is the sum).
constexpr double kLog2e = kLog2eMinus1 + 1.0;

// The table search: p is the largest even index of kA1 with
// kA1[p] >= g, that is twice the count of kA1[2], kA1[4], ..., kA1[14] at
// or above g. g = 0.5 + fraction / 2^24 grows with the 23 fraction bits of
// x, so the count is read from a table by the top 8 of them; the 32768
// fractions of one slot hold at most one threshold (they are far more than
// 32768 apart), which one comparison settles.
constexpr int kSlotShift = 15;
struct SearchSlot {
  std::int32_t threshold;  // fraction bits of the threshold within the slot, or -1
  std::int32_t count;      // thresholds above the slot
};
constexpr std::array<SearchSlot, 256> kSearch = [] {
  std::array<SearchSlot, 256> slots{};
  for (int slot = 0; slot < 256; ++slot) {
    const std::int32_t low = slot << kSlotShift;
    const std::int32_t high = low + (1 << kSlotShift) - 1;
    slots[slot] = {-1, 0};
    for (int k = 1; k <= 7; ++k) {
      const auto fraction =
          static_cast<std::int32_t>(bit_cast<std::uint32_t>(kA1[2 * k]) & 0x7FFFFFu);
      if (fraction > high) ++slots[slot].count;
      if (fraction >= low && fraction <= high) {
        if (slots[slot].threshold >= 0) throw "two thresholds in one slot";
        slots[slot].threshold = fraction;
      }
    }
  }
  return slots;
}();

// kA1[2i+1], twice it and twice kA2[i] in double, indexed by i = p / 2.
struct OddEntry {
  double a1;
  double twice_a1;
  double twice_a2;
};
constexpr std::array<OddEntry, 8> kOdd = [] {
  std::array<OddEntry, 8> entries{};
  for (int i = 0; i < 8; ++i)
    entries[i] = {kA1[2 * i + 1], 2.0 * kA1[2 * i + 1], 2.0 * kA2[i]};
  return entries;
}();

// The bits of 0.5 and 1 in double: with the 23 fraction bits of x below
// them they make g and 2g.
constexpr std::uint64_t kHalfBits = 0x3FE0000000000000u;
constexpr std::uint64_t kOneBits = 0x3FF0000000000000u;

// kA1 in double, for the last step.
constexpr std::array<double, 17> kA1Double = [] {
  std::array<double, 17> entries{};
  for (int i = 0; i < 17; ++i)
    entries[i] = kA1[i];
  return entries;
}();

// The values V3 can take, and the steps that bring v2 - V3 into
// [-1/16, 0), by the position of v2 (see cody_waite_power).
constexpr double kV3[3] = {-kSixteenth, 0.0, kSixteenth};
constexpr float kStepDown[4] = {-kSixteenth, 0.0f, kSixteenth, 2 * kSixteenth};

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
  const int below =
      std::clamp(kWholeSixteenthsBiasedExponent - biased, 0, kFloatFractionBits);  // bits to clear
  return bit_cast<float>(biased <= kNoSixteenthBiasedExponent ? 0u : bits & (~0u << below));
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

// The power algorithm of Cody and Waite for a positive finite x and a
// finite y. Every named quantity is rounded to single precision when it is
// formed; the arithmetic inside each formula is done in double. A single
// operation on single-precision operands is done in single precision:
// double has more than twice the bits, so rounding the double result to
// single gives the same value. Where a formula is regrouped below, the
// regrouped form is exact in double or differs from the stated one only by
// a power of two, so every rounding to single precision is the same.
float cody_waite_power(float x, float y) {
  // x = g 2^m, 0.5 <= g < 1, from the bits of x.
  std::uint32_t bits = bit_cast<std::uint32_t>(x);
  int bias = 126;
  if ((bits >> 23) == 0) {  // subnormal: scale into the normal range first
    bits = bit_cast<std::uint32_t>(x * kSubnormalScale);
    bias += kSubnormalScaleExponent;
  }
  const int m = static_cast<int>(bits >> 23) - bias;
  const std::uint32_t fraction = bits & 0x7FFFFFu;
  const std::uint64_t significand = std::uint64_t{fraction} << 29;
  const double g = bit_cast<double>(kHalfBits | significand);
  const double twice_g = bit_cast<double>(kOneBits | significand);

  const SearchSlot& slot = kSearch[fraction >> kSlotShift];
  const int half_p = slot.count + (static_cast<std::int32_t>(fraction) <= slot.threshold ? 1 : 0);
  const int j = 2 * half_p + 1;
  const OddEntry& odd = kOdd[static_cast<unsigned>(half_p)];

  // Z = S + S with S = (g - A1 - A2) / (g + A1): twice the numerator, each
  // of its roundings scaled by 2, gives Z in one rounding (S is far above
  // the subnormals: g - A1 is a multiple of 2^-24 and A2 is not).
  const float z = to_single(((twice_g - odd.twice_a1) - odd.twice_a2) / (g + odd.a1));
  const double zd = z;
  const float v = z * z;
  // R = Z (V P1): V P1 is exact in double, so R is the exact product Z V P1
  // rounded once, which Z P1 (exact too) times V gives as well.
  const float r = to_single(double{v} * (zd * kP1));
  const float big_s = to_single(double{r} * kLog2e);
  const float u2 = to_single((double{big_s} + zd * kLog2eMinus1) + zd);
  // U1 = (16 m - j) / 16, exact in float too.
  const double u1 = static_cast<double>(kSixteenthsPerOctave * m - j) * kSixteenth;

  const float y1 = reduce(y);
  const float y2 = y - y1;
  const double y1_u1 = double{y1} * u1;
  float big_v = to_single(double{u2} * double{y} + double{y2} * u1);
  float v1 = reduce(big_v);
  float v2 = big_v - v1;
  big_v = to_single(y1_u1 + double{v1});
  // Beyond the single-precision range the power is far beyond its limits
  // (y log2 x is then above 2^128 in magnitude): infinity or zero by its sign.
  if (std::isinf(big_v)) return big_v > 0.0f ? kInfinity : 0.0f;
  v1 = reduce(big_v);
  v2 = (big_v - v1) + v2;  // big_v - v1 is exact: the part of big_v below 1/16
  // Both parts of v2 lie in (-1/16, 1/16), so v2 lies in (-1/8, 1/8) and
  // V3, v2 cut to sixteenths, is -1/16, 0 or 1/16.
  const double v3 = kV3[1 + (v2 >= kSixteenth ? 1 : 0) - (v2 <= -kSixteenth ? 1 : 0)];
  // 16 (V1 + V3), compared with the limits before it is narrowed to an
  // integer, however large it is; within the limits it is a whole number.
  const double iv_exact = kSixteenthsPerOctave * (double{v1} + v3);
  if (!(std::fabs(iv_exact - kMidSixteenths) <= kMostSixteenths - kMidSixteenths)) {
    return iv_exact > kMostSixteenths ? kInfinity : 0.0f;
  }

  // v2 - V3, stepped down by 1/16 (and IV up by one) when not negative,
  // lies in [-1/16, 0). By the position of v2 that is v2 + 1/16 (below
  // -1/16), v2 (from -1/16 to 0: -1/16 itself steps back to -1/16), v2 -
  // 1/16 (from 0 to 1/16) or v2 - 1/8 (above, exact as the two exact steps
  // are): one subtraction, picked by a select rather than by branches, as
  // the position is data.
  const int position =
      (v2 >= -kSixteenth ? 1 : 0) + (v2 >= 0.0f ? 1 : 0) + (v2 >= kSixteenth ? 1 : 0);
  v2 = v2 - kStepDown[position];
  const int iv = static_cast<std::int32_t>(kSixteenthsPerOctave * v1) + position - 1;
  const int m_prime = iv / kSixteenthsPerOctave + (iv > 0 ? 1 : 0);
  const int j_prime = kSixteenthsPerOctave * m_prime - iv;
  const double w = v2;
  const float q = to_single(((kQ1 * w + kQ2) * w + kQ3) * w);
  // The result is (Q A1' + A1') rounded to single and scaled by 2^M'.
  // Within the limits it lies between 2^-126 and 2^128, where rounding
  // commutes with the scaling, so A1' is scaled first, in double (exact).
  const double a1_prime =
      kA1Double[static_cast<unsigned>(j_prime)] *
      bit_cast<double>(static_cast<std::uint64_t>(kDoubleBias + m_prime) << kDoubleFractionBits);
  return to_single(double{q} * a1_prime + a1_prime);
}

}  // namespace

float real_power(float x, float y) {
  const std::uint32_t x_bits = bit_cast<std::uint32_t>(x);
  const std::uint32_t y_bits = bit_cast<std::uint32_t>(y);
  // The common case first: x positive, finite and not 1, and y below 2^31
  // and not equal to its truncation, so neither zero nor whole. Everything
  // else, whole numbers from 2^24 on too, takes the full sequence of tests.
  if (x_bits - 1u < 0x7F7FFFFFu && x_bits != 0x3F800000u &&
      (y_bits & 0x7FFFFFFFu) < kFirstUntruncatableBits &&
      static_cast<float>(static_cast<std::int32_t>(y)) != y) {
    return cody_waite_power(x, y);
  }
  if (y == 0.0f) return 1.0f;
  if (x == 1.0f) return 1.0f;
  if (is_whole_exponent(y_bits)) return whole_power(x, y);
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

}  // namespace gascomp
