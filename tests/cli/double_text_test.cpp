#include "formats/double_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace gascomp::formats {
namespace {

std::string library_text(double value) {
  char text[64];
  const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
  return std::string(text, end.ptr);
}

TEST(DoubleText, LaysOutAsToCharsDoes) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {400.0, "400"},
      {50000.0, "50000"},
      {0.1, "0.1"},
      {-2.5, "-2.5"},
      {7.155629581480913e-05, "7.155629581480913e-05"},
      {1e21, "1e+21"},
      {123456789012345680.0, "123456789012345680"},
      {5e-324, "5e-324"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
      {0.0, "0"},
      {-0.0, "-0"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
      {std::numeric_limits<double>::quiet_NaN(), "nan"},
      {-std::numeric_limits<double>::quiet_NaN(), "-nan"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(double_text(c.value), c.text) << c.text;
}

// The library's to_chars is the reference where the standard library has
// it; gascomp's own conversion is what every target (the browser's too)
// runs, so they must agree on random bit patterns, on numbers of few
// digits and on whole numbers near the fixed/scientific boundary.
TEST(DoubleText, AgreesWithTheLibraryOnRandomAndShortValues) {
  std::mt19937_64 random(20270102);
  int differences = 0;
  std::string first;
  const auto check = [&](double value) {
    const std::string ours = double_text(value);
    if (ours == library_text(value)) return;
    if (differences++ == 0) first = ours + " vs " + library_text(value);
  };
  for (int n = 0; n < 200000; ++n) {
    const std::uint64_t bits = random();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    if (std::isfinite(value)) check(value);
  }
  for (int e = -25; e <= 25; ++e)
    for (int k = 1; k < 400; ++k)
      check(k * std::pow(10.0, e));
  for (int n = 0; n < 100000; ++n)
    check(std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 140) - 70));
  EXPECT_EQ(differences, 0) << first;
}

}  // namespace
}  // namespace gascomp::formats
