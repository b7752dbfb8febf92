// The fixed-point field: decimal conversion, rounding and layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/bit_cast.h"
#include "textio/fixed_field.h"
#include "textio/power_of_ten.h"

namespace gascomp {
namespace {

// fixed_field as it stood before it was tuned for speed (digit by digit,
// every piece of the field checked as it is placed), kept to compare with.
namespace frozen {

constexpr int kValueDigits = 8;

DecimalDigits decimal_digits(float value, int decimals);

// The first 8 digits of the exact decimal expansion of x (about 1 <= x < 10),
// cut off, computed in integer arithmetic on the bits of the double.
void cut_digits(double x, std::array<std::uint8_t, 20>& digits) {
  const std::uint64_t bits = bit_cast<std::uint64_t>(x);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t significand =
      (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int shift = 1075 - biased;  // x = significand / 2^shift, 49 <= shift <= 53
  const std::uint64_t mask = (std::uint64_t{1} << shift) - 1;
  digits[0] = static_cast<std::uint8_t>(significand >> shift);
  std::uint64_t fraction = significand & mask;
  for (int n = 1; n < kValueDigits; ++n) {
    fraction *= 10;
    digits[n] = static_cast<std::uint8_t>(fraction >> shift);
    fraction &= mask;
  }
}

// Rounds at digit min(p, 8), carrying to the left; a carry past the first
// digit makes it a 1 and adds a digit before the point.
void round_digits(DecimalDigits& result, int decimals) {
  const long p = static_cast<long>(result.integer_digits) + decimals + 1;
  if (p <= 0) return;
  const int r = static_cast<int>(std::min<long>(p, kValueDigits));
  auto& digits = result.digits;
  if (digits[r - 1] < 5) return;
  digits[r - 1] = 0;
  int n = r - 2;
  for (; n >= 0; --n) {
    if (digits[n] != 9) {
      ++digits[n];
      return;
    }
    digits[n] = 0;
  }
  digits[0] = 1;
  ++result.integer_digits;
}

// Fills a field left to right; any piece that would not fit leaves the
// writer overflowed, and the caller then shows asterisks.
class FieldFiller {
 public:
  explicit FieldFiller(std::span<char> field) : field_(field) {}

  void repeat(char c, long count) {
    if (count < 0 || static_cast<std::size_t>(count) > field_.size() - used_) {
      overflow_ = true;
      return;
    }
    std::memset(field_.data() + used_, c, static_cast<std::size_t>(count));
    used_ += static_cast<std::size_t>(count);
  }
  void put(char c) { repeat(c, 1); }
  void put(const char* text) {
    for (; *text != '\0'; ++text)
      put(*text);
  }
  void digits(const DecimalDigits& value, int first, int count) {
    for (int n = first; n < first + count; ++n) {
      put(static_cast<char>('0' + (n < 20 ? value.digits[n] : 0)));
    }
  }
  bool complete() const { return !overflow_ && used_ == field_.size(); }

 private:
  std::span<char> field_;
  std::size_t used_ = 0;
  bool overflow_ = false;
};

void fill_value(FieldFiller& out, float value, int decimals, long width) {
  const std::uint32_t bits = bit_cast<std::uint32_t>(value);
  // Negative zero is edited as zero; every other value with the sign bit
  // set, a NaN included, counts as negative.
  const bool negative = (bits >> 31) != 0 && bits != 0x80000000u;
  const long usable = negative ? width - 1 : width;
  const long d = decimals;

  if (!std::isfinite(value)) {
    out.repeat(' ', usable - 3);
    if (negative) out.put('-');
    out.put(std::isnan(value) ? "NaN" : "INF");
    return;
  }

  const DecimalDigits digits = decimal_digits(value, decimals);
  const long i = digits.integer_digits;
  const long before_point = usable - d - 1;
  if (i > 0) {
    out.repeat(' ', before_point - i);
    if (negative) out.put('-');
    out.digits(digits, 0, static_cast<int>(i));
    out.put('.');
    out.digits(digits, static_cast<int>(i), decimals);
  } else if (i + d <= 0) {
    // Every digit shown would be zero: no sign.
    if (before_point >= 1) {
      out.repeat(' ', width - d - 2);
      out.put("0.");
    } else {
      out.repeat(' ', width - d - 1);
      out.put('.');
    }
    out.repeat('0', d);
  } else {
    if (before_point < 0) {
      out.repeat(' ', -1);  // no room: overflow
      return;
    }
    if (before_point >= 1) out.repeat(' ', before_point - 1);
    if (negative) out.put('-');
    out.put(before_point >= 1 ? "0." : ".");
    out.repeat('0', -i);
    out.digits(digits, 0, static_cast<int>(d + i));
  }
}

DecimalDigits decimal_digits(float value, int decimals) {
  DecimalDigits result;
  double x = std::fabs(static_cast<double>(value));
  if (x == 0.0) return result;

  const int biased = static_cast<int>((bit_cast<std::uint64_t>(x) >> 52) & 0x7FF);
  // floor((E - 1023) * 19728 / 65536): 19728 / 65536 lies just below log10(2).
  const int k = ((biased - 1023) * 19728) >> 16;
  if (k > 0) {
    x /= power_of_ten(static_cast<std::uint64_t>(k));
  } else if (k < 0) {
    x *= power_of_ten(static_cast<std::uint64_t>(-k));
  }
  result.integer_digits = k + 1;
  if (x >= 10.0) {
    x /= 10.0;
    ++result.integer_digits;
  }
  cut_digits(x, result.digits);
  round_digits(result, decimals);
  return result;
}

void format_fixed_field(float value, int decimals, std::span<char> field) {
  FieldFiller out(field);
  if (decimals >= 0) fill_value(out, value, decimals, static_cast<long>(field.size()));
  if (!out.complete()) std::memset(field.data(), '*', field.size());
}

}  // namespace frozen

std::string field(float value, int width, int decimals) {
  std::string text(static_cast<std::size_t>(width), '?');
  format_fixed_field(value, decimals, text);
  return text;
}

std::string blanks(int n) {
  return std::string(static_cast<std::size_t>(n), ' ');
}

struct FieldCase {
  float value;
  int width;
  int decimals;
  std::string shows;
};

TEST(FixedField, ExamplesShowAsExpected) {
  const float inf = std::numeric_limits<float>::infinity();
  const FieldCase cases[] = {
      {1234567.5f, 12, 3, blanks(1) + "1234568.000"},
      {12345.6767578125f, 12, 3, blanks(3) + "12345.680"},
      {12345.673828125f, 12, 3, blanks(3) + "12345.673"},
      {36000.12109375f, 12, 3, blanks(3) + "36000.121"},
      {41234.55859375f, 12, 3, blanks(3) + "41234.560"},
      {99999992.0f, 12, 3, "99999991.000"},
      {10000000.0f, 12, 3, "10000000.000"},
      {100000000.0f, 12, 3, std::string(12, '*')},
      {-9999999.0f, 12, 3, "-9999999.000"},
      {-12345678.0f, 12, 3, std::string(12, '*')},
      {0.0004f, 12, 3, blanks(7) + "0.000"},
      {-0.0004f, 12, 3, blanks(7) + "0.000"},
      {0.0005f, 12, 3, blanks(7) + "0.001"},
      {-0.0006f, 12, 3, blanks(6) + "-0.001"},
      {0.9996f, 12, 3, blanks(7) + "1.000"},
      {-0.5f, 12, 3, blanks(6) + "-0.500"},
      {0.0f, 12, 3, blanks(7) + "0.000"},
      {-0.0f, 12, 3, blanks(7) + "0.000"},
      {123.45678f, 12, 4, blanks(4) + "123.4568"},
      {0.98765f, 8, 4, blanks(2) + "0.9876"},
      {-1.5f, 8, 4, blanks(1) + "-1.5000"},
      {1000.0f, 8, 4, std::string(8, '*')},
      {999.9f, 8, 4, "999.9000"},
      {75.0f, 8, 3, blanks(2) + "75.000"},
      {1.4123f, 12, 4, blanks(6) + "1.4123"},
      {1.4123f, 12, 3, blanks(7) + "1.412"},
      {inf, 12, 3, blanks(9) + "INF"},
      {-inf, 12, 3, blanks(8) + "-INF"},
      {bit_cast<float>(0x7FC00000u), 12, 3, blanks(9) + "NaN"},
      {bit_cast<float>(0xFFC00000u), 12, 3, blanks(8) + "-NaN"},
      {inf, 3, 1, "INF"},
      {-inf, 3, 1, "***"},
      {1e-30f, 12, 3, blanks(7) + "0.000"},
      {bit_cast<float>(1u), 12, 3, blanks(7) + "0.000"},  // smallest subnormal
      {0.05f, 5, 1, blanks(2) + "0.1"},
      {9.96f, 5, 1, " 10.0"},
      {9.96f, 4, 1, "10.0"},
      {9.96f, 3, 1, "***"},
      {0.25f, 3, 2, ".25"},  // no room for the leading zero
      {-0.25f, 4, 2, "-.25"},
      {-0.25f, 3, 2, "***"},
      {0.001f, 3, 2, ".00"},  // zero without room for "0."
  };
  for (const FieldCase& c : cases) {
    EXPECT_EQ(field(c.value, c.width, c.decimals), c.shows)
        << c.value << " in " << c.width << "/" << c.decimals;
  }
}

TEST(FixedField, NegativeValuesHaveOneIntegerDigitLess) {
  EXPECT_EQ(field(10000000.0f, 12, 3), "10000000.000");
  EXPECT_EQ(field(-9999999.0f, 12, 3), "-9999999.000");
  EXPECT_EQ(field(-10000000.0f, 12, 3), std::string(12, '*'));
}

TEST(FixedField, EightDigitRuleShowsTheEighthDigitOrZero) {
  // With 8 or more significant digits shown, digit 8 shows as it is (0 to 4)
  // or as 0 with a carry into digit 7 (5 to 9); later digits show as 0.
  EXPECT_EQ(field(1234567.25f, 12, 3), " 1234567.200");
  EXPECT_EQ(field(1234567.75f, 12, 3), " 1234568.000");
  EXPECT_EQ(field(99999.99f, 12, 3), blanks(3) + "99999.992");
}

TEST(FixedField, DigitsAreTheCutExpansionOfTheScaledDouble) {
  const DecimalDigits digits = decimal_digits(99999992.0f, 3);
  EXPECT_EQ(digits.integer_digits, 8);
  const std::uint8_t expected[8] = {9, 9, 9, 9, 9, 9, 9, 1};
  for (int n = 0; n < 8; ++n)
    EXPECT_EQ(digits.digits[n], expected[n]) << n;
  for (int n = 8; n < 20; ++n)
    EXPECT_EQ(digits.digits[n], 0) << n;

  const DecimalDigits carried = decimal_digits(0.9996f, 3);
  EXPECT_EQ(carried.integer_digits, 1);
  EXPECT_EQ(carried.digits[0], 1);
  // Digits up to the rounding digit (the 4th) are zero; later ones are never shown.
  for (int n = 1; n < 4; ++n)
    EXPECT_EQ(carried.digits[n], 0) << n;
}

// Every width from 0 to 24 and decimal count from -1 to 24, for special
// values, boundaries of rounding and of the field, and a seeded sample of
// arbitrary bit patterns: the same text as the frozen copy, and the same
// digits from decimal_digits.
TEST(FixedField, MatchesTheFrozenCopyForEveryLayout) {
  std::vector<float> values = {0.0f,
                               -0.0f,
                               std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity(),
                               bit_cast<float>(0x7FC00000u),
                               bit_cast<float>(0xFFC00000u),
                               bit_cast<float>(1u),
                               std::numeric_limits<float>::max(),
                               std::numeric_limits<float>::min(),
                               0.5f,
                               0.05f,
                               0.9996f,
                               9.96f,
                               99999.99f,
                               1234567.5f,
                               99999992.0f};
  for (int k = -40; k <= 39; ++k) {
    const auto power = static_cast<float>(std::pow(10.0, k));
    values.push_back(power);
    values.push_back(std::nextafter(power, 0.0f));
    values.push_back(std::nextafter(power, std::numeric_limits<float>::infinity()));
    values.push_back(static_cast<float>(5.0 * std::pow(10.0, k)));
  }
  std::mt19937 random(8);
  std::uniform_int_distribution<std::uint32_t> any_bits(0, 0xFFFFFFFFu);
  for (int n = 0; n < 3000; ++n)
    values.push_back(bit_cast<float>(any_bits(random)));
  const std::size_t positive = values.size();
  for (std::size_t n = 0; n < positive; ++n)
    values.push_back(-values[n]);

  int differences = 0;
  long compared = 0;
  for (const float value : values) {
    for (int decimals = -1; decimals <= 24; ++decimals) {
      for (int width = 0; width <= 24; ++width) {
        std::string expected(static_cast<std::size_t>(width), '?');
        frozen::format_fixed_field(value, decimals, expected);
        const std::string got = field(value, width, decimals);
        std::array<char, kFieldRoom> room;
        room.fill('?');
        format_fixed_field_in_room(value, decimals, static_cast<std::size_t>(width), room);
        const std::string in_room(room.data(), static_cast<std::size_t>(width));
        ++compared;
        if ((got != expected || in_room != expected) && ++differences <= 10) {
          ADD_FAILURE() << std::hexfloat << value << " in " << width << "/" << decimals << ": got '"
                        << got << "', in a room '" << in_room << "', the frozen copy '" << expected
                        << "'";
        }
      }
      if (decimals >= 0 && std::isfinite(value)) {
        const DecimalDigits got = decimal_digits(value, decimals);
        const DecimalDigits expected = frozen::decimal_digits(value, decimals);
        if ((got.digits != expected.digits || got.integer_digits != expected.integer_digits) &&
            ++differences <= 10) {
          ADD_FAILURE() << std::hexfloat << value << " with " << decimals
                        << " decimals: other digits than the frozen copy's";
        }
      }
    }
  }
  EXPECT_EQ(differences, 0);
  EXPECT_GT(compared, 4000000);
}

}  // namespace
}  // namespace gascomp
