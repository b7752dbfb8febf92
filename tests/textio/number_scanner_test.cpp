// Single free-form values: the number check and the conversion.
#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>
#include <string>

#include "tests/support/float_bits.h"
#include "tests/support/read_status_printer.h"
#include "textio/number_scanner.h"
#include "textio/value_list_reader.h"

namespace gascomp {
namespace {

using testing::bits_of;
using testing::describe;

constexpr float kUntouched = -777.0f;

struct OneValue {
  ReadStatus status;
  float value;
};

OneValue read_one(const std::string& text) {
  ValueListReader reader(text);
  float item = kUntouched;
  const ReadStatus status = reader.read_values({item});
  return {status, item};
}

// The text with a carriage return after its first character. The reader
// drops it, so the value is the same, but the fast path, which takes only
// a value whose bytes run unbroken to a separator, leaves the value to the
// character path (a one-character text stays on the fast path).
std::string broken_by_a_return(const std::string& text) {
  return text.size() < 2 ? text : text.substr(0, 1) + "\r" + text.substr(1);
}

OneValue read_one_by_characters(const std::string& text) {
  return read_one(broken_by_a_return(text));
}

constexpr std::uint32_t kPlusInf = 0x7F800000u;
constexpr std::uint32_t kMinusInf = 0xFF800000u;
constexpr std::uint32_t kPlusNaN = 0x7FFFFFFFu;
constexpr std::uint32_t kMinusNaN = 0xFFFFFFFFu;

struct ValueCase {
  const char* text;
  std::uint32_t bits;
};

TEST(NumberConversion, ValidTextsGiveTheirValues) {
  const ValueCase cases[] = {
      {"2.5D2", bits_of(250.0f)},
      {"2.5d2", bits_of(250.0f)},
      {"2.5E2", bits_of(250.0f)},
      {"2.5e+2", bits_of(250.0f)},
      {"2.5Q2", bits_of(250.0f)},
      {"2.5q2", bits_of(250.0f)},
      {"2.5-1", bits_of(0.25f)},
      {"1.5-3", bits_of(0.0015f)},
      {"100", bits_of(100.0f)},
      {".5", bits_of(0.5f)},
      {"5.", bits_of(5.0f)},
      {".", bits_of(0.0f)},
      {"+", bits_of(0.0f)},
      {"E5", bits_of(0.0f)},
      {"-", bits_of(-0.0f)},
      {"1E39", kPlusInf},
      {"-1E39", kMinusInf},
      {"INF", kPlusInf},
      {"Infinity", kPlusInf},
      {"inlet", kPlusInf},
      {"I", kPlusInf},
      {"-INF", kMinusInf},
      {"+inf", kPlusInf},
      {"NaN", kPlusNaN},
      {"none", kPlusNaN},
      {"N", kPlusNaN},
      {"-nan", kMinusNaN},
      {"n0t a number", kPlusNaN},
      {"0.1", 0x3DCCCCCDu},
      {"12345.677", bits_of(12345.6767578125f)},
      {"36000.123", bits_of(36000.12109375f)},
      {"-0.5", bits_of(-0.5f)},
      {"1.5E", bits_of(1.5f)},
      {"1E+", bits_of(1.0f)},
      {"1E-", bits_of(1.0f)},
      {"1+", bits_of(1.0f)},
      {"+-5", bits_of(0.0f)},
      {"--1", bits_of(-0.0f)},
      // Digits after a sign that follows the exponent digits are ignored.
      {"1E5+3", bits_of(1e5f)},
      {"1E5-3", bits_of(1e5f)},
      {"1E5-", bits_of(1e5f)},
      {"2.5D2-34", bits_of(250.0f)},
      {"0001.2500", bits_of(1.25f)},
      {"1.4E-45", 0x00000001u},
      {"1E-46", bits_of(0.0f)},
      {"-1E-46", bits_of(-0.0f)},
      {"3.4028235E38", 0x7F7FFFFFu},
      {"3.4028236E38", kPlusInf},
      {"1E-400", bits_of(0.0f)},
      {"-1E-400", bits_of(-0.0f)},
      {"1E400", kPlusInf},
      // Exponents beyond the 32-bit range: infinity or zero by their sign.
      {"1E99999999999", kPlusInf},
      {"-1E99999999999", kMinusInf},
      {"1E-99999999999", bits_of(0.0f)},
      {"-1E-99999999999", bits_of(-0.0f)},
      // A zero mantissa is zero whatever the exponent.
      {"0E400", bits_of(0.0f)},
      {"0E99999999999", bits_of(0.0f)},
      {"-0E400", bits_of(-0.0f)},
  };
  for (const ValueCase& c : cases) {
    const OneValue got = read_one(c.text);
    EXPECT_EQ(got.status, ReadStatus::ok) << c.text;
    EXPECT_EQ(bits_of(got.value), c.bits) << c.text << " gave " << describe(got.value);
    const OneValue by_characters = read_one_by_characters(c.text);
    EXPECT_EQ(by_characters.status, ReadStatus::ok) << c.text;
    EXPECT_EQ(bits_of(by_characters.value), c.bits) << c.text << " by characters";
  }
}

TEST(NumberConversion, InvalidTextsAreBadValues) {
  const char* cases[] = {"abc", "1.5x", "1..5", "1.5.2", "1E5.5", "1E+-3", "0x10", "'abc'", "*5",
                         "1E5E2", "1-5-2", "1-E5", "1.2.", "(1.0)", "\"1\"", "1;", "1\x01",
                         "+1.0.0", "--1-", "i*5", "-3*1", "1.5*2",  // a repeat count is digits only
                         "2*3*5", "1*1*1",                          // and a value has at most one
                         // After a sign that follows the exponent digits, only digits may stand.
                         "1E5-3x", "1E5-3.5", "1E5-3-3", "2.5D2-E", "5E05+abc", "+3d2-I", "1E5-3E2",
                         "1E5+.", "1E-5-3"};
  for (const char* text : cases) {
    const OneValue got = read_one(text);
    EXPECT_EQ(got.status, ReadStatus::bad_value) << text;
    EXPECT_EQ(got.value, kUntouched) << text;
    const OneValue by_characters = read_one_by_characters(text);
    EXPECT_EQ(by_characters.status, ReadStatus::bad_value) << text << " by characters";
    EXPECT_EQ(by_characters.value, kUntouched) << text << " by characters";
  }
}

TEST(NumberConversion, LongMantissasKeepTheirScale) {
  // 331 integer digits: 20 are taken, the rest raise the exponent.
  EXPECT_EQ(read_one("1" + std::string(330, '0') + "E-330").value, 1.0f);
  // Fraction zeros count only once a nonzero digit follows them.
  EXPECT_EQ(read_one("0." + std::string(330, '0') + "1E330").value, 0.1f);
  EXPECT_EQ(read_one("2.5" + std::string(500, '0')).value, 2.5f);
  // Digits beyond what 64 bits hold are dropped, not rounded in.
  EXPECT_EQ(read_one("1234567890123456789012345").value, 1.23456789e24f);
  EXPECT_EQ(read_one("0.99999999999999999999999999").value, 1.0f);
  EXPECT_EQ(read_one("18446744073709551615").value, 18446744073709551615.0f);
  EXPECT_EQ(read_one("18446744073709551616").value, 18446744073709551616.0f);
}

TEST(NumberConversion, HugeDigitRunsAreHandled) {
  EXPECT_EQ(bits_of(read_one("1E" + std::string(100, '9')).value), kPlusInf);
  EXPECT_EQ(read_one("1E-" + std::string(100, '9')).value, 0.0f);
  EXPECT_EQ(read_one(std::string(100000, '0') + "7").value, 7.0f);
  EXPECT_EQ(bits_of(read_one(std::string(100000, '9')).value), kPlusInf);
  EXPECT_EQ(read_one("." + std::string(100000, '0') + "1").value, 0.0f);
}

// Numbers of up to 15 significant digits with small exponents have an
// exact mantissa and an exact power of ten, so one rounding in double and
// one to single must agree with a correctly rounded conversion.
TEST(NumberConversion, AgreesWithStrtofOnOrdinaryNumbers) {
  std::mt19937_64 random(20261221);
  std::uniform_int_distribution<std::uint64_t> mantissa(0, 999999999999999ull);
  std::uniform_int_distribution<int> digits_kept(1, 15);
  std::uniform_int_distribution<int> exponent(-22, 22);
  std::uniform_int_distribution<int> point_shift(0, 8);
  int mismatches = 0;
  for (int n = 0; n < 200000; ++n) {
    const std::string digits =
        std::to_string(mantissa(random)).substr(0, static_cast<std::size_t>(digits_kept(random)));
    const int point = static_cast<int>(digits.size()) -
                      std::min<int>(point_shift(random), static_cast<int>(digits.size()));
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*s.%sE%d", point, digits.c_str(),
                  digits.c_str() + point, exponent(random));
    const std::string text = buffer;
    const float expected = std::strtof(text.c_str(), nullptr);
    const OneValue got = read_one(text);
    if (got.status != ReadStatus::ok || bits_of(got.value) != bits_of(expected)) {
      if (++mismatches < 10) ADD_FAILURE() << text << ": " << describe(got.value);
    }
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace gascomp

namespace gascomp {
namespace {

// The reader must agree with the scanner fed the text alone, on every
// text, whichever path takes the value; and the scanner given the text as
// one run must agree with it given one character at a time.
TEST(NumberConversion, ReaderAgreesWithTheScannerOnEveryText) {
  std::mt19937_64 random(99);
  const std::string alphabet = "0123456789000000.+-EeDdQqIN*x:\x8A\xFF";
  std::uniform_int_distribution<std::size_t> letter(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> length(1, 30);
  std::uniform_int_distribution<int> digit_count(0, 24);
  std::uniform_int_distribution<int> digit(0, 9);
  std::uniform_int_distribution<int> coin(0, 3);
  int valid = 0;
  for (int n = 0; n < 300000; ++n) {
    std::string text;
    if (n % 2 == 0) {
      for (int k = length(random); k > 0; --k)
        text += alphabet[letter(random)];
    } else {  // number-shaped: sign, digits, point, digits, exponent
      if (coin(random) == 0) text += coin(random) < 2 ? "-" : "+";
      for (int k = digit_count(random); k > 0; --k)
        text += static_cast<char>('0' + digit(random));
      if (coin(random) != 0) text += ".";
      for (int k = digit_count(random); k > 0; --k)
        text += static_cast<char>('0' + digit(random));
      if (coin(random) == 0) {
        text += "EeDdQq"[coin(random)];
        if (coin(random) < 2) text += coin(random) < 2 ? "-" : "+";
        for (int k = digit_count(random) / 2; k > 0; --k)
          text += static_cast<char>('0' + digit(random));
      }
      if (text.empty()) text = "0";
    }
    if (text.find('*') != std::string::npos) continue;
    NumberScanner scanner;
    for (const char c : text)
      scanner.add(static_cast<unsigned char>(c));
    if (scanner.valid()) ++valid;
    // The same text as one run of bytes, with room after it for any
    // look-ahead, stops at the separator and ends in the same state.
    const std::string padded = text + ",         ";
    const auto* bytes = reinterpret_cast<const unsigned char*>(padded.data());
    NumberScanner run;
    ASSERT_EQ(run.add(bytes, bytes + padded.size()), bytes + text.size()) << text;
    ASSERT_EQ(run.valid(), scanner.valid()) << text;
    if (scanner.valid()) {
      ASSERT_EQ(bits_of(run.value()), bits_of(scanner.value())) << text;
    }
    std::uint64_t by_characters = 0;
    std::uint64_t by_run = 0;
    ASSERT_EQ(run.repeat_count(by_run), scanner.repeat_count(by_characters)) << text;
    ASSERT_EQ(by_run, by_characters) << text;
    const ReadStatus expected = scanner.valid() ? ReadStatus::ok : ReadStatus::bad_value;
    for (const std::string& record : {text + ",\n", broken_by_a_return(text) + ",\n"}) {
      const OneValue read = read_one(record);
      ASSERT_EQ(read.status, expected) << ::testing::PrintToString(record);
      if (scanner.valid()) {
        ASSERT_EQ(bits_of(read.value), bits_of(scanner.value()))
            << ::testing::PrintToString(record);
      }
    }
  }
  EXPECT_GT(valid, 100000);
}

// Number-shaped texts of every length, each followed by a character that
// ends it or joins it, read on the fast path and on the character path:
// the same status, the same items and the same diagnostic.
TEST(NumberConversion, BothPathsReadTheSameFollowedByAnything) {
  std::mt19937_64 random(17);
  std::uniform_int_distribution<int> digit_count(0, 10);
  std::uniform_int_distribution<int> digit(0, 9);
  std::uniform_int_distribution<int> coin(0, 3);
  // Beside the separators: bytes that join the text, and bytes just past
  // the digits' range and with the top bit set, which the short form's
  // byte marks must tell from digits.
  const std::string followers[] = {",",    " ",    "\n",   "/",    "\r\n", "\r",  "x",
                                   "E",    "-",    ".",    "5",    "\t",   ":",   "*",
                                   "\x01", "\x8A", "\xAE", "\xFF", "\x80", "\xC0"};
  std::uniform_int_distribution<std::size_t> follower(0, std::size(followers) - 1);
  struct Outcome {
    ReadStatus status;
    std::array<std::uint32_t, 3> bits;
    std::uint64_t column;
    std::string text;
  };
  const auto read_three = [](const std::string& data) {
    ValueListReader reader(data);
    std::array<float, 3> items = {kUntouched, kUntouched, kUntouched};
    const ReadStatus status = reader.read_values({items[0], items[1], items[2]});
    return Outcome{status,
                   {bits_of(items[0]), bits_of(items[1]), bits_of(items[2])},
                   reader.diagnostic().column,
                   reader.diagnostic().text};
  };
  int read_ok = 0;
  for (int n = 0; n < 200000; ++n) {
    std::string text;
    if (coin(random) == 0) text += coin(random) < 2 ? "-" : "+";
    for (int k = digit_count(random); k > 0; --k)
      text += static_cast<char>('0' + (coin(random) == 0 ? 0 : digit(random)));
    if (coin(random) != 0) text += ".";
    for (int k = digit_count(random); k > 0; --k)
      text += static_cast<char>('0' + (coin(random) == 0 ? 0 : digit(random)));
    if (coin(random) == 0) {
      text += "EeDdQq"[coin(random)];
      if (coin(random) < 2) text += coin(random) < 2 ? "-" : "+";
      for (int k = digit_count(random) / 2; k > 0; --k)
        text += static_cast<char>('0' + digit(random));
    }
    if (text.empty()) continue;
    const std::string rest = followers[follower(random)] + "      , 1.5 2.25\n";
    const Outcome fast = read_three(text + rest);
    const Outcome slow = read_three(broken_by_a_return(text) + rest);
    const std::string where = ::testing::PrintToString(text + rest);
    ASSERT_EQ(fast.status, slow.status) << where;
    ASSERT_EQ(fast.bits, slow.bits) << where;
    ASSERT_EQ(fast.column, slow.column) << where;
    // The diagnostic text is the value as written, carriage return aside.
    ASSERT_EQ(fast.text, slow.text) << where;
    if (fast.status == ReadStatus::ok) ++read_ok;
  }
  EXPECT_GT(read_ok, 50000);
}

// The repeat count a scanner sees in a text of digits alone.
TEST(NumberConversion, RepeatCountIsDigitsAlone) {
  constexpr std::uint64_t kHeld = std::numeric_limits<std::uint64_t>::max();
  struct CountCase {
    const char* text;
    bool count;
    std::uint64_t value;
  };
  const CountCase cases[] = {
      {"", false, 0},
      {"0", true, 0},
      {"3", true, 3},
      {"007", true, 7},
      {"18446744073709551615", true, kHeld},
      {"18446744073709551616", true, kHeld},
      {"99999999999999999999999999999", true, kHeld},
      {"+3", false, 0},
      {"-3", false, 0},
      {"3.", false, 0},
      {"3E2", false, 0},
      {"3x", false, 0},
      {"I", false, 0},
      {"N5", false, 0},
  };
  for (const CountCase& c : cases) {
    NumberScanner scanner;
    for (const char* p = c.text; *p != '\0'; ++p)
      scanner.add(static_cast<unsigned char>(*p));
    std::uint64_t count = 12345;
    EXPECT_EQ(scanner.repeat_count(count), c.count) << c.text;
    EXPECT_EQ(count, c.count ? c.value : 12345) << c.text;
  }
}

// Found by fuzzing an earlier conversion: a long exponent overflowed its
// accumulator before the digit count was checked.
TEST(NumberConversion, LongExponentAfterALetter) {
  EXPECT_EQ(bits_of(read_one("Q" + std::string(40, '7') + "\n").value), bits_of(0.0f));
  EXPECT_EQ(bits_of(read_one("1Q" + std::string(40, '7') + "\n").value), 0x7F800000u);
  EXPECT_EQ(bits_of(read_one("1Q-" + std::string(40, '7') + "\n").value), bits_of(0.0f));
}

}  // namespace
}  // namespace gascomp
