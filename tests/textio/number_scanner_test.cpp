// Single free-form values: the number check and the conversion.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// The one-pass conversion of the common form must agree with the general
// scanner on every text it accepts, and the reader (which uses it when it
// can) must agree with the scanner on every text.
TEST(NumberConversion, PlainFormAgreesWithTheScanner) {
  std::mt19937_64 random(99);
  const std::string alphabet = "0123456789000000.+-EeDdQqIN*x";
  std::uniform_int_distribution<std::size_t> letter(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> length(1, 30);
  std::uniform_int_distribution<int> digit_count(0, 24);
  std::uniform_int_distribution<int> digit(0, 9);
  std::uniform_int_distribution<int> coin(0, 3);
  int accepted = 0;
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
    NumberScanner scanner;
    for (const char c : text)
      scanner.add(static_cast<unsigned char>(c));
    float plain = 0.0f;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const bool plain_form =
        scan_plain_number(bytes, bytes + text.size(), plain) == bytes + text.size();
    if (text.find('*') == std::string::npos && plain_form) {
      ++accepted;
      ASSERT_TRUE(scanner.valid()) << text;
      ASSERT_EQ(bits_of(plain), bits_of(scanner.value())) << text;
    }
    if (text.find('*') == std::string::npos && text[0] != '*') {
      const OneValue read = read_one(text + ",\n");
      ASSERT_EQ(read.status, scanner.valid() ? ReadStatus::ok : ReadStatus::bad_value) << text;
      if (scanner.valid()) {
        ASSERT_EQ(bits_of(read.value), bits_of(scanner.value())) << text;
      }
    }
  }
  EXPECT_GT(accepted, 50000);
}

}  // namespace
}  // namespace gascomp

namespace gascomp {
namespace {

// The eight-byte scan (taken where eight bytes follow each load), the
// one-load form where it applies, and the byte-by-byte scan (taken at the
// end of the buffer) give the same stop and value, whatever follows the
// text, for number-shaped texts of every length around the eight-byte
// boundaries.
TEST(NumberConversion, EightByteScanAgreesWithTheBytewiseScan) {
  std::mt19937_64 random(17);
  std::uniform_int_distribution<int> digit_count(0, 10);
  std::uniform_int_distribution<int> digit(0, 9);
  std::uniform_int_distribution<int> coin(0, 3);
  const std::string followers[] = {",", " ", "\n", "/", "\r\n", "x", "E", "-", ".", "5", "\t"};
  std::uniform_int_distribution<std::size_t> follower(0, std::size(followers) - 1);
  int fast_stops = 0;
  int short_stops = 0;
  for (int n = 0; n < 400000; ++n) {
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
    const std::string padded = text + followers[follower(random)] + "      , 1.5 2.25\n";
    const auto* bytes = reinterpret_cast<const unsigned char*>(padded.data());
    float fast = -1.0f;
    float bytewise = -1.0f;
    const unsigned char* fast_stop = scan_plain_number(bytes, bytes + padded.size(), fast);
    const unsigned char* bytewise_stop =
        scan_plain_bytewise(bytes, bytes + padded.size(), bytewise);
    ASSERT_EQ(fast_stop, bytewise_stop) << text;
    float short_value = -1.0f;
    if (const unsigned char* const short_stop = scan_short_decimal(bytes, short_value)) {
      ++short_stops;
      ASSERT_EQ(short_stop, bytewise_stop) << text;
      ASSERT_EQ(bits_of(short_value), bits_of(bytewise)) << text;
    }
    if (fast_stop != nullptr) {
      ASSERT_EQ(bits_of(fast), bits_of(bytewise)) << text;
      // The same text at the very end of its buffer takes the bytewise path.
      float at_end = -1.0f;
      const auto* end_bytes = reinterpret_cast<const unsigned char*>(text.data());
      const std::size_t length = static_cast<std::size_t>(fast_stop - bytes);
      if (length == text.size()) {
        ASSERT_EQ(scan_plain_number(end_bytes, end_bytes + text.size(), at_end),
                  end_bytes + text.size())
            << text;
        ASSERT_EQ(bits_of(at_end), bits_of(fast)) << text;
      }
      if (length >= 1 && padded.size() - length >= 8) ++fast_stops;
    }
  }
  EXPECT_GT(fast_stops, 200000);
  EXPECT_GT(short_stops, 50000);
}

// The one-load form takes a sign and at most seven digits around at most
// one point, and leaves every other text to the rest of the scan; what it
// takes it converts as the byte-by-byte scan does. The texts stand at the
// start of a longer buffer, as the reader meets them.
TEST(NumberConversion, ShortFormTakesAtMostSevenDigits) {
  struct ShortCase {
    const char* text;
    bool short_form;  // the one-load form takes the whole text
  };
  const ShortCase cases[] = {
      {"1234567", true},   {"12345678", false},  {"1234567.", true},   {".1234567", true},
      {"123.4567", true},  {"1234.5678", false}, {"12345.678", false}, {"-1234567", true},
      {"+.1234567", true}, {"-12345678", false}, {"0.000000", true},   {"00000000", false},
      {"-0", true},        {"+0.", true},        {".", true},          {"-", true},
      {"1.5E3", false},    {"1.5e-3", false},    {"2.5D2", false},     {"2.5-1", false},
      {"2.5+1", false},    {"1E5", false},       {"25000.0", true},    {"18.5042", true},
      {"9999999.", true},  {"9999999.9", false}, {".00000001", false}, {"1.", true},
      {"0000001", true},   {"0.0000000", false}, {"7", true},          {"0.998", true},
      {"100000", true},
  };
  const std::string followers[] = {",", " ", "\n", "/", "\t", "\r\n", "x"};
  for (const ShortCase& c : cases) {
    for (const std::string& follower : followers) {
      const std::string padded = c.text + follower + "      , 1.5 2.25\n";
      const auto* bytes = reinterpret_cast<const unsigned char*>(padded.data());
      float short_value = kUntouched;
      float bytewise_value = kUntouched;
      const unsigned char* const short_stop = scan_short_decimal(bytes, short_value);
      const unsigned char* const bytewise_stop =
          scan_plain_bytewise(bytes, bytes + padded.size(), bytewise_value);
      const std::size_t length = std::strlen(c.text);
      ASSERT_EQ(short_stop != nullptr && short_stop == bytes + length, c.short_form)
          << c.text << follower;
      if (short_stop == nullptr) continue;
      EXPECT_EQ(short_stop, bytewise_stop) << c.text << follower;
      EXPECT_EQ(bits_of(short_value), bits_of(bytewise_value)) << c.text << follower;
    }
  }
}

// Found by fuzzing: a long exponent in the one-pass form overflowed its
// accumulator before the digit count was checked.
TEST(NumberConversion, LongExponentInThePlainForm) {
  EXPECT_EQ(bits_of(read_one("Q" + std::string(40, '7') + "\n").value), bits_of(0.0f));
  EXPECT_EQ(bits_of(read_one("1Q" + std::string(40, '7') + "\n").value), 0x7F800000u);
  EXPECT_EQ(bits_of(read_one("1Q-" + std::string(40, '7') + "\n").value), bits_of(0.0f));
}

}  // namespace
}  // namespace gascomp
