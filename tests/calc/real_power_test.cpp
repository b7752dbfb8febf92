// The power operation: special cases, whole-number exponents and the
// Cody-Waite algorithm's accuracy.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "calc/power_tables.h"
#include "calc/real_power.h"
#include "platform/bit_cast.h"
#include "tests/calc/literal_power.h"
#include "tests/support/float_bits.h"

namespace gascomp {
namespace {

using testing::bits_of;
using testing::describe;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr std::uint32_t kDefaultNaN = 0xFFC00000u;  // the x86-64 invalid-operation NaN

struct PowerCase {
  float x;
  float y;
  std::uint32_t bits;
};

TEST(RealPower, SpecialCases) {
  const float nan = bit_cast<float>(0x7FC00000u);
  const PowerCase cases[] = {
      {5.0f, 0.0f, bits_of(1.0f)},
      {nan, -0.0f, bits_of(1.0f)},
      {-3.0f, 0.0f, bits_of(1.0f)},
      {1.0f, nan, bits_of(1.0f)},
      {1.0f, kInf, bits_of(1.0f)},
      {1.0f, 0.3f, bits_of(1.0f)},
      {2.0f, 10.0f, bits_of(1024.0f)},
      {-2.0f, 3.0f, bits_of(-8.0f)},
      {-2.0f, 2.0f, bits_of(4.0f)},
      {-2.0f, -1.0f, bits_of(-0.5f)},
      {0.0f, -2.0f, bits_of(kInf)},
      {-0.0f, -3.0f, bits_of(-kInf)},
      {0.0f, 3.0f, bits_of(0.0f)},
      {3.0f, 1.0f, bits_of(3.0f)},
      {10.0f, -2.0f, bits_of(0.01f)},
      {2.0f, 1073741824.0f, bits_of(kInf)},
      {-1.5f, 16777216.0f, bits_of(kInf)},  // 2^24 is whole by its zero significand
      {-2.0f, 0.5f, kDefaultNaN},
      {-5.0f, -1.3f, kDefaultNaN},
      {-0.0f, 0.5f, bits_of(0.0f)},
      {0.0f, -0.5f, bits_of(kInf)},
      {-0.0f, -0.5f, bits_of(kInf)},
      // |y| of 2^31 or more turns a negative base positive.
      {-2.0f, 2147483648.0f * 1.5f, bits_of(kInf)},
      {-0.5f, 4294967296.0f * 3.0f, bits_of(0.0f)},
      // Infinite and NaN arguments past the cases above: the C library's answer.
      {kInf, 0.5f, bits_of(std::pow(kInf, 0.5f))},
      {2.0f, kInf, bits_of(std::pow(2.0f, kInf))},
      {0.5f, kInf, bits_of(std::pow(0.5f, kInf))},
      {-kInf, kInf, bits_of(std::pow(kInf, kInf))},
      {2.0f, -kInf, bits_of(0.0f)},
      // Results beyond the range: infinity and zero.
      {1e30f, 1.5f, bits_of(kInf)},
      {1e-30f, 1.5f, bits_of(0.0f)},
  };
  for (const PowerCase& c : cases) {
    const float got = real_power(c.x, c.y);
    EXPECT_EQ(bits_of(got), c.bits) << c.x << " ^ " << c.y << " gave " << describe(got);
  }
  EXPECT_TRUE(std::isnan(real_power(nan, 0.5f)));
  EXPECT_TRUE(std::isnan(real_power(2.0f, nan)));
  EXPECT_TRUE(std::isnan(real_power(0.0f, nan)));
  EXPECT_TRUE(std::isnan(real_power(-kInf, 0.5f)));
}

TEST(RealPower, WholeExponentsUseRepeatedSquaringInSinglePrecision) {
  // 1.1^5 as c*b after squarings: c = 1.1, b = 1.1^4 = (1.1^2)^2, rounded at each step.
  const float b2 = 1.1f * 1.1f;
  const float b4 = b2 * b2;
  EXPECT_EQ(bits_of(real_power(1.1f, 5.0f)), bits_of(1.1f * b4));
  EXPECT_EQ(bits_of(real_power(1.1f, -5.0f)), bits_of(1.0f / (1.1f * b4)));
  EXPECT_EQ(bits_of(real_power(3.0f, 3.0f)), bits_of(27.0f));
  // A negative base only works for whole exponents.
  EXPECT_EQ(bits_of(real_power(-1.1f, 5.0f)), bits_of(-(1.1f * b4)));
  EXPECT_EQ(bits_of(real_power(-1.1f, 5.5f)), kDefaultNaN);
}

// Found by fuzzing: exponents far beyond 2^31 reach the general algorithm
// with a positive base, and its intermediate values then exceed every
// integer type and, for the largest, the single-precision range.
TEST(RealPower, HugeExponentsGiveInfinityOrZero) {
  const PowerCase cases[] = {
      {2.0f, 1e30f, bits_of(kInf)},       {0.5f, 1e30f, bits_of(0.0f)},
      {2.0f, -1e30f, bits_of(0.0f)},      {3.0f, 3e38f, bits_of(kInf)},
      {0.3f, 3e38f, bits_of(0.0f)},       {3.0f, -3e38f, bits_of(0.0f)},
      {1.0000001f, 3e38f, bits_of(kInf)}, {0.9999999f, 3e38f, bits_of(0.0f)},
  };
  for (const PowerCase& c : cases) {
    const float got = real_power(c.x, c.y);
    EXPECT_EQ(bits_of(got), c.bits) << c.x << " ^ " << c.y << " gave " << describe(got);
  }
}

// 5^((1.3 - 1) / 1.3): the models' power Pk for k = 1.3 at a compression
// ratio of 5. In double the power lies a fifth of a unit in the last place
// above a float, so that float is the correctly rounded power. The Cody-Waite
// steps, each named quantity rounded to single precision as the algorithm
// states, end one unit higher: the reports need that value, and the C
// library's powf gives another.
TEST(RealPower, WorkedPairDiffersFromTheLibrary) {
  const float k = 1.3f;
  const float exponent = (k - 1.0f) / k;
  const double power = std::pow(5.0, static_cast<double>(exponent));
  const float below = static_cast<float>(power);
  const float above = std::nextafter(below, kInf);
  const double units_above = (power - below) / (static_cast<double>(above) - below);
  EXPECT_GT(units_above, 0.1);
  EXPECT_LT(units_above, 0.3);

  const float model = real_power(5.0f, exponent);
  EXPECT_EQ(bits_of(model), bits_of(testing::literal_cody_waite_power(5.0f, exponent)));
  EXPECT_EQ(bits_of(model), bits_of(above)) << describe(model);
  EXPECT_NE(bits_of(model), bits_of(std::pow(5.0f, exponent))) << "powf gave the model's value";
}

// Over the models' ranges every result is within one unit in the last
// place of the correctly rounded power, and the algorithm is visibly not
// the C library's.
TEST(RealPower, SweepStaysWithinOneUlp) {
  long total = 0;
  long off_by_more = 0;
  long differs_from_powf = 0;
  for (float x = 0.05f; x <= 50.0f; x *= 1.0173f) {
    for (float y = -1.0f; y <= 1.0f; y += 0.00917f) {
      const float got = real_power(x, y);
      const float exact =
          static_cast<float>(std::pow(static_cast<double>(x), static_cast<double>(y)));
      const long distance = std::labs(static_cast<long>(bit_cast<std::int32_t>(got)) -
                                      static_cast<long>(bit_cast<std::int32_t>(exact)));
      if (distance > 1 && ++off_by_more < 10) {
        ADD_FAILURE() << x << " ^ " << y << " = " << describe(got) << ", exact " << describe(exact);
      }
      if (got != std::pow(x, y)) ++differs_from_powf;
      ++total;
    }
  }
  EXPECT_EQ(off_by_more, 0);
  EXPECT_GT(total, 80000);
  EXPECT_GT(differs_from_powf, total / 10);
}

// Whole-number exponents as real_power recognises them: binary exponent 0
// to 23 with no bits below the point, or 0 to 30 with a zero significand.
bool is_whole(float y) {
  const std::uint32_t bits = bit_cast<std::uint32_t>(y);
  const int exponent = static_cast<int>((bits >> 23) & 0xFF) - 127;
  const std::uint32_t fraction = bits & 0x7FFFFFu;
  if (exponent < 0 || exponent > 30) return false;
  return fraction == 0 || (exponent <= 23 && (fraction & ((1u << (23 - exponent)) - 1)) == 0);
}

// real_power's single-precision shortcuts give the literal algorithm's
// results bit for bit, over the models' ranges and over all finite floats.
TEST(RealPower, MatchesTheLiteralAlgorithm) {
  std::mt19937 random(2026);
  std::uniform_real_distribution<float> base(0.05f, 50.0f);
  std::uniform_real_distribution<float> exponent(-1.0f, 1.0f);
  std::uniform_int_distribution<std::uint32_t> positive_bits(1, 0x7F7FFFFFu);
  std::uniform_int_distribution<std::uint32_t> any_bits(0, 0xFFFFFFFFu);
  int checked = 0;
  for (int n = 0; n < 3000000; ++n) {
    float x;
    float y;
    if (n % 2 == 0) {
      x = base(random);
      y = exponent(random);
    } else {
      x = bit_cast<float>(positive_bits(random));
      y = bit_cast<float>(any_bits(random));
      if (!std::isfinite(y)) continue;
    }
    // Only arguments that reach the general algorithm compare with it.
    if (y == 0.0f || x == 1.0f || is_whole(y)) continue;
    const float got = real_power(x, y);
    const float expected = testing::literal_cody_waite_power(x, y);
    ++checked;
    ASSERT_EQ(bits_of(got), bits_of(expected)) << describe(x) << " ^ " << describe(y);
  }
  EXPECT_GT(checked, 2000000);
}

// Compares real_power with the frozen copy; the first few differences are
// reported.
class FrozenComparison {
 public:
  void check(float x, float y) {
    ++checked_;
    const std::uint32_t got = bits_of(real_power(x, y));
    const std::uint32_t expected = bits_of(testing::frozen::real_power(x, y));
    if (got != expected && ++differences_ <= 10) {
      ADD_FAILURE() << describe(x) << " ^ " << describe(y) << " gave 0x" << std::hex << got
                    << ", the frozen copy 0x" << expected;
    }
  }
  long checked() const { return checked_; }
  long differences() const { return differences_; }

 private:
  long checked_ = 0;
  long differences_ = 0;
};

float from_bits(std::uint32_t bits) {
  return bit_cast<float>(bits);
}

// Bases and exponents at every boundary real_power has: zeros, subnormals,
// one, infinities, NaNs, the table thresholds, whole numbers and their
// neighbours, the limits of the whole-exponent path and huge exponents.
std::vector<float> edge_values() {
  std::vector<float> values = {
      0.0f,
      -0.0f,
      from_bits(1),
      from_bits(0x7FFFFFu),
      from_bits(0x400000u),
      from_bits(0x800000u),
      1e-30f,
      0.0625f,
      0.5f,
      1.0f,
      2.0f,
      3.0f,
      10.0f,
      0.3f,
      1.3f,
      16777215.0f,
      16777216.0f,
      16777218.0f,
      8388609.0f,
      524288.0f,
      524287.9375f,
      1073741824.0f,
      1073741952.0f,
      2147483648.0f,
      3221225472.0f,
      1e30f,
      3e38f,
      from_bits(0x7F7FFFFFu),
      kInf,
      from_bits(0x7FC00000u),
      from_bits(0x7F800001u),
      from_bits(0x7FFFFFFFu),
  };
  for (const float a : power_tables::kA1) {
    values.push_back(a);
    values.push_back(std::nextafter(a, 0.0f));
    values.push_back(std::nextafter(a, 2.0f));
  }
  const std::size_t unsigned_count = values.size();
  for (std::size_t n = 0; n < unsigned_count; ++n) {
    values.push_back(-values[n]);
    values.push_back(std::nextafter(values[n], kInf));
    values.push_back(std::nextafter(values[n], 0.0f));
  }
  return values;
}

TEST(RealPower, MatchesTheFrozenCopyOnEdgeValues) {
  const std::vector<float> values = edge_values();
  FrozenComparison comparison;
  for (const float x : values) {
    for (const float y : values)
      comparison.check(x, y);
  }
  EXPECT_EQ(comparison.differences(), 0);
  EXPECT_GT(comparison.checked(), 40000);
}

// A large seeded set: the models' ranges, arbitrary bit patterns (special
// values included), exponents next to whole numbers, and exponents that
// put y log2 x near the limits of the range.
TEST(RealPower, MatchesTheFrozenCopyOnASeededSet) {
  std::mt19937 random(1980);
  std::uniform_real_distribution<float> base(0.05f, 50.0f);
  std::uniform_real_distribution<float> exponent(-1.0f, 1.0f);
  std::uniform_int_distribution<std::uint32_t> any_bits(0, 0xFFFFFFFFu);
  std::uniform_int_distribution<std::uint32_t> positive_bits(1, 0x7F7FFFFFu);
  std::uniform_int_distribution<int> whole(-40, 40);
  std::uniform_int_distribution<int> ulps(-3, 3);
  std::uniform_real_distribution<double> octaves(-160.0, 160.0);
  FrozenComparison comparison;
  for (int n = 0; n < 1000000; ++n) {
    comparison.check(base(random), exponent(random));
    comparison.check(from_bits(any_bits(random)), from_bits(any_bits(random)));
    const float x = from_bits(positive_bits(random));
    const float near_whole = static_cast<float>(whole(random));
    comparison.check(x, from_bits(bits_of(near_whole) + static_cast<std::uint32_t>(ulps(random))));
    // y log2 x spread over the octaves around the single-precision range.
    const float y = static_cast<float>(octaves(random) / std::log2(static_cast<double>(x)));
    comparison.check(x, y);
    comparison.check(-x, y);
  }
  EXPECT_EQ(comparison.differences(), 0);
}

// Every significand of the base, normal and subnormal, for a few exponents.
TEST(RealPower, MatchesTheFrozenCopyOnEverySignificand) {
  FrozenComparison comparison;
  for (std::uint32_t fraction = 0; fraction < (1u << 23); ++fraction) {
    comparison.check(from_bits(0x3F000000u | fraction), 0.7f);
    comparison.check(from_bits(0x42000000u | fraction), -0.2307692f);
    if (fraction % 5 == 0) comparison.check(from_bits(fraction), 0.3f);
  }
  EXPECT_EQ(comparison.differences(), 0);
}

// The logarithm's last rounding takes U2 = (R log2(e) + Z L) + Z as R
// log2(e) + Z (1 + L). U2 depends on nothing but the fraction bits of x,
// so the two groupings are compared on every one of them, the steps before
// taken as the algorithm states them.
TEST(RealPower, LogarithmRegroupingHoldsForEveryFraction) {
  using namespace power_tables;
  const double log2e = kLog2eMinus1 + 1.0;
  long differences = 0;
  for (std::uint32_t fraction = 0; fraction < (1u << 23); ++fraction) {
    const float g = from_bits(0x3F000000u | fraction);
    int p = g <= kA1[8] ? 8 : 0;
    if (kA1[p + 4] >= g) p += 4;
    if (kA1[p + 2] >= g) p += 2;
    const double a1 = kA1[p + 1];
    const auto s = static_cast<float>((double{g} - a1 - double{kA2[p / 2]}) / (double{g} + a1));
    const float z = s + s;
    const float v = z * z;
    const auto r = static_cast<float>(double{z} * (double{v} * kP1));
    const auto r_log2e = static_cast<float>(double{r} * kLog2eMinus1 + double{r});
    const auto stated =
        static_cast<float>((double{r_log2e} + double{z} * kLog2eMinus1) + double{z});
    const auto regrouped = static_cast<float>(double{r_log2e} + double{z} * log2e);
    if (bits_of(stated) != bits_of(regrouped) && ++differences <= 10) {
      ADD_FAILURE() << "fraction 0x" << std::hex << fraction << ": " << describe(stated) << " vs "
                    << describe(regrouped);
    }
  }
  EXPECT_EQ(differences, 0);
}

// The common path's own bounds, each family of exponents around one of
// them: |y| about 2^12, whole and nearly whole sixteenths of y, y log2 x
// about the largest sums the integer reduction takes (32735 and -32223
// 256ths, one sixteenth inside the limits) and well past the limits; each
// with random bases, bases next to the odd table entries (where Z nearly
// vanishes) and the smallest normal bases.
TEST(RealPower, MatchesTheFrozenCopyAtTheCommonPathBounds) {
  std::mt19937 random(2046);
  std::uniform_int_distribution<std::uint32_t> positive_bits(0x00800000u, 0x7F7FFFFFu);
  std::uniform_int_distribution<int> near(-40, 40);
  struct Family {
    const char* name;
    float (*exponent)(float x, int offset);
  };
  const Family families[] = {
      {"|y| about 2^12", [](float, int o) { return from_bits(0x45800000u + o); }},
      {"-|y| about 2^12", [](float, int o) { return -from_bits(0x45800000u + o); }},
      {"sixteenths of y", [](float, int o) { return static_cast<float>(o) / 16.0f; }},
      {"next to sixteenths of y",
       [](float, int o) { return std::nextafter(static_cast<float>(o) / 16.0f, 1e9f); }},
      {"y log2 x about 32735 256ths",
       [](float x, int o) {
         return static_cast<float>((32735.0 + o) / 256.0 / std::log2(static_cast<double>(x)));
       }},
      {"y log2 x about -32223 256ths",
       [](float x, int o) {
         return static_cast<float>((-32223.0 + o) / 256.0 / std::log2(static_cast<double>(x)));
       }},
      {"y log2 x past the limits",
       [](float x, int o) {
         return static_cast<float>((65536.0 + o) / 256.0 / std::log2(static_cast<double>(x)));
       }},
  };
  FrozenComparison comparison;
  for (const Family& family : families) {
    SCOPED_TRACE(family.name);
    for (int n = 0; n < 20000; ++n) {
      float x = from_bits(positive_bits(random));
      if (x == 1.0f) continue;
      comparison.check(x, family.exponent(x, near(random)));
      // Bases next to an odd table entry, where Z nearly vanishes, and the
      // smallest normal ones.
      const float odd = power_tables::kA1[2 * (n % 8) + 1];
      x = from_bits(bits_of(odd) + static_cast<std::uint32_t>(near(random) * 64));
      comparison.check(x, family.exponent(x, near(random)));
      x = from_bits(0x00800000u + static_cast<std::uint32_t>(near(random) + 40));
      comparison.check(x, family.exponent(x, near(random)));
    }
  }
  EXPECT_EQ(comparison.differences(), 0);
  EXPECT_GT(comparison.checked(), 400000);
}

}  // namespace
}  // namespace gascomp
