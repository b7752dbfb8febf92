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

// The exact integer steps against what they stand for, printf's correctly
// rounded %.*e and strtod: every digit count of values across the exact
// range, ties of the rounding, and decimals on, just inside and just
// outside the midpoints to a value's neighbours (the gap below a power of
// two being half the gap above).
TEST(DoubleText, ExactStepsArePrintfAndStrtod) {
  using namespace double_text_detail;
  std::mt19937_64 random(20270103);
  int differences = 0;
  std::string first;
  const auto differ = [&](double value, const std::string& what) {
    if (differences++ == 0) first = library_text(value) + ": " + what;
  };
  const auto check_value = [&](double value) {
    Exact exact;
    if (!exact_form(value, exact)) return differ(value, "not in the exact range");
    for (int p = 1; p <= 17; ++p) {
      const Digits ours = exact_rounded_digits(exact, p);
      const Digits printed = printed_digits(value, p);
      if (ours.digits != printed.digits || ours.exponent != printed.exponent) {
        differ(value, "rounded to " + std::to_string(p) + " digits");
      }
      for (const std::uint64_t step : {0, 1, -1}) {
        const Digits near{printed.digits + step, printed.exponent, p};
        if (exact_reads_back(exact, near) != reads_back_printed(near, value)) {
          differ(value, std::to_string(near.digits) + "e" + std::to_string(near.exponent));
        }
      }
    }
  };
  for (int n = 0; n < 20000; ++n)
    check_value(std::ldexp(static_cast<double>((random() >> 11) | (1ULL << 52)),
                           -1 - static_cast<int>(random() % kMaxShift)));
  for (const double value : {0.125, 0.375, 2.5, 3.5, 1.5, 0.5, 1e-4, 0.1, 1.0, 9.5, 99.5, 999.5,
                             9007199254740991.0 / 2, 1.0 / 65536, 4503599627370495.5})
    check_value(value);
  // Midpoints (2m + 1) / 2^(s + 1) and, below a power of two, (4m - 1) /
  // 2^(s + 2), written exactly as decimals, and one unit either side.
  for (int n = 0; n < 2000; ++n) {
    const int shift = 1 + static_cast<int>(random() % 3);
    const bool power = n % 4 == 0;
    const std::uint64_t significand = power ? 1ULL << 52 : (random() >> 11) | (1ULL << 52);
    const double value = std::ldexp(static_cast<double>(significand), -shift);
    Exact exact;
    if (!exact_form(value, exact)) {
      differ(value, "not in the exact range");
      continue;
    }
    std::uint64_t digits = power ? 4 * significand - 1 : 2 * significand + 1;
    const int places = shift + (power ? 2 : 1);
    for (int i = 0; i < places; ++i)
      digits *= 5;
    for (const std::uint64_t step : {0, 1, -1}) {
      const Digits near{digits + step, -places, 20};
      if (exact_reads_back(exact, near) != reads_back_printed(near, value)) {
        differ(value,
               "the midpoint " + std::to_string(near.digits) + "e-" + std::to_string(places));
      }
    }
  }
  EXPECT_EQ(differences, 0) << first;
}

}  // namespace
}  // namespace gascomp::formats
