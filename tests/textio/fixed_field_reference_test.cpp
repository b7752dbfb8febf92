// Differential tests of the fixed-point field against an independent exact
// reference: a large sample in the reports' sizes and more, and every
// layout up to 24 characters for values at the edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/bit_cast.h"
#include "tests/support/fixed_field_reference.h"
#include "textio/fixed_field.h"

namespace gascomp {
namespace {

using testing::reference_field;
using testing::scale;
using testing::Scaled;

std::string field(float value, int width, int decimals) {
  std::string text(static_cast<std::size_t>(width), '?');
  format_fixed_field(value, decimals, text);
  return text;
}

struct Size {
  int width;
  int decimals;
};
constexpr Size kSizes[] = {{12, 3}, {12, 4}, {8, 3}, {8, 4}, {20, 6}, {5, 1}, {4, 2}, {3, 1}};

class Sample {
 public:
  void add(float value) {
    values.push_back(value);
    values.push_back(-value);
    for (int step = 1; step <= 2; ++step) {
      const std::uint32_t bits = bit_cast<std::uint32_t>(value);
      values.push_back(bit_cast<float>(bits + static_cast<std::uint32_t>(step)));
      values.push_back(bit_cast<float>(bits - static_cast<std::uint32_t>(step)));
    }
  }
  std::vector<float> values;
};

Sample make_sample() {
  Sample sample;
  std::mt19937_64 random(12345);
  // Every binade, at random bit patterns.
  std::uniform_int_distribution<std::uint32_t> any_bits(0, 0xFFFFFFFFu);
  for (int n = 0; n < 20000; ++n)
    sample.add(bit_cast<float>(any_bits(random) & 0x7FFFFFFFu));
  // The magnitudes reports show, log-uniform.
  std::uniform_real_distribution<double> decade(-6.0, 9.0);
  for (int n = 0; n < 40000; ++n)
    sample.add(static_cast<float>(std::pow(10.0, decade(random))));
  // Halfway points of 3 and 4 decimals and of the 8th significant digit.
  std::uniform_int_distribution<std::int64_t> whole(0, 99999999);
  for (int n = 0; n < 20000; ++n) {
    const double half = static_cast<double>(whole(random)) + 0.5;
    sample.add(static_cast<float>(half / 1000.0));
    sample.add(static_cast<float>(half / 10000.0));
    sample.add(static_cast<float>(half));
    sample.add(static_cast<float>(half / 10.0));
  }
  // Powers of ten, where the number of integer digits changes.
  for (int k = -12; k <= 12; ++k)
    sample.add(static_cast<float>(std::pow(10.0, k)));
  return sample;
}

TEST(FixedFieldReference, AgreesOnALargeSample) {
  const Sample sample = make_sample();
  int mismatches = 0;
  for (const float value : sample.values) {
    // The digits of the scaled value do not depend on the field size.
    const Scaled scaled = testing::scaled_value(value);
    for (const Size size : kSizes) {
      const std::string expected = reference_field(value, scaled, size.width, size.decimals);
      const std::string got = field(value, size.width, size.decimals);
      if (got != expected && ++mismatches <= 10) {
        ADD_FAILURE() << std::hexfloat << value << " (" << std::defaultfloat << value << ") in "
                      << size.width << "/" << size.decimals << ": got '" << got << "', expected '"
                      << expected << "'";
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
  EXPECT_GT(sample.values.size(), 500000u);
}

// Every width from 0 to 24 and decimal count from -1 to 24, for special
// values, boundaries of rounding and of the field, and a seeded sample of
// arbitrary bit patterns: the same text as the reference from
// format_fixed_field and from format_fixed_field_in_room, and from
// decimal_digits the same number of integer digits and the same digits up
// to the rounding digit (those a field can show).
TEST(FixedFieldReference, AgreesForEveryLayout) {
  const float inf = std::numeric_limits<float>::infinity();
  std::vector<float> values = {0.0f,
                               inf,
                               bit_cast<float>(0x7FC00000u),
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
    values.push_back(std::nextafter(power, inf));
    values.push_back(static_cast<float>(5.0 * std::pow(10.0, k)));
  }
  std::mt19937 random(8);
  std::uniform_int_distribution<std::uint32_t> any_bits(0, 0xFFFFFFFFu);
  for (int n = 0; n < 3000; ++n)
    values.push_back(bit_cast<float>(any_bits(random)));
  const std::size_t positive = values.size();
  for (std::size_t n = 0; n < positive; ++n)
    values.push_back(-values[n]);

  int mismatches = 0;
  long compared = 0;
  for (const float value : values) {
    const Scaled scaled = testing::scaled_value(value);
    for (int decimals = -1; decimals <= 24; ++decimals) {
      for (int width = 0; width <= 24; ++width) {
        const std::string expected = reference_field(value, scaled, width, decimals);
        const std::string got = field(value, width, decimals);
        std::array<char, kFieldRoom> room;
        room.fill('?');
        format_fixed_field_in_room(value, decimals, static_cast<std::size_t>(width), room);
        const std::string in_room(room.data(), static_cast<std::size_t>(width));
        ++compared;
        if ((got != expected || in_room != expected) && ++mismatches <= 10) {
          ADD_FAILURE() << std::hexfloat << value << " in " << width << "/" << decimals << ": got '"
                        << got << "', in a room '" << in_room << "', expected '" << expected << "'";
        }
      }
      if (decimals < 0 || !std::isfinite(value)) continue;
      const DecimalDigits got = decimal_digits(value, decimals);
      const testing::Rounded expected = testing::reference_rounding(scaled, decimals);
      const int shown =
          std::clamp(expected.integer_digits + decimals, 0, static_cast<int>(got.digits.size()));
      bool same = got.integer_digits == expected.integer_digits;
      for (int n = 0; n < shown; ++n)
        same = same && got.digits[static_cast<std::size_t>(n)] == expected.digits[n] - '0';
      if (!same && ++mismatches <= 10) {
        ADD_FAILURE() << std::hexfloat << value << " with " << decimals
                      << " decimals: other digits than the reference's";
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
  EXPECT_GT(compared, 4000000);
}

}  // namespace
}  // namespace gascomp
