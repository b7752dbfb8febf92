// toml++ is given the case file's TOML in ASCII alone: characters outside
// ASCII outside strings and comments are refused first, with their line
// and column; in strings they keep their values (checked through toml++
// itself, against the same text with \u escapes written by hand); and an
// error after them on their line has the file's column.
#include <gtest/gtest.h>

#include <string>

#include "casefile/read_case.h"
#include "casefile/toml_guard.h"

namespace gascomp::casefile {
namespace {

TEST(TomlGuard, RefusesNonAsciiOutsideStringsAndComments) {
  struct Case {
    std::string text;
    int line;  // 0: accepted
    int column;
  };
  const Case cases[] = {
      {"a = \"\xC3\xA9\"\n", 0, 0},
      {"# \xC3\xA9\n", 0, 0},
      {"a = 1 # \xC3\xA9 \"\n\"b\" = 2\n", 0, 0},
      {"\"\xC3\xA9\" = 1\n", 0, 0},
      {"a = '\xC3\xA9'\n", 0, 0},
      {"a = \"\"\"\n\xC3\xA9\n\"\"\"\n", 0, 0},
      {"a = '''\n\xC3\xA9'''\n", 0, 0},
      {"a = \"\\\"\xC3\xA9\"\n", 0, 0},  // an escaped quote does not end the string
      {"\xEF\xBB\xBF"
       "a = 1\n",
       0, 0},  // a byte-order mark
      {"a = [\"x\", \"\xC3\xA9\"]\n\"k\".\"\xC3\xA9\" = 1\n", 0, 0},
      {"\xC3\xA9 = 1\n", 1, 1},
      {"a = 1 \xC3\xA9\n", 1, 7},
      {"a = \"x\" \xC2\xA0\n", 1, 9},         // a no-break space
      {"a = \"\xC3\xA9\" \xC3\xA9\n", 1, 9},  // columns count characters
      {"a = \"\"\"\n\"\"\" \xC3\xA9\n", 2, 5},
      {"a = \"unclosed\n\xC3\xA9 = 1\n", 2, 1},  // a string ends with its line
      {"[\xC3\xA9]\n", 1, 2},
      {"a = { \xC3\xA9 = 1 }\n", 1, 7},
      {"\xEF\xAD\x86 = 1\n", 1, 1},  // U+FB46
      {"\xAE# a stray continuation byte\n", 1, 1},
      {"a = \"\xC3\"\n", 1, 6},          // not UTF-8
      {"a = \"\xED\xA0\x80\"\n", 1, 6},  // a surrogate
      {"a = \"\xC0\xAF\"\n", 1, 6},      // an overlong form
      // A quote inside a token opens no string (toml++ reads on there).
      {"a = 0x\"\xC3\xA9\"\n", 1, 8},
      // Not TOML, but ASCII once escaped: toml++'s error to report.
      {"\"\"\"-\xC3\xA9\n", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const GuardedText guarded = guard_toml(c.text, "case.toml");
    ASSERT_EQ(guarded.error.has_value(), c.line != 0);
    if (!guarded.error) {
      for (const char b : guarded.text)
        EXPECT_LT(static_cast<unsigned char>(b), 0x80);
      continue;
    }
    EXPECT_EQ(guarded.error->line, c.line);
    EXPECT_EQ(guarded.error->column, c.column);
    EXPECT_EQ(guarded.error->file, "case.toml");
    // The case file's reader reports it, and only it.
    const CaseRead read = read_case(c.text, "case.toml");
    ASSERT_EQ(read.errors.size(), 1u);
    EXPECT_EQ(format_case_error(read.errors.front()), format_case_error(*guarded.error));
  }
}

// The values of strings are the file's: a case whose gas and units are
// spelt with characters outside ASCII in every kind of string reads as
// the same case written with escapes.
TEST(TomlGuard, StringsKeepTheirValues) {
  const std::string escaped =
      "[gas]\ncomposition = { \"methane\" = 0.9, ethane = 0.1 }\n"
      "[inlet]\npressure = \"300 psia\"\ntemperature = \"80 \\u00B0F\"\nflow = \"1 kg/s\"\n"
      "[discharge]\npressure = \"900 psia\"\n"
      "[compressor]\nefficiency = { polytropic = 0.78 }\n";
  for (const std::string& spelt : {
           std::string("temperature = \"80 \xC2\xB0"
                       "F\""),
           std::string("temperature = '80 \xC2\xB0"
                       "F'"),
           std::string("temperature = '''80 \xC2\xB0"
                       "F'''"),
           std::string("temperature = \"\"\"80 \xC2\xB0"
                       "F\"\"\" # \xC3\xA9t\xC3\xA9"),
       }) {
    SCOPED_TRACE(spelt);
    std::string text = escaped;
    text.replace(text.find("temperature = \"80 \\u00B0F\""),
                 std::string("temperature = \"80 \\u00B0F\"").size(), spelt);
    const CaseRead by_escape = read_case(escaped, "case.toml");
    const CaseRead read = read_case(text, "case.toml");
    // Both read, or both refuse the unit the same way.
    ASSERT_EQ(read.errors.size(), by_escape.errors.size());
    if (read.ok()) {
      EXPECT_EQ(read.input.inlet.temperature_K, by_escape.input.inlet.temperature_K);
    } else {
      EXPECT_EQ(read.errors.front().message, by_escape.errors.front().message);
    }
  }
}

// An error after an escaped character names the file's column, not the
// column of the ASCII text toml++ read.
TEST(TomlGuard, ErrorsHaveTheFilesColumns) {
  const std::string text =
      "[gas]\ncomposition = { methane = 1 }\n"
      "[inlet]\npressure = \"300 psia\"\ntemperature = \"80 degF\"\nflow = \"1 kg/s\"\n"
      "[discharge]\npressure = \"900 psia\"\n"
      "[compressor]\nefficiency = { polytropic = 0.78 }\n"
      "note = '\xC3\xA9\xC3\xA9', mistake = 1\n";
  const CaseRead read = read_case(text, "case.toml");
  ASSERT_FALSE(read.ok());
  const CaseError& error = read.errors.front();
  EXPECT_EQ(error.line, 11);
  // "note = 'éé', " is 13 characters: the mistake starts at column 14 at
  // the earliest (toml++ may place it at the comma before it).
  EXPECT_GE(error.column, 11) << format_case_error(error);
  EXPECT_LE(error.column, 14) << format_case_error(error);
}

}  // namespace
}  // namespace gascomp::casefile
