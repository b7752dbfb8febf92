// Differential test of the fixed-point field against an independent exact
// reference over a large sample.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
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

}  // namespace
}  // namespace gascomp
