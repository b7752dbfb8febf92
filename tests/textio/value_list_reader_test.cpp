// Statements of the free-form reader: records, separators, null values,
// slashes, repeat counts and the text-field read.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "tests/support/captured_fd.h"
#include "tests/support/read_status_printer.h"
#include "textio/value_list_reader.h"

namespace gascomp {
namespace {

constexpr float kU = -777.0f;  // an item the statement left unchanged

struct Statement {
  ReadStatus status;
  std::vector<float> items;
};

Statement read_statement(ValueListReader& reader, std::size_t count) {
  std::vector<float> items(count, kU);
  std::vector<std::reference_wrapper<float>> refs(items.begin(), items.end());
  const ReadStatus status = reader.read_values(refs);
  return {status, items};
}

Statement read_once(const std::string& text, std::size_t count) {
  ValueListReader reader(text);
  return read_statement(reader, count);
}

struct StatementCase {
  const char* name;
  std::string text;
  std::size_t count;
  ReadStatus status;
  std::vector<float> items;
};

TEST(ValueListReader, StatementsFillTheirItems) {
  const ReadStatus ok = ReadStatus::ok;
  const ReadStatus eof = ReadStatus::end_of_file;
  const ReadStatus bad = ReadStatus::bad_value;
  const StatementCase cases[] = {
      {"comma keeps the rest of the record unread", "1,5\n", 1, ok, {1.0f}},
      {"comma separates two values", "1,5\n", 2, ok, {1.0f, 5.0f}},
      {"extra values on the record are dropped", "1 2 3 4 5\n", 3, ok, {1, 2, 3}},
      {"a statement spans records", "1.0\n2.0 3.0\n", 3, ok, {1, 2, 3}},
      {"blank and empty records are skipped", "\n   \n1.0\n\n  \n2.0\n\n3.0", 3, ok, {1, 2, 3}},
      {"null between commas", "1.0,,3.0\n", 3, ok, {1, kU, 3}},
      {"null between commas with blanks", "1.0 ,  , 3.0\n", 3, ok, {1, kU, 3}},
      {"leading comma gives a null first item", ",2.0\n", 2, ok, {kU, 2}},
      {"comma on the next record joins the record end", "1.0\n,2.0\n", 2, ok, {1, 2}},
      {"comma alone on a record joins the record end", "1.0\n,\n2.0\n", 2, ok, {1, 2}},
      {"blanks then record end then comma", "1.0   \n  ,2.0\n", 2, ok, {1, 2}},
      {"null after a joined separator", "1.0\n2.0,,3.0\n", 4, ok, {1, 2, kU, 3}},
      {"comma then record end then comma", "1.0,\n,2.0\n", 3, ok, {1, kU, 2}},
      {"two commas after a record end", "1.0\n,,2.0\n", 3, ok, {1, kU, 2}},
      {"slash leaves the rest unchanged", "1.0 / 2.0\n", 2, ok, {1, kU}},
      {"slash right after a value", "1.0/2.0\n", 3, ok, {1, kU, kU}},
      {"slash takes no further record", "1.0\n/\n2.0\n", 2, ok, {1, kU}},
      {"slash first", "/ 1.0\n", 2, ok, {kU, kU}},
      {"repeat count", "3*5.0\n", 3, ok, {5, 5, 5}},
      {"repeat then a value", "3*5.0 7.0\n", 4, ok, {5, 5, 5, 7}},
      {"repeated null", "2*,9.0\n", 3, ok, {kU, kU, 9}},
      {"repeated null at record end", "2*\n", 2, eof, {kU, kU}},
      {"blank after the asterisk", "3* 5.0\n", 3, ok, {5, 5, 5}},
      {"record end after the asterisk", "3*\n5.0\n", 3, ok, {5, 5, 5}},
      {"count of zero acts as one", "0*5.0 7.0\n", 2, ok, {5, 7}},
      {"unused repetitions are dropped", "5*1.0\n2.0\n", 2, ok, {1, 1}},
      {"repeated slash", "2*/ 4.0\n", 2, ok, {kU, kU}},
      {"repeat count of a hundred digits",
       std::string(100, '9') + "*2.5\n",
       3,
       ok,
       {2.5, 2.5, 2.5}},
      {"repeat count beyond 64 bits", "18446744073709551617*2.5\n", 3, ok, {2.5, 2.5, 2.5}},
      {"asterisk first is a bad value", "*5\n", 1, bad, {kU}},
      {"repeat count with a letter", "2a*5\n", 1, bad, {kU}},
      {"bad value keeps earlier items", "1.0 2.0 x 4.0\n", 4, bad, {1, 2, kU, kU}},
      {"bad repeated value", "1.0 2*x\n", 3, bad, {1, kU, kU}},
      {"end of file keeps earlier items", "1.0 2.0\n", 3, eof, {1, 2, kU}},
      {"end of file after blank records", "1.0\n\n   \n", 2, eof, {1, kU}},
      {"empty file", "", 1, eof, {kU}},
      {"last line without a line feed", "1.0 2.0", 2, ok, {1, 2}},
      {"carriage returns are dropped", "1.0\r\n2.0\r\n", 2, ok, {1, 2}},
      {"carriage return inside a value joins it", "1\r5 2\n", 2, ok, {15, 2}},
      {"carriage returns only make one record", "1\r2\r3\r", 3, eof, {123, kU, kU}},
      {"tab separates values", "1.0\t2.0\n", 2, ok, {1, 2}},
      {"quotes are value characters", "\"1\"\n", 1, bad, {kU}},
  };
  for (const StatementCase& c : cases) {
    const Statement got = read_once(c.text, c.count);
    EXPECT_EQ(got.status, c.status) << c.name;
    for (std::size_t n = 0; n < c.items.size(); ++n) {
      EXPECT_EQ(got.items[n], c.items[n]) << c.name << ", item " << n;
    }
  }
}

TEST(ValueListReader, EveryStatementStartsOnANewRecord) {
  ValueListReader reader("1 2 3 4 5\n6 7 8\n9\n");
  EXPECT_EQ(read_statement(reader, 3).items, (std::vector<float>{1, 2, 3}));
  EXPECT_EQ(read_statement(reader, 2).items, (std::vector<float>{6, 7}));
  EXPECT_EQ(read_statement(reader, 1).items, (std::vector<float>{9}));
  EXPECT_EQ(read_statement(reader, 1).status, ReadStatus::end_of_file);
}

TEST(ValueListReader, StaysUsableAfterAFailedStatement) {
  ValueListReader reader("1 x 3\n4 5\n/\n6\n");
  const Statement failed = read_statement(reader, 3);
  EXPECT_EQ(failed.status, ReadStatus::bad_value);
  EXPECT_EQ(failed.items, (std::vector<float>{1, kU, kU}));
  EXPECT_EQ(read_statement(reader, 2).items, (std::vector<float>{4, 5}));
  // A slash ends its statement; the next one starts on the following record.
  EXPECT_EQ(read_statement(reader, 1).items, (std::vector<float>{kU}));
  EXPECT_EQ(read_statement(reader, 1).items, (std::vector<float>{6}));
}

TEST(ValueListReader, SixValuesOnOneRecordFeedOnlyTheFirstGroup) {
  ValueListReader reader("25000.0, 14.7, 58.8, 60.0, 1.3, 16.04\n0.998, 0.985, 0.76\n");
  EXPECT_EQ(read_statement(reader, 3).items, (std::vector<float>{25000.0f, 14.7f, 58.8f}));
  EXPECT_EQ(read_statement(reader, 3).items, (std::vector<float>{0.998f, 0.985f, 0.76f}));
  EXPECT_EQ(read_statement(reader, 3).status, ReadStatus::end_of_file);
}

std::string read_field(ValueListReader& reader, ReadStatus expected = ReadStatus::ok) {
  std::array<char, 14> field;
  field.fill('#');
  EXPECT_EQ(reader.read_text_field(field), expected);
  return std::string(field.data(), field.size());
}

TEST(ValueListReader, TextFieldTakesTheFirstColumnsOfARecord) {
  struct FieldCase {
    std::string text;
    std::string field;
  };
  const FieldCase cases[] = {
      {"ADIABATIC\n", "ADIABATIC     "},
      {"\n", "              "},
      {"POLYTROPIC CASE NUMBER 7\n", "POLYTROPIC CAS"},
      {"\tADIABATIC\n", "        ADIABA"},
      {"AB\tC\n", "AB      C     "},
      {"ADIABATIC\r\n", "ADIABATIC     "},
      {" 'a,b' / 1\n", " 'a,b' / 1    "},
      {"\xEF\xBB\xBF"
       "ADIABATIC\n",
       "\xEF\xBB\xBF"
       "ADIABATIC  "},
      {"ADIABATIC", "ADIABATIC     "},
  };
  for (const FieldCase& c : cases) {
    ValueListReader reader(c.text);
    EXPECT_EQ(read_field(reader), c.field) << c.text;
  }
  ValueListReader empty("");
  EXPECT_EQ(read_field(empty, ReadStatus::end_of_file), std::string(14, '#'));
}

TEST(ValueListReader, TextFieldThenValuesOnTheFollowingRecords) {
  ValueListReader reader("ADIABATIC 25000 14.7\n25000.0,,58.8 remarks\n");
  EXPECT_EQ(read_field(reader), "ADIABATIC 2500");
  EXPECT_EQ(read_statement(reader, 3).items, (std::vector<float>{25000.0f, kU, 58.8f}));
}

TEST(ValueListReader, ReadsFromAFileDescriptorAcrossChunks) {
  // Long records cross the reader's read chunks; a record of 100000 blanks
  // with a value at its end and a tab-expanded second record.
  std::string text = std::string(100000, ' ') + "1.25\n" + std::string(50000, '\t') + "2.5 3\n";
  testing::CapturedFd file;
  ASSERT_EQ(::write(file.fd(), text.data(), text.size()), static_cast<ssize_t>(text.size()));
  ASSERT_EQ(::lseek(file.fd(), 0, SEEK_SET), 0);
  ValueListReader reader(file.fd());
  EXPECT_EQ(read_statement(reader, 2).items, (std::vector<float>{1.25f, 2.5f}));
  EXPECT_EQ(read_statement(reader, 1).status, ReadStatus::end_of_file);
}

TEST(ValueListReader, ReadErrorEndsTheData) {
  const int fd = ::open("/", O_RDONLY | O_DIRECTORY);  // read() on a directory fails
  ASSERT_GE(fd, 0);
  ValueListReader reader(fd);
  std::array<char, 14> field;
  EXPECT_EQ(reader.read_text_field(field), ReadStatus::end_of_file);
  ::close(fd);
}

TEST(ValueListReader, ArbitraryBytesNeverCrash) {
  std::string bytes;
  for (int n = 0; n < 4096; ++n)
    bytes.push_back(static_cast<char>((n * 131 + n / 7) & 0xFF));
  ValueListReader reader(bytes);
  int statements = 0;
  while (statements < 10000) {
    ++statements;
    if (read_statement(reader, 1 + statements % 5).status == ReadStatus::end_of_file) break;
  }
  EXPECT_LT(statements, 10000);
}

}  // namespace
}  // namespace gascomp

namespace gascomp {
namespace {

// Reading from a file descriptor, in chunks, must give what reading the
// same bytes from memory gives, wherever the chunk boundaries fall.
TEST(ValueListReader, ChunkBoundariesChangeNothing) {
  std::mt19937 random(5);
  const char* pieces[] = {"1.5", "25000.0", ", ", " ", "\n",   "\r\n", "\t",   ",,",   "3*2.5",
                          "1e3", "-0.25",   "/",  "x", "7\r5", "2*",   "  \n", ".5D-1"};
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
  std::string text;
  while (text.size() < 200000)
    text += pieces[pick(random)];

  testing::CapturedFd file;
  ASSERT_EQ(::write(file.fd(), text.data(), text.size()), static_cast<ssize_t>(text.size()));
  ASSERT_EQ(::lseek(file.fd(), 0, SEEK_SET), 0);
  ValueListReader from_file(file.fd());
  ValueListReader from_memory(text);
  for (int n = 0;; ++n) {
    const std::size_t count = 1 + static_cast<std::size_t>(n % 4);
    const Statement a = read_statement(from_file, count);
    const Statement b = read_statement(from_memory, count);
    ASSERT_EQ(a.status, b.status) << "statement " << n;
    ASSERT_EQ(a.items, b.items) << "statement " << n;
    if (a.status == ReadStatus::end_of_file) break;
  }
}

}  // namespace
}  // namespace gascomp
