// The fixed-point field: decimal conversion, rounding and layout.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "platform/bit_cast.h"
#include "textio/fixed_field.h"

namespace gascomp {
namespace {

std::string field(float value, int width, int decimals) {
  // The size of the text carries the width to the formatter. The '?' filling makes any column it
  // leaves unwritten show up as a mismatch.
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
  // The whole field, with its leading blanks, or asterisks when the value does not fit.
  std::string shows;
};

// The cases pair values on either side of a rule. In 12/3, 12345.6767578125 has the first eight
// digits 12345676; the last is 5 or more, so it becomes 0 and carries, giving 12345.680.
// 12345.673828125 ends in 3 and stays 12345.673. A value whose shown digits are all zero loses its
// sign, as -0.0004 does, while -0.0006 rounds to -0.001 and keeps it. The zero before the point is
// dropped when only that makes the field fit: -0.25 in 4/2 is "-.25", and in 3/2 it is asterisks.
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

// The sign takes a column: 10000000.000 fills all 12, so -10000000.000 would need 13.
TEST(FixedField, NegativeValuesHaveOneIntegerDigitLess) {
  EXPECT_EQ(field(10000000.0f, 12, 3), "10000000.000");
  EXPECT_EQ(field(-9999999.0f, 12, 3), "-9999999.000");
  EXPECT_EQ(field(-10000000.0f, 12, 3), std::string(12, '*'));
}

TEST(FixedField, EightDigitRuleShowsTheEighthDigitOrZero) {
  // With 8 or more significant digits shown, digit 8 shows as it is (0 to 4)
  // or as 0 with a carry into digit 7 (5 to 9); later digits show as 0.
  EXPECT_EQ(field(1234567.25f, 12, 3), " 1234567.200");
  // The first eight digits are 12345677; the 7 becomes 0 and carries into the digit before it,
  // giving 1234568.0.
  EXPECT_EQ(field(1234567.75f, 12, 3), " 1234568.000");
  EXPECT_EQ(field(99999.99f, 12, 3), blanks(3) + "99999.992");
}

// Checks the digits before layout. Scaling 99999992 to one integer digit gives a double just under
// 9.9999992, and cutting it after eight digits leaves a final 1 where the decimal value has 2.
TEST(FixedField, DigitsAreTheCutExpansionOfTheScaledDouble) {
  const DecimalDigits digits = decimal_digits(99999992.0f, 3);
  EXPECT_EQ(digits.integer_digits, 8);
  const std::uint8_t expected[8] = {9, 9, 9, 9, 9, 9, 9, 1};
  for (int n = 0; n < 8; ++n)
    EXPECT_EQ(digits.digits[n], expected[n]) << n;
  for (int n = 8; n < 20; ++n)
    EXPECT_EQ(digits.digits[n], 0) << n;

  // The digits 9996 round to 1000 with the carry running past the first digit, so the number of
  // integer digits goes from 0 to 1.
  const DecimalDigits carried = decimal_digits(0.9996f, 3);
  EXPECT_EQ(carried.integer_digits, 1);
  EXPECT_EQ(carried.digits[0], 1);
  // Digits up to the rounding digit (the 4th) are zero; later ones are never shown.
  for (int n = 1; n < 4; ++n)
    EXPECT_EQ(carried.digits[n], 0) << n;
}

}  // namespace
}  // namespace gascomp
