// The table's numbers against the C++ library's own conversions: put_float
// writes what std::to_chars writes, and parse_float and the sweep's numbers
// read what std::from_chars reads, to the bit.
//
// The whole float range is checked by hand, once, with
//   cli_tests --gtest_also_run_disabled_tests --gtest_filter='*EveryFloat*'
// (about four minutes on 15 cores).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "commands/case_quantities.h"
#include "commands/sweep_grid.h"
#include "formats/number_text.h"
#include "tests/support/float_bits.h"

namespace gascomp::formats {
namespace {

using commands::Vary;

using testing::bits_of;
using testing::describe;

std::string put_text(float value) {
  char text[kMaxFloatText];
  return {text, put_float(text, value)};
}

std::string to_chars_text(float value) {
  char text[64];
  return {text, std::to_chars(text, text + sizeof text, value).ptr};
}

float from_bits(std::uint32_t bits) {
  return bit_cast<float>(bits);
}

// Collects the first few disagreements of a long run.
struct Mismatches {
  std::size_t count = 0;
  std::string shown;
  void add(const std::string& what) {
    if (++count <= 10) shown += what + "\n";
  }
};

// Every finite value as to_chars writes it, and read back to its bits.
void check_values(const std::vector<float>& values, Mismatches& found) {
  for (const float value : values) {
    if (!std::isfinite(value)) continue;
    const std::string text = put_text(value);
    const std::string expected = to_chars_text(value);
    if (text != expected) found.add(describe(value) + ": " + text + ", to_chars " + expected);
    const std::optional<float> back = parse_float(text);
    if (!back || bits_of(*back) != bits_of(value))
      found.add(describe(value) + ": " + text + " reads back otherwise");
  }
}

std::vector<float> with_neighbours(float value, int steps) {
  std::vector<float> values;
  const std::uint32_t bits = bits_of(std::fabs(value));
  for (int n = -steps; n <= steps; ++n) {
    const std::int64_t neighbour = static_cast<std::int64_t>(bits) + n;
    if (neighbour < 0 || neighbour > 0x7f7fffff) continue;
    const float magnitude = from_bits(static_cast<std::uint32_t>(neighbour));
    values.push_back(magnitude);
    values.push_back(-magnitude);
  }
  return values;
}

std::vector<float> random_patterns() {
  std::mt19937 random(20240615);
  std::vector<float> values;
  for (int n = 0; n < 2'000'000; ++n)
    values.push_back(from_bits(static_cast<std::uint32_t>(random())));
  return values;
}

std::vector<float> powers_of_two() {
  std::vector<float> values;
  for (int exponent = -149; exponent <= 127; ++exponent) {
    for (const float value : with_neighbours(std::ldexp(1.0f, exponent), 2))
      values.push_back(value);
  }
  return values;
}

// Where the shorter form changes between fixed and scientific and where
// the number of digits changes: d x 10^k for leading digits d of every
// length and every decimal exponent k a float has, with the floats around.
std::vector<float> around_powers_of_ten() {
  const char* const leading[] = {"1",      "9",      "12",       "99",        "125",
                                 "999",    "1234",   "9999",     "12345",     "99999",
                                 "123456", "999999", "1234567",  "9999999",   "12345678",
                                 "5",      "25",     "99999999", "123456789", "999999999"};
  std::vector<float> values;
  for (int k = -54; k <= 38; ++k) {
    for (const char* digits : leading) {
      const float nearest =
          std::strtof((std::string(digits) + "e" + std::to_string(k)).c_str(), nullptr);
      if (nearest == 0 || !std::isfinite(nearest)) continue;
      for (const float value : with_neighbours(nearest, 3))
        values.push_back(value);
    }
  }
  return values;
}

std::vector<float> subnormals() {
  std::mt19937 random(7);
  std::vector<float> values;
  for (std::uint32_t bits = 1; bits <= 0x10000; ++bits)
    values.push_back(from_bits(bits));
  for (std::uint32_t bits = 0x7f0000; bits <= 0x800100; ++bits)
    values.push_back(from_bits(bits));
  for (int n = 0; n < 200'000; ++n)
    values.push_back(from_bits(static_cast<std::uint32_t>(random()) & 0x807fffff));
  return values;
}

// The ends of the range, whole numbers past 2^24 (written exactly in the
// fixed form), and values exactly between two shortest candidates.
std::vector<float> edges() {
  std::vector<float> values = {0.0f,        -0.0f,         2097152.25f,
                               2097152.75f, 1073741824.0f, 17179869184.0f};
  for (const float value :
       {FLT_MAX, FLT_MIN, FLT_TRUE_MIN, 16777216.0f, 1e-5f, 1e-4f, 1e13f, 1e14f}) {
    for (const float near : with_neighbours(value, 40))
      values.push_back(near);
  }
  for (std::uint32_t whole = 16777216; whole < 16777216 + 4096; whole += 2)
    values.push_back(static_cast<float>(whole));
  return values;
}

TEST(NumberText, PutFloatWritesWhatToCharsWritesAndReadsBack) {
  struct Group {
    const char* name;
    std::vector<float> (*values)();
  };
  for (const Group& group :
       {Group{"seeded random bit patterns", random_patterns}, Group{"powers of two", powers_of_two},
        Group{"around powers of ten", around_powers_of_ten}, Group{"subnormals", subnormals},
        Group{"edges", edges}}) {
    Mismatches found;
    check_values(group.values(), found);
    EXPECT_EQ(found.count, 0u) << group.name << ":\n" << found.shown;
  }
}

// What from_chars makes of the whole text, finite or nothing.
template <typename Real>
std::optional<Real> from_chars_value(const std::string& text) {
  Real value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

template <typename Real>
bool same(std::optional<Real> a, std::optional<Real> b) {
  if (!a || !b) return !a && !b;
  return bit_cast<std::conditional_t<sizeof(Real) == 4, std::uint32_t, std::uint64_t>>(*a) ==
         bit_cast<std::conditional_t<sizeof(Real) == 4, std::uint32_t, std::uint64_t>>(*b);
}

// The exact decimal of a long double (exact for the halfway points at the
// ends of float and double), with a point and no trailing zeros.
std::string exact(long double value) {
  char text[1300];
  std::snprintf(text, sizeof text, "%.1200Lf", value);
  std::string digits = text;
  digits.erase(digits.find_last_not_of('0') + 1);
  return digits;
}

std::vector<std::string> decimal_texts() {
  // Signs, points and exponents, as from_chars takes or refuses them.
  const char* const kForms[] = {
      "",      "-",   ".",   "-.",   "+",    "1",      "-1",    "+1",    "--1",
      "-+1",   "+-1", "++1", "1.",   ".5",   "-.5",    "+.5",   "1.5",   "1..5",
      "1.5.",  "1e5", "1E5", "1e+5", "1e-5", "1e",     "1e+",   "1e-",   "1e5.",
      "1e5e5", "e5",  ".e5", "1.e5", "1.E5", "-1.e-5", "1e+-5", "00001", "-000.000"};
  // What is not a decimal number here, though other readers take it.
  const char* const kOthers[] = {"0x10",     "0X1p3", "1p3",   "inf",    "-inf",    "INF",
                                 "infinity", "nan",   "NaN",   "nan(1)", " 1",      "1 ",
                                 "1,5",      "1_0",   "2.5D4", "2.5-1",  "\xd9\xa1"};
  // At and past the ends of both ranges.
  const char* const kRanges[] = {"1e39",    "3.4e38", "3.5e38", "1e-45",  "7e-46",
                                 "7.1e-46", "1e-50",  "1e-40",  "1e308",  "1.8e308",
                                 "1e309",   "4e-320", "2e-324", "3e-324", "1e-400"};
  std::vector<std::string> texts;
  for (const auto& list :
       {std::span<const char* const>(kForms), std::span<const char* const>(kOthers),
        std::span<const char* const>(kRanges)}) {
    texts.insert(texts.end(), list.begin(), list.end());
  }
  // Exponents of many digits, and long mantissas whose digits and exponent cancel.
  for (const char* huge : {"0e999999999999999999", "1e999999999999999999", "1e-999999999999999999"})
    texts.push_back(huge);
  texts.push_back("0." + std::string(300, '0') + "1e300");
  texts.push_back("1" + std::string(400, '0') + "e-400");
  texts.push_back("0." + std::string(60, '0') + "1234567890123456789012345678901234567890e70");
  // Exactly halfway to infinity and to zero, and a digit either side.
  const long double float_overflow = std::ldexp(1.0L, 128) - std::ldexp(1.0L, 103);
  const long double double_overflow = std::ldexp(1.0L, 1024) - std::ldexp(1.0L, 970);
  for (const long double halfway : {float_overflow, double_overflow, std::ldexp(1.0L, -150),
                                    std::ldexp(1.0L, -1075), std::ldexp(1.0L, -149) * 1.5L}) {
    const std::string at = exact(halfway);
    for (const char* tail : {"", "1", "0000000000000000000001"})
      texts.push_back(at + tail);
    std::string below = at;
    const std::size_t last_digit = below.find_last_of("123456789");
    below[last_digit] = static_cast<char>(below[last_digit] - 1);
    texts.push_back(below + "9999");
  }
  // Numbers of every shape: mantissas of 1 to 40 digits, a point anywhere
  // or none, exponents across both ranges and past them.
  std::mt19937 random(99);
  const auto pick = [&random](int count) {
    return static_cast<int>(random() % static_cast<unsigned>(count));
  };
  for (int n = 0; n < 100'000; ++n) {
    std::string text = pick(2) ? "-" : "";
    const int digits = 1 + pick(n % 4 == 0 ? 40 : 10);
    const int point = pick(digits + 2) - 1;
    for (int d = 0; d < digits; ++d) {
      if (d == point) text += '.';
      text += static_cast<char>('0' + pick(10));
    }
    if (pick(4) != 0) {
      text += "eE"[pick(2)];
      const int sign = pick(3);
      if (sign > 0) text += sign == 1 ? '+' : '-';
      text += std::to_string(pick(n % 2 == 0 ? 90 : 700));
    }
    texts.push_back(text);
  }
  // And texts of the same characters thrown together, nearly all invalid.
  const std::string alphabet = "0123456789.eE-+";
  for (int n = 0; n < 100'000; ++n) {
    std::string text;
    for (int length = 1 + pick(8); length > 0; --length)
      text += alphabet[static_cast<std::size_t>(pick(static_cast<int>(alphabet.size())))];
    texts.push_back(text);
  }
  return texts;
}

TEST(NumberText, DecimalsReadAsFromCharsReadsThem) {
  Mismatches found;
  std::size_t accepted = 0;
  for (const std::string& text : decimal_texts()) {
    const auto as_float = from_chars_value<float>(text);
    const auto as_double = from_chars_value<double>(text);
    accepted += as_double ? 1 : 0;
    if (!same(number_text::parse_decimal<float>(text), as_float))
      found.add("float \"" + text + "\"");
    if (!same(number_text::parse_decimal<double>(text), as_double))
      found.add("double \"" + text + "\"");
    // parse_float takes only what put_float writes: a digit first, or
    // the report's words for infinities and NaNs (put_float's own test).
    const bool digit_first =
        !text.empty() && text[text[0] == '-' ? 1 : 0] >= '0' && text[text[0] == '-' ? 1 : 0] <= '9';
    const bool word = text == "INF" || text == "-INF" || text == "NaN" || text == "-NaN";
    if (!word && !same(parse_float(text), digit_first ? as_float : std::nullopt))
      found.add("parse_float \"" + text + "\"");
    // A sweep's START, STOP and STEP: one plus sign may stand first.
    const std::string unsigned_text = text.starts_with('+') ? text.substr(1) : text;
    const std::optional<double> number = from_chars_value<double>(unsigned_text);
    const auto parsed =
        commands::parse_vary("P2=" + text + ":" + text + ":1", commands::case_inputs());
    const Vary* vary = std::get_if<Vary>(&parsed);
    if (number.has_value() != (vary != nullptr) ||
        (vary != nullptr && !same(std::optional(vary->start), number)))
      found.add("sweep START \"" + text + "\"");
  }
  EXPECT_EQ(found.count, 0u) << found.shown;
  EXPECT_GT(accepted, 50'000u) << "too few valid numbers to compare";
}

TEST(NumberTextExhaustive, DISABLED_EveryFloatAsToCharsAndBack) {
  constexpr std::uint64_t kChunk = 1u << 20;
  std::atomic<std::uint64_t> next{0};
  std::mutex lock;
  Mismatches found;
  const auto work = [&] {
    for (std::uint64_t start; (start = next.fetch_add(kChunk)) < (std::uint64_t{1} << 32);) {
      std::vector<float> values;
      for (std::uint64_t bits = start; bits < start + kChunk; ++bits)
        values.push_back(from_bits(static_cast<std::uint32_t>(bits)));
      Mismatches here;
      check_values(values, here);
      if (here.count == 0) continue;
      const std::lock_guard<std::mutex> hold(lock);
      found.count += here.count;
      found.shown += here.shown;
    }
  };
  const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::thread> workers;
  for (unsigned n = 0; n < threads; ++n)
    workers.emplace_back(work);
  for (std::thread& worker : workers)
    worker.join();
  EXPECT_EQ(found.count, 0u) << found.shown;
}

}  // namespace
}  // namespace gascomp::formats
