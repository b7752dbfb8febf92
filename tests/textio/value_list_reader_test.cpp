// Statements of the free-form reader: records, separators, null values,
// slashes, repeat counts and the text-field read.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/captured_fd.h"
#include "tests/support/float_bits.h"
#include "tests/support/read_status_printer.h"
#include "tests/textio/test_pipes.h"
#include "textio/value_list_reader.h"

namespace gascomp {
namespace {

// Compared with ==, so it must be a number that float holds exactly and that no case's text spells
// out. An item still equal to it was never written, which is how the tables tell a null from a
// value read.
constexpr float kU = -777.0f;              // an item the statement left unchanged
// The reader skips these three bytes only at the very start of the data. Anywhere else they are
// value or field text.
const std::string kMark = "\xEF\xBB\xBF";  // a UTF-8 byte-order mark
// The first two bytes of the mark. The reader has to look at three bytes before it can tell, and
// must hand these two back as data when the third does not follow.
const std::string kPartMark = "\xEF\xBB";

// Both members are filled on failure as well, since the tests check that a failed statement keeps
// the items it had already stored.
struct Statement {
  ReadStatus status;
  std::vector<float> items;
};

// Runs one statement with the default treatment of its last record, whose unused rest is taken
// too, so the next call begins on a new record. The reader writes through references into items,
// and what it leaves alone keeps kU.
Statement read_statement(ValueListReader& reader, std::size_t count) {
  std::vector<float> items(count, kU);
  std::vector<std::reference_wrapper<float>> refs(items.begin(), items.end());
  const ReadStatus status = reader.read_values(refs);
  return {status, items};
}

// From a buffer of exactly the text's size, so that a sanitizer build
// catches any read past the end of the data.
Statement read_once(const std::string& text, std::size_t count) {
  // For empty text this is a valid zero-length array, so the empty-file case goes through the same
  // path. It is declared before the reader and so destroyed after it.
  const std::unique_ptr<char[]> bytes(new char[text.size()]);
  std::copy(text.begin(), text.end(), bytes.get());
  ValueListReader reader(std::string_view(bytes.get(), text.size()));
  return read_statement(reader, count);
}

// The items list must not be longer than count: the check below walks the expected list and
// indexes the result with it, and the result has exactly count elements.
struct StatementCase {
  const char* name;
  std::string text;
  std::size_t count;
  ReadStatus status;
  std::vector<float> items;
};

// A record end separates values as a blank does, and a comma next to it merges with it into one
// separator. So "1.0\n,2.0\n" gives 1, 2, while "1.0,\n,2.0\n" has two commas and gives 1, null,
// 2. A null or a slash leaves items as they were and still counts as success.
TEST(ValueListReader, StatementsFillTheirItems) {
  const ReadStatus ok = ReadStatus::ok;
  const ReadStatus eof = ReadStatus::end_of_file;
  const ReadStatus bad = ReadStatus::bad_value;
  // After an asterisk, a comma or slash makes the repetitions null, but a blank or record end only
  // sends the reader on to look for the value: "3*\n5.0\n" gives 5, 5, 5, and "2*\n" runs into the
  // end of the file. A carriage return takes no place at all, so "1\r5" is 15. In "1E5-3" what
  // follows the second sign is dropped and the value is 100000, yet "1E5-3x" is bad because the
  // dropped part must still be digits.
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
      {"second repeat count", "2*3*5 7 8\n", 5, bad, {kU, kU, kU, kU, kU}},
      {"second repeat count after a blank", "1 2* 3*5\n", 4, bad, {1, kU, kU, kU}},
      {"second repeat count on the next record", "1 2*\n3*5\n", 4, bad, {1, kU, kU, kU}},
      {"letter after a second exponent", "50000 1E5-3x 300\n", 3, bad, {50000, kU, kU}},
      {"point after a second exponent", "50000 1E5-3.5 300\n", 3, bad, {50000, kU, kU}},
      {"third exponent", "50000 1E5-3-3 300\n", 3, bad, {50000, kU, kU}},
      {"letter after a sign after the exponent", "1 2.5D2-E 3\n", 3, bad, {1, kU, kU}},
      {"letters after a sign after the exponent", "1 5E05+abc 3\n", 3, bad, {1, kU, kU}},
      {"infinity after a sign after the exponent", "1 +3d2-I 3\n", 3, bad, {1, kU, kU}},
      {"digits after a second exponent sign are ignored",
       "50000 1E5-3 300\n",
       3,
       ok,
       {50000, 100000, 300}},
      {"end of file keeps earlier items", "1.0 2.0\n", 3, eof, {1, 2, kU}},
      {"end of file after blank records", "1.0\n\n   \n", 2, eof, {1, kU}},
      {"empty file", "", 1, eof, {kU}},
      {"last line without a line feed", "1.0 2.0", 2, ok, {1, 2}},
      {"carriage returns are dropped", "1.0\r\n2.0\r\n", 2, ok, {1, 2}},
      {"carriage return inside a value joins it", "1\r5 2\n", 2, ok, {15, 2}},
      {"carriage returns only make one record", "1\r2\r3\r", 3, eof, {123, kU, kU}},
      {"tab separates values", "1.0\t2.0\n", 2, ok, {1, 2}},
      {"quotes are value characters", "\"1\"\n", 1, bad, {kU}},
      {"byte-order mark at the start is skipped", kMark + "1.5 2\n", 2, ok, {1.5, 2}},
      {"byte-order mark elsewhere is value text", "1 " + kMark + "2\n", 2, bad, {1, kU}},
      {"part of a byte-order mark is value text", kPartMark + "1.5 2\n", 2, bad, {kU, kU}},
  };
  for (const StatementCase& c : cases) {
    // Each case gets a reader of its own, so no record position or diagnostic carries over from
    // one case to the next.
    const Statement got = read_once(c.text, c.count);
    EXPECT_EQ(got.status, c.status) << c.name;
    for (std::size_t n = 0; n < c.items.size(); ++n) {
      EXPECT_EQ(got.items[n], c.items[n]) << c.name << ", item " << n;
    }
  }
}

// The first statement takes 1, 2, 3 and gives up 4 and 5 with their record; the second starts at 6
// and gives up 8. The fourth finds no record left.
TEST(ValueListReader, EveryStatementStartsOnANewRecord) {
  ValueListReader reader("1 2 3 4 5\n6 7 8\n9\n");
  EXPECT_EQ(read_statement(reader, 3).items, (std::vector<float>{1, 2, 3}));
  EXPECT_EQ(read_statement(reader, 2).items, (std::vector<float>{6, 7}));
  EXPECT_EQ(read_statement(reader, 1).items, (std::vector<float>{9}));
  EXPECT_EQ(read_statement(reader, 1).status, ReadStatus::end_of_file);
}

// One reader runs through all the statements here, in an order that matters: each expectation
// depends on the record where the statement before it stopped.
TEST(ValueListReader, StaysUsableAfterAFailedStatement) {
  ValueListReader reader("1 x 3\n4 5\n/\n6\n");
  const Statement failed = read_statement(reader, 3);
  EXPECT_EQ(failed.status, ReadStatus::bad_value);
  EXPECT_EQ(failed.items, (std::vector<float>{1, kU, kU}));
  EXPECT_EQ(reader.diagnostic().text, "x");
  // The failed statement gave up the whole of "1 x 3", so the 3 behind the bad text is not taken
  // for this statement's first item.
  EXPECT_EQ(read_statement(reader, 2).items, (std::vector<float>{4, 5}));
  // A slash ends its statement; the next one starts on the following record.
  EXPECT_EQ(read_statement(reader, 1).items, (std::vector<float>{kU}));
  EXPECT_EQ(read_statement(reader, 1).items, (std::vector<float>{6}));
  // A later failure of another kind replaces what the first one left.
  EXPECT_EQ(read_statement(reader, 1).status, ReadStatus::end_of_file);
  // At the end of the data there is no offending text to point at: the record is the last one
  // read, the fourth here, the column is 0 and the text is empty. The "x" of the earlier failure
  // must not linger.
  EXPECT_EQ(reader.diagnostic().record, 4u);
  EXPECT_EQ(reader.diagnostic().column, 0u);
  EXPECT_EQ(reader.diagnostic().text, "");
  EXPECT_EQ(reader.diagnostic().values_read, 0u);
}

// The three values left over on the first record must not spill into the second group, which would
// then read 60.0, 1.3, 16.04 in place of its own record. The third statement proves that both
// records are used up.
TEST(ValueListReader, SixValuesOnOneRecordFeedOnlyTheFirstGroup) {
  ValueListReader reader("25000.0, 14.7, 58.8, 60.0, 1.3, 16.04\n0.998, 0.985, 0.76\n");
  EXPECT_EQ(read_statement(reader, 3).items, (std::vector<float>{25000.0f, 14.7f, 58.8f}));
  EXPECT_EQ(read_statement(reader, 3).items, (std::vector<float>{0.998f, 0.985f, 0.76f}));
  EXPECT_EQ(read_statement(reader, 3).status, ReadStatus::end_of_file);
}

// Filling with '#' first separates a field the reader padded with blanks from one it never
// touched, as at the end of the data. The status is checked with EXPECT because the ASSERT macros
// need a function that returns void.
std::string read_field(ValueListReader& reader, ReadStatus expected = ReadStatus::ok) {
  std::array<char, 14> field;
  field.fill('#');
  EXPECT_EQ(reader.read_text_field(field), expected);
  return std::string(field.data(), field.size());
}

// The field is 14 bytes wide. Longer records are cut, shorter ones padded with blanks, and commas,
// quotes and slashes are copied as plain characters.
TEST(ValueListReader, TextFieldTakesTheFirstColumnsOfARecord) {
  struct FieldCase {
    std::string text;
    std::string field;
  };
  // A tab fills up to the next multiple of eight columns: in "AB\tC" the C lands in column 9, and
  // a leading tab leaves room for only six letters. An empty record is still a record and gives 14
  // blanks. The two bytes of a partial mark take two of the 14 places, so three blanks follow the
  // nine letters.
  const FieldCase cases[] = {
      {"ADIABATIC\n", "ADIABATIC     "},
      {"\n", "              "},
      {"POLYTROPIC CASE NUMBER 7\n", "POLYTROPIC CAS"},
      {"\tADIABATIC\n", "        ADIABA"},
      {"AB\tC\n", "AB      C     "},
      {"ADIABATIC\r\n", "ADIABATIC     "},
      {" 'a,b' / 1\n", " 'a,b' / 1    "},
      {kMark + "ADIABATIC\n", "ADIABATIC     "},
      {kPartMark + "ADIABATIC\n", kPartMark + "ADIABATIC   "},
      {kMark + "\tADIABATIC\n", "        ADIABA"},
      {"ADIABATIC", "ADIABATIC     "},
  };
  for (const FieldCase& c : cases) {
    ValueListReader reader(c.text);
    EXPECT_EQ(read_field(reader), c.field) << c.text;
  }
  // With no record at all the status is end_of_file and the field stays as the caller left it. A
  // mark with nothing behind it counts as no record too.
  ValueListReader empty("");
  EXPECT_EQ(read_field(empty, ReadStatus::end_of_file), std::string(14, '#'));
  ValueListReader mark_only(kMark);
  EXPECT_EQ(read_field(mark_only, ReadStatus::end_of_file), std::string(14, '#'));
  // Only the very first bytes of the data can be a byte-order mark.
  const std::string second_mark = "X\n" + kMark + "AB\n";
  // The text sits in a named string that outlives the reader, so the reader may refer to it for as
  // long as both calls last.
  ValueListReader second_record(second_mark);
  EXPECT_EQ(read_field(second_record), "X             ");
  EXPECT_EQ(read_field(second_record), kMark + "AB         ");
}

// A descriptor's first reads may split a byte-order mark; the pipe here
// returns one piece per read.
TEST(ValueListReader, ByteOrderMarkSplitAcrossReads) {
  // Each piece reaches the reader as a separate read. The field is the full 14 bytes expected
  // afterwards, or the untouched '#' filling when there is no record.
  struct SplitCase {
    std::vector<std::string> pieces;
    ReadStatus status;
    std::string field;
  };
  const ReadStatus ok = ReadStatus::ok;
  const std::string untouched(14, '#');
  // The letters are joined on as a separate string because a hex escape takes in every hex digit
  // after it, and "\xBFAD" would swallow the A and the D. When the data ends after two bytes of
  // the mark, those bytes form a record without a line feed and the read succeeds; after all three
  // bytes nothing is left, which is end_of_file.
  const SplitCase cases[] = {
      {{"\xEF", "\xBB\xBF" + std::string("ADIABATIC\n")}, ok, "ADIABATIC     "},
      {{kPartMark, "\xBF" + std::string("ADIABATIC\n")}, ok, "ADIABATIC     "},
      {{"\xEF", "\xBB", "\xBF", "ADIABATIC\n"}, ok, "ADIABATIC     "},
      {{kMark, "ADIABATIC\n"}, ok, "ADIABATIC     "},
      {{kMark + "ADIABATIC\n"}, ok, "ADIABATIC     "},
      {{kPartMark, "ADIABATIC\n"}, ok, kPartMark + "ADIABATIC   "},
      {{"\xEF", "\xBB", "A\xBF\n"}, ok, kPartMark + "A\xBF          "},
      {{kPartMark}, ok, kPartMark + "            "},
      {{"\xEF", "\xBB", "\xBF"}, ReadStatus::end_of_file, untouched},
  };
  // A new pipe and writer thread for each case. The reader is declared after the pipe and so goes
  // first; the pipe's destructor then drains what is left and joins the thread, also when an
  // assertion leaves the test early.
  for (const SplitCase& c : cases) {
    testing::PiecewisePipe pipe(c.pieces);
    ASSERT_GE(pipe.fd(), 0);
    ValueListReader reader(pipe.fd());
    EXPECT_EQ(read_field(reader, c.status), c.field) << ::testing::PrintToString(c.pieces);
  }
  // The values after a split mark are read like any others.
  testing::PiecewisePipe pipe({"\xEF", "\xBB\xBF" + std::string("ADIABATIC\n2.5 1"), "E3\n"});
  ValueListReader reader(pipe.fd());
  EXPECT_EQ(read_field(reader), "ADIABATIC     ");
  // The last piece boundary falls inside "1E3". A reader that took the end of a read for the end
  // of a value would give 1 here and not 1000.
  EXPECT_EQ(read_statement(reader, 2).items, (std::vector<float>{2.5f, 1000.0f}));
}

// The text field keeps 14 columns but takes its whole record, so the "25000 14.7" on it never
// reaches the values. On the second record the word after the third item is dropped without being
// checked as a value.
TEST(ValueListReader, TextFieldThenValuesOnTheFollowingRecords) {
  ValueListReader reader("ADIABATIC 25000 14.7\n25000.0,,58.8 remarks\n");
  EXPECT_EQ(read_field(reader), "ADIABATIC 2500");
  EXPECT_EQ(read_statement(reader, 3).items, (std::vector<float>{25000.0f, kU, 58.8f}));
}

TEST(ValueListReader, ReadsFromAFileDescriptorAcrossChunks) {
  // Long records cross the reader's read chunks; a record of 100000 blanks
  // with a value at its end and a tab-expanded second record.
  std::string text = std::string(100000, ' ') + "1.25\n" + std::string(50000, '\t') + "2.5 3\n";
  // The data is written and the offset set back to the start, because a reader given a descriptor
  // begins where the descriptor stands.
  testing::CapturedFd file;
  ASSERT_EQ(::write(file.fd(), text.data(), text.size()), static_cast<ssize_t>(text.size()));
  ASSERT_EQ(::lseek(file.fd(), 0, SEEK_SET), 0);
  ValueListReader reader(file.fd());
  // One statement spans both records. The blanks alone fill more than six reads of 16384 bytes,
  // and the 50000 tabs stand for 400000 columns, so neither record can be handled within a single
  // read.
  EXPECT_EQ(read_statement(reader, 2).items, (std::vector<float>{1.25f, 2.5f}));
  EXPECT_EQ(read_statement(reader, 1).status, ReadStatus::end_of_file);
}

// The reader has no separate status for a failed read: the data simply ends there, and with
// nothing read before it the field has no record to take.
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
  // The n / 7 term keeps shifting the pattern, which would otherwise repeat every 256 bytes. The
  // result is the same bytes on every run.
  for (int n = 0; n < 4096; ++n)
    bytes.push_back(static_cast<char>((n * 131 + n / 7) & 0xFF));
  ValueListReader reader(bytes);
  int statements = 0;
  // 4096 bytes hold at most 4096 records and each statement takes at least one, so a reader that
  // makes progress meets the end long before 10000. Bad values do not stop the loop; only the end
  // of the data does.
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
  // The fixed seed makes a failure repeatable with the same standard library.
  std::mt19937 random(5);
  // Pieces are joined with nothing between them, so neighbours also run together into new texts:
  // "1.5" then "25000.0" becomes "1.525000.0", a bad value. The last entry is one long text made
  // of two adjacent literals, longer than the 40 characters a diagnostic keeps, so the cut is
  // compared as well.
  const char* pieces[] = {"1.5",
                          "25000.0",
                          ", ",
                          " ",
                          "\n",
                          "\r\n",
                          "\t",
                          ",,",
                          "3*2.5",
                          "1e3",
                          "-0.25",
                          "/",
                          "x",
                          "7\r5",
                          "2*",
                          "  \n",
                          ".5D-1",
                          "1E5-3x",
                          "1E5-3",
                          "2*3*",
                          "1.2.3",
                          "1.2.3"
                          "45678901234567890123456789012345678901234567890"};
  // The upper bound is inclusive, hence the size less one.
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
  std::string text;
  // At 200000 bytes the text takes more than twelve reads of 16384 bytes, so many chunk boundaries
  // fall at unplanned places.
  while (text.size() < 200000)
    text += pieces[pick(random)];

  testing::CapturedFd file;
  ASSERT_EQ(::write(file.fd(), text.data(), text.size()), static_cast<ssize_t>(text.size()));
  ASSERT_EQ(::lseek(file.fd(), 0, SEEK_SET), 0);
  ValueListReader from_file(file.fd());
  ValueListReader from_memory(text);
  // The loop has no bound of its own and ends when both readers report the end of the data.
  // Mismatches are fatal because, once the readers disagree, they may stand on different records
  // and every later comparison would be noise.
  for (int n = 0;; ++n) {
    const std::size_t count = 1 + static_cast<std::size_t>(n % 4);
    const Statement a = read_statement(from_file, count);
    const Statement b = read_statement(from_memory, count);
    ASSERT_EQ(a.status, b.status) << "statement " << n;
    ASSERT_EQ(a.items, b.items) << "statement " << n;
    // Diagnostics are compared only after a failure. The final end_of_file is included, as the
    // loop is left further down.
    if (a.status != ReadStatus::ok) {
      const ReadDiagnostic& x = from_file.diagnostic();
      const ReadDiagnostic& y = from_memory.diagnostic();
      ASSERT_EQ(x.record, y.record) << "statement " << n;
      ASSERT_EQ(x.column, y.column) << "statement " << n;
      ASSERT_EQ(x.text, y.text) << "statement " << n;
      ASSERT_EQ(x.values_read, y.values_read) << "statement " << n;
    }
    if (a.status == ReadStatus::end_of_file) break;
  }
}

}  // namespace
}  // namespace gascomp

namespace gascomp {
namespace {

// Values that start near the end of the reader's chunk are left to the
// character path, and a value can straddle two chunks: a record split at
// any byte, a read ending there, reads as it does whole, and so does the
// record after it. A long record of digits read before leaves its bytes
// behind the shorter read, where nothing may be taken for the record's.
TEST(ValueListReader, ARecordSplitAnywhereReadsAsAWhole) {
  // Each record ends in a line feed and is cut only before its last byte, so the second piece
  // always brings at least that line feed and the record after it.
  const std::string records[] = {
      "25000.0, 14.7, 58.8\n",
      "100000 300.0   900.0\n",
      "0.96 0.93 0.78\n",
      "1.5 2.5 3.5 4.5 5.5\n",
      "1.5\t2.5 3.5\n",
      "1 \t 2 3\n",
      "1.5\r\n",
      "1.5\r\r, 2.5\n",
      "1.5\rx 2\n",
      "1.5 ,  , 3.5\n",
      ",1.5 2.5\n",
      "1.5,\n",
      "1.5/2.5\n",
      "1.5 / 2.5\n",
      "1.5                    \n",
      "12345678 1.2345678 123456789012\n",
      "1234567. .1234567 12345.67\n",
      "1E5 2.5D-1 1.5-3\n",
      "1E5-3x 2\n",
      "-.5 +.25 -0\n",
      "7x 8\n",
      "1.2.3 4\n",
      "3*2.5 1\n",
      "INF NaN 1\n",
  };
  // Items by their bits, so that NaNs compare too.
  const auto bits = [](const std::vector<float>& items) {
    std::vector<std::uint32_t> all;
    for (const float item : items)
      all.push_back(testing::bits_of(item));
    return all;
  };
  // Long enough that a value of the first record is never near the end of
  // the whole text.
  const std::string next_record = "9 8 7 6" + std::string(24, ' ') + "\n";
  const std::string digits(64, '1');
  for (const std::string& record : records) {
    const std::string text = record + next_record;
    // Counts above what a record holds make the statement go on into the next record. For "0.96
    // 0.93 0.78" and four items the fourth is the 9 of next_record, and the statement after it
    // then meets the end of the data, which the pipe must reproduce too.
    for (std::size_t count = 1; count <= 4; ++count) {
      const std::string whole_text = digits + "\n" + text;
      ValueListReader whole(whole_text);
      const float long_value = read_statement(whole, 1).items[0];
      const Statement first = read_statement(whole, count);
      // A copy, not a reference: the next statement on the same reader may fail as well and would
      // overwrite what is kept here.
      const ReadDiagnostic diagnostic = whole.diagnostic();
      const Statement second = read_statement(whole, 4);
      for (std::size_t split = 1; split < record.size(); ++split) {
        const std::string where = ::testing::PrintToString(record) + " split at " +
                                  std::to_string(split) + ", " + std::to_string(count) + " items";
        // The digits come as a read of their own, so the record starts at the front of the
        // following read and split is exactly the number of its bytes that arrive first.
        testing::PiecewisePipe pipe({digits + "\n", text.substr(0, split), text.substr(split)});
        ASSERT_GE(pipe.fd(), 0);
        ValueListReader reader(pipe.fd());
        // The 64 digits are far beyond the range of float, so the yardstick is what the reader
        // gave from memory, not a number written here. This call also has to use up the first
        // piece before the record under test is read.
        ASSERT_EQ(read_statement(reader, 1).items[0], long_value) << where;
        const Statement a = read_statement(reader, count);
        ASSERT_EQ(a.status, first.status) << where;
        ASSERT_EQ(bits(a.items), bits(first.items)) << where;
        const ReadDiagnostic& d = reader.diagnostic();
        ASSERT_EQ(d.record, diagnostic.record) << where;
        ASSERT_EQ(d.column, diagnostic.column) << where;
        ASSERT_EQ(d.text, diagnostic.text) << where;
        ASSERT_EQ(d.values_read, diagnostic.values_read) << where;
        // The reader's diagnostic is checked before this call, since a failure here would replace
        // what the reference shows.
        const Statement b = read_statement(reader, 4);
        ASSERT_EQ(b.status, second.status) << where;
        ASSERT_EQ(bits(b.items), bits(second.items)) << where;
      }
    }
  }
}

// Invalid value texts wherever they stand: the one-pass path for values
// in the chunk, the character path after a tab or a carriage return, at
// the end of the data and across two reads from a descriptor.
TEST(ValueListReader, BadValuesAreFoundWhereverTheyStand) {
  // At 64 characters this is the one text longer than the 40 that a diagnostic keeps.
  const std::string long_text = "1.2." + std::string(60, '3');
  const std::string texts[] = {"1E5-3x", "1E5-3.5", "1E5-3-3", "2.5D2-E", "5E05+abc",
                               "+3d2-I", "2*3*5",   "2*x",     "2a*5",    "*5",
                               "1.2.3",  "14.7;",   long_text};
  // Each placement puts one value, a 7, ahead of the bad text and, where after is not empty, a
  // record with a 9 behind it. The column counts tabs as expanded and gives carriage returns no
  // width.
  struct Placement {
    const char* name;
    std::string before;  // "7", then what puts the text in place
    std::string after;
    bool from_file;
    std::uint64_t record;
    std::uint64_t column;
  };
  // The last two placements are built around this number. If the reader's read size changed they
  // would still pass, but the text would no longer lie across two reads.
  const std::size_t chunk = 16384;  // the reader's read size
  // Straddling works out as follows: "7" and chunk - 3 blanks are 16382 bytes, so the text starts
  // in column 16383 with two bytes in the first read and the rest in the second. With the tab, "7"
  // and chunk - 4 blanks fill 16381 columns and the tab pads to 16384, which puts the text in
  // column 16385, although its byte offset is the same.
  const Placement placements[] = {
      {"after a blank", "7 ", " 300\n9\n", false, 1, 3},
      {"after a comma", "7,", ",300\n9\n", false, 1, 3},
      {"after a tab", "7\t", "/\n9\n", false, 1, 9},
      {"after a carriage return", "7 \r", "\r\n9\n", false, 1, 3},
      {"on the next record", "7\n\n ", "\n9\n", false, 3, 2},
      {"at the end of the data", "7 ", "", false, 1, 3},
      {"from a file", "7 ", " 300\n9\n", true, 1, 3},
      {"across two reads", "7" + std::string(chunk - 3, ' '), " 300\n9\n", true, 1, chunk - 1},
      {"across two reads after a tab", "7" + std::string(chunk - 4, ' ') + "\t", ",\n9\n", true, 1,
       chunk + 1},
  };
  for (const std::string& text : texts) {
    for (const Placement& p : placements) {
      const std::string where = text + " " + p.name;
      const std::string data = p.before + text + p.after;
      testing::CapturedFd file;
      ASSERT_EQ(::write(file.fd(), data.data(), data.size()), static_cast<ssize_t>(data.size()));
      ASSERT_EQ(::lseek(file.fd(), 0, SEEK_SET), 0);
      ValueListReader from_file(file.fd());
      ValueListReader from_memory(data);
      // The data is put both in a file and in memory for each placement, but only the chosen
      // reader is used.
      ValueListReader& reader = p.from_file ? from_file : from_memory;

      const Statement got = read_statement(reader, 2);
      EXPECT_EQ(got.status, ReadStatus::bad_value) << where;
      EXPECT_EQ(got.items, (std::vector<float>{7, kU})) << where;
      const ReadDiagnostic& d = reader.diagnostic();
      EXPECT_EQ(d.record, p.record) << where;
      EXPECT_EQ(d.column, p.column) << where;
      // Text of up to 40 characters is expected whole and longer text is expected cut to its first
      // 40.
      EXPECT_EQ(d.text, text.substr(0, 40)) << where;
      EXPECT_EQ(d.values_read, 1u) << where;
      EXPECT_FALSE(d.limit_reached) << where;
      // The failed statement took its record and nothing more.
      const Statement next = read_statement(reader, 1);
      // When nothing follows the bad text there is no further record, so the next statement must
      // report the end and not find the bad text again.
      if (p.after.empty()) {
        EXPECT_EQ(next.status, ReadStatus::end_of_file) << where;
      } else {
        EXPECT_EQ(next.items, (std::vector<float>{9})) << where;
      }
    }
  }
}

// The statements run in order on one reader, and record counts from the start of the data, while
// values_read counts within the last statement alone.
struct DiagnosticCase {
  const char* name;
  std::string text;
  std::vector<std::size_t> statements;  // item counts; 0 reads a text field
  ReadStatus status;                    // of the last statement; those before it succeed
  std::uint64_t record;
  std::uint64_t column;
  std::string value_text;
  std::size_t values_read;
};

// Records and columns start at 1, and blank records are counted. In "25000.0, 14.7;" the number
// fills columns 1 to 7, the comma is 8 and the blank 9, so the text starts in column 10.
TEST(ValueListReader, DiagnosticTellsWhereAStatementFailed) {
  const ReadStatus bad = ReadStatus::bad_value;
  const ReadStatus eof = ReadStatus::end_of_file;
  // The text begins at a repeat count when the value follows it directly: "1 2*x" reports "2*x" in
  // column 3. With a blank between, "1 2* 3*5" reports only "3*5", in column 6. Nulls and
  // repetitions count as values read, so "3*1 x" gives 3. At the end of the data, column is 0 and
  // the text empty; the early end reports 2, the 7 and 8 of its own statement, not all 8 values
  // before it.
  const DiagnosticCase cases[] = {
      {"semicolon in group 1", "ADIABATIC\n25000.0, 14.7;, 58.8\n", {0, 3}, bad, 2, 10, "14.7;", 1},
      {"1.2.3 first in group 1", "ADIABATIC\n1.2.3 14.7 58.8\n", {0, 3}, bad, 2, 1, "1.2.3", 0},
      {"1.2.3 second in group 2",
       "ADIABATIC\n1 2 3\n4, 1.2.3, 6\n",
       {0, 3, 3},
       bad,
       3,
       4,
       "1.2.3",
       1},
      {"1.2.3 third in group 3, on a record of its own",
       "ADIABATIC\n1 2 3\n4 5 6\n7 8\n1.2.3\n",
       {0, 3, 3, 3},
       bad,
       5,
       1,
       "1.2.3",
       2},
      {"after blank records and a tab", "ADIABATIC\n\n   \n1\t2x\n", {0, 3}, bad, 4, 9, "2x", 1},
      {"a slash ends the text", "1 2x/ 3\n", {3}, bad, 1, 3, "2x", 1},
      {"a carriage return is no part of the text", "1.2\r.3\n", {1}, bad, 1, 1, "1.2.3", 0},
      {"a byte-order mark changes no numbering", kMark + "\t1.2.3\n", {1}, bad, 1, 9, "1.2.3", 0},
      {"second repeat count", "2*3*5 7 8\n", {5}, bad, 1, 1, "2*3*5", 0},
      {"second repeat count after a blank", "1 2* 3*5\n", {4}, bad, 1, 6, "3*5", 1},
      {"value after a repeat count", "1 2*x\n", {3}, bad, 1, 3, "2*x", 1},
      {"nulls count as read", "1,,x\n", {3}, bad, 1, 4, "x", 2},
      {"repeated values count as read", "3*1 x\n", {5}, bad, 1, 5, "x", 3},
      {"long text is cut",
       "1 1.2." + std::string(100, '3'),
       {2},
       bad,
       1,
       3,
       "1.2." + std::string(36, '3'),
       1},
      {"early end after 8 of 9 values",
       "ADIABATIC\n1 2 3\n4 5 6\n7 8\n",
       {0, 3, 3, 3},
       eof,
       4,
       0,
       "",
       2},
      {"end after blank records", "ADIABATIC\n1 2 3\n\n\n", {0, 3, 3}, eof, 4, 0, "", 0},
      {"empty file", "", {3}, eof, 0, 0, "", 0},
      {"no record for the text field", "", {0}, eof, 0, 0, "", 0},
  };
  for (const DiagnosticCase& c : cases) {
    ValueListReader reader(c.text);
    ReadStatus status = ReadStatus::ok;
    for (std::size_t n = 0; n < c.statements.size(); ++n) {
      std::array<char, 14> field;
      // The field is scratch space here; only the status and the diagnostic matter.
      status = c.statements[n] == 0 ? reader.read_text_field(field)
                                    : read_statement(reader, c.statements[n]).status;
      // If an earlier statement failed, the last one would start on the wrong record and its
      // diagnostic would mean nothing, so this check is fatal.
      if (n + 1 < c.statements.size()) {
        ASSERT_EQ(status, ReadStatus::ok) << c.name << ", statement " << n;
      }
    }
    EXPECT_EQ(status, c.status) << c.name;
    const ReadDiagnostic& d = reader.diagnostic();
    EXPECT_EQ(d.record, c.record) << c.name;
    EXPECT_EQ(d.column, c.column) << c.name;
    EXPECT_EQ(d.text, c.value_text) << c.name;
    EXPECT_EQ(d.values_read, c.values_read) << c.name;
    EXPECT_FALSE(d.limit_reached) << c.name;
  }
}

// There must be one status for each statement. A last status of bad_value is taken below to mean
// that the limit was met, so an ordinary bad value may only stand earlier in the list; record is
// checked in that case alone.
struct LimitCase {
  const char* name;
  std::string text;
  std::size_t limit;
  std::vector<std::size_t> statements;  // item counts; 0 reads a text field
  std::vector<ReadStatus> statuses;
  std::vector<float> items;  // of the last statement, when it reads values
  std::uint64_t record;      // where the limit was met
};

// The same limits hold for data in memory and from a descriptor. A
// statement stopped by the limit leaves the item it was reading unchanged.
TEST(ValueListReader, InputLimitBoundsEveryStatement) {
  const ReadStatus ok = ReadStatus::ok;
  const ReadStatus bad = ReadStatus::bad_value;
  const ReadStatus eof = ReadStatus::end_of_file;
  std::string spaced_records;
  for (int n = 0; n < 1000; ++n)
    spaced_records += "   \n";
  // A value is stored once the byte that ends it is read. With "1 2 3\n" and a limit of 5 the 3 is
  // the fifth byte and might go on, so its item stays unchanged; with 6 the line feed settles it.
  // In "1 2 3 \n" the sixth byte, a blank, ends the 3, but taking the rest of the record needs a
  // seventh, so the statement fails with all items filled. Blank records of 4 bytes reach a limit
  // of 100 at record 25. Data that ends right at the limit is end_of_file, not a failure.
  const LimitCase cases[] = {
      {"data ending at the limit", "1 2 3\n", 6, {3, 1}, {ok, eof}, {kU}, 0},
      {"a value at the limit may go on past it", "1 2 3\n", 5, {3}, {bad}, {1, 2, kU}, 1},
      {"a carriage return at the limit", "1 2 3\r\n", 6, {3}, {bad}, {1, 2, kU}, 1},
      {"a blank at the limit", "1 2 3 \n", 6, {3}, {bad}, {1, 2, 3}, 1},
      {"a statement needing the next record", "1 2 3\n4\n", 6, {3, 1}, {ok, bad}, {kU}, 1},
      {"the rest of a record past the limit", "1 2 3 4 5\n6\n", 6, {3}, {bad}, {1, 2, 3}, 1},
      {"later statements fail too", "1\n2\n3\n", 3, {1, 1, 1}, {ok, bad, bad}, {kU}, 2},
      {"a bad value, then the limit", "x\n1 2 3\n", 6, {1, 3}, {bad, bad}, {1, 2, kU}, 2},
      {"empty records", std::string(1000, '\n'), 100, {1}, {bad}, {kU}, 100},
      {"blank records", spaced_records, 100, {1}, {bad}, {kU}, 25},
      {"empty records after values", "1\n" + std::string(1000, '\n'), 50, {2}, {bad}, {1, kU}, 49},
      {"a text field with no line feed", std::string(1000, '\0'), 100, {0}, {bad}, {}, 1},
      // Records of 10, 4, 4 and 2 bytes fit in 20.
      {"a text field then blank records",
       "ADIABATIC\n" + spaced_records,
       20,
       {0, 3},
       {ok, bad},
       {kU, kU, kU},
       4},
      {"a value with no end", std::string(1000, '7'), 100, {1}, {bad}, {kU}, 1},
      {"limit of zero", "1\n", 0, {1}, {bad}, {kU}, 0},
      {"limit of zero and no data", "", 0, {1}, {eof}, {kU}, 0},
      {"a byte-order mark is input", kMark + "1\n", 5, {1, 1}, {ok, eof}, {kU}, 0},
      {"a byte-order mark is input, one byte short", kMark + "1\n", 4, {1}, {bad}, {kU}, 1},
  };
  for (const LimitCase& c : cases) {
    // The limit counts bytes of input, so how much a descriptor read brings in at once must make
    // no difference.
    for (const bool from_file : {false, true}) {
      const std::string where = std::string(c.name) + (from_file ? ", from a file" : "");
      testing::CapturedFd file;
      ASSERT_EQ(::write(file.fd(), c.text.data(), c.text.size()),
                static_cast<ssize_t>(c.text.size()));
      ASSERT_EQ(::lseek(file.fd(), 0, SEEK_SET), 0);
      ValueListReader file_reader(file.fd(), c.limit);
      ValueListReader memory_reader(c.text, c.limit);
      ValueListReader& reader = from_file ? file_reader : memory_reader;
      for (std::size_t n = 0; n < c.statements.size(); ++n) {
        std::array<char, 14> field;
        if (c.statements[n] == 0) {
          EXPECT_EQ(reader.read_text_field(field), c.statuses[n]) << where << ", statement " << n;
          continue;
        }
        const Statement got = read_statement(reader, c.statements[n]);
        EXPECT_EQ(got.status, c.statuses[n]) << where << ", statement " << n;
        // Items are compared for the last statement only; earlier ones are checked by status.
        if (n + 1 == c.statements.size()) {
          EXPECT_EQ(got.items, c.items) << where;
        }
      }
      const ReadDiagnostic& d = reader.diagnostic();
      // Separates the two endings: data that ran out must leave limit_reached false, while a stop
      // at the limit must set it and give no column and no text.
      const bool limited = c.statuses.back() == bad;
      EXPECT_EQ(d.limit_reached, limited) << where;
      if (limited) {
        EXPECT_EQ(d.record, c.record) << where;
        EXPECT_EQ(d.column, 0u) << where;
        EXPECT_EQ(d.text, "") << where;
        // Counts the items that were stored. This equals values_read only because no case here
        // reads a null, which would count as read and yet still show kU.
        const std::size_t filled = static_cast<std::size_t>(
            std::count_if(c.items.begin(), c.items.end(), [](float x) { return x != kU; }));
        EXPECT_EQ(d.values_read, filled) << where;
      }
    }
  }
}

// Input that never ends stops the reader at its default limit, counted
// in bytes: /dev/zero is one endless record of NUL bytes, the pipe an
// endless run of blank records.
TEST(ValueListReader, EndlessInputEndsAtTheLimit) {
  // Both kinds of read must stop. A NUL is not a line feed, so the first record never ends and the
  // diagnostic stays at record 1.
  for (const bool text_field : {true, false}) {
    const int fd = ::open("/dev/zero", O_RDONLY);
    ASSERT_GE(fd, 0);
    ValueListReader reader(fd);
    std::array<char, 14> field;
    const ReadStatus status =
        text_field ? reader.read_text_field(field) : read_statement(reader, 3).status;
    EXPECT_EQ(status, ReadStatus::bad_value) << text_field;
    EXPECT_TRUE(reader.diagnostic().limit_reached) << text_field;
    EXPECT_EQ(reader.diagnostic().record, 1u) << text_field;
    // Having met the limit the reader stays stopped, even though the device could supply more
    // bytes.
    EXPECT_EQ(read_statement(reader, 1).status, ReadStatus::bad_value) << text_field;
    ::close(fd);
  }
  // The last two records are both 4 bytes long. The tab's extra columns and the carriage return's
  // lack of width change nothing, because the limit counts bytes.
  for (const std::string record : {"\n", "   \n", " \t\r\n"}) {
    testing::EndlessPipe pipe(record);
    ASSERT_GE(pipe.fd(), 0);
    ValueListReader reader(pipe.fd());
    const Statement got = read_statement(reader, 2);
    EXPECT_EQ(got.status, ReadStatus::bad_value);
    EXPECT_TRUE(reader.diagnostic().limit_reached);
    // A record cut short by the limit counts as begun, as in the table above where 20 bytes end in
    // record 4. This quotient is therefore right only while the default limit is a multiple of
    // both record sizes, 1 and 4.
    EXPECT_EQ(reader.diagnostic().record, ValueListReader::kMaxInputBytes / record.size());
    EXPECT_EQ(reader.diagnostic().values_read, 0u);
  }
}

// A statement that leaves the rest of its record reads no byte after the
// one that ends its last value (or the comma or slash that ends the
// statement): with a limit of exactly those bytes it succeeds, and from a
// pipe whose second piece comes only once the first is taken, that piece
// is left unread whenever the first holds every byte needed.
TEST(ValueListReader, LeftRestOfRecordIsNeverRead) {
  const float inf = std::numeric_limits<float>::infinity();
  // The needed count includes the byte that ends the last value, since without it the value could
  // still go on.
  struct LeaveCase {
    std::string text;
    std::size_t needed;  // the bytes the statement takes
    std::vector<float> items;
  };
  // In "1 2 3 remark" the blank after the 3 is byte 6. A carriage return ends nothing, as digits
  // after it would join the value, so "1 2 3\r\n" needs its line feed, byte 7. In "1,2,,x" the
  // second of the two commas, byte 5, settles that the third item is null. Repetitions left over,
  // as in "1 2 3*4 5", need no further byte.
  const LeaveCase cases[] = {
      {"1 2 3 remark\n4\n", 6, {1, 2, 3}},
      {"1,2,3,remark", 6, {1, 2, 3}},
      {"1 2 3" + std::string(100, ' ') + "x", 6, {1, 2, 3}},
      {"1 2 3\t\tx", 6, {1, 2, 3}},
      {"1 2 3\r\n4\n", 7, {1, 2, 3}},
      {"1\n\n2 3 x", 7, {1, 2, 3}},
      {"1 2 INF x", 8, {1, 2, inf}},
      {"1 2*3 x", 6, {1, 3, 3}},
      {"1 2 3*4 5", 8, {1, 2, 4}},
      {"1 2 /x", 5, {1, 2, kU}},
      {"1,2,,x", 5, {1, 2, kU}},
  };
  // Does what read_statement does for three items, but asks the reader not to take the rest of the
  // record.
  auto read_leaving = [](ValueListReader& reader) {
    std::vector<float> items(3, kU);
    const std::vector<std::reference_wrapper<float>> refs(items.begin(), items.end());
    const ReadStatus status = reader.read_values(refs, RecordRest::leave_unread);
    return Statement{status, items};
  };
  for (const LeaveCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.text));
    ValueListReader whole(c.text);
    const Statement got = read_leaving(whole);
    EXPECT_EQ(got.status, ReadStatus::ok);
    EXPECT_EQ(got.items, c.items);

    // The two limits pin the count from both sides: with exactly the needed bytes the items are
    // all read, and with one byte less the statement must stop at the limit.
    ValueListReader just_enough(c.text, c.needed);
    EXPECT_EQ(read_leaving(just_enough).items, c.items);
    ValueListReader one_short(c.text, c.needed - 1);
    EXPECT_EQ(read_leaving(one_short).status, ReadStatus::bad_value);
    EXPECT_TRUE(one_short.diagnostic().limit_reached);

    for (std::size_t split = 1; split < c.text.size(); ++split) {
      testing::PiecewisePipe pipe({c.text.substr(0, split), c.text.substr(split)});
      ASSERT_GE(pipe.fd(), 0);
      ValueListReader reader(pipe.fd());
      const Statement piecewise = read_leaving(reader);
      EXPECT_EQ(piecewise.status, ReadStatus::ok) << "split at " << split;
      EXPECT_EQ(piecewise.items, c.items) << "split at " << split;
      // What the reader left is read straight from the pipe, until the writer closes its end.
      std::string left;
      char bytes[256];
      for (ssize_t n; (n = ::read(pipe.fd(), bytes, sizeof bytes)) > 0;)
        left.append(bytes, static_cast<std::size_t>(n));
      // With six bytes needed, a split at 6 leaves "remark\n4\n" in the pipe. A split at 5 forces
      // a second read, which takes the whole second piece because it is far smaller than one read,
      // so nothing is left.
      EXPECT_EQ(left, split >= c.needed ? c.text.substr(split) : "") << "split at " << split;
    }
  }
  // The next statement still starts on the next record.
  ValueListReader reader("1 2 3 remark\n4\n");
  EXPECT_EQ(read_leaving(reader).items, (std::vector<float>{1, 2, 3}));
  EXPECT_EQ(read_statement(reader, 1).items, (std::vector<float>{4}));
}

}  // namespace
}  // namespace gascomp

namespace gascomp {
namespace {

// What a reader gives for statements of 1, 2, 3, 4, 1, ... items until
// the data ends, as text: each status, the items by their bits and, for a
// failed statement, its diagnostic.
std::string transcript(ValueListReader& reader) {
  std::string out;
  // The bound ends a run even if a reader never reports the end of the data.
  for (std::size_t n = 0; n < 1000; ++n) {
    const Statement got = read_statement(reader, 1 + n % 4);
    out += read_status_name(got.status);
    // Bits rather than values, so that NaNs compare equal to themselves and -0 differs from 0.
    for (const float item : got.items)
      out += " " + std::to_string(testing::bits_of(item));
    if (got.status != ReadStatus::ok) {
      const ReadDiagnostic& d = reader.diagnostic();
      out += " at " + std::to_string(d.record) + ":" + std::to_string(d.column) + " '" + d.text +
             "' after " + std::to_string(d.values_read) + (d.limit_reached ? " limit" : "");
    }
    out += "\n";
    if (got.status == ReadStatus::end_of_file) break;
  }
  return out;
}

// From a buffer of exactly the data's size: values reaching its end take
// the fast path there, and a sanitizer build catches a read past it.
std::string transcript_of_memory(const std::string& data) {
  const std::unique_ptr<char[]> bytes(new char[data.size()]);
  std::copy(data.begin(), data.end(), bytes.get());
  ValueListReader reader(std::string_view(bytes.get(), data.size()));
  return transcript(reader);
}

// The reader is destroyed before the pipe, whose destructor then takes any bytes left over and
// joins the writer thread.
std::string transcript_of_pieces(const std::vector<std::string>& pieces) {
  testing::PiecewisePipe pipe(pieces);
  EXPECT_GE(pipe.fd(), 0);
  ValueListReader reader(pipe.fd());
  return transcript(reader);
}

// Records made of value texts of every kind and the characters between
// them, read three ways that must agree: from memory, where the fast path
// takes most values; from a pipe that gives one byte per read, where every
// value reaches the end of what has been read and the character path takes
// it; and split at every byte across two reads, each value whole on one side
// or cut in two.
TEST(ValueListReader, FastPathAgreesWithTheCharacterPath) {
  // Besides plain numbers these cover exponents far outside float's range, texts with more digits
  // than float can hold, lone signs and points, and every kind of repeat count, good and bad.
  const char* const values[] = {"1.5",
                                "25000.0",
                                "-0.25",
                                "+.5",
                                "7",
                                "0",
                                "100000",
                                "18.5042",
                                "1e3",
                                "2.5D-1",
                                "1.5-3",
                                "1E5-3",
                                "1E5-3x",
                                "INF",
                                "-nan",
                                "1.2.3",
                                "x",
                                "14.7;",
                                "3*2.5",
                                "2*",
                                "2*3*5",
                                "0*4",
                                "*5",
                                "1E400",
                                "-1E-46",
                                ".",
                                "-",
                                "E5",
                                "12345678",
                                "1.23456789012345678901234",
                                "00000000000000000000001.5",
                                "9999999999999999999999"};
  // A carriage return on its own separates nothing: "7", "\r" and "0" together read as 70. None of
  // these strings is empty, so data keeps at least one character when its last one is removed
  // below.
  const char* const between[] = {" ",  "  ",  ",",  ", ", " , ", ",,",   "\n",  "\r\n",
                                 "\t", " \t", "\r", "/",  " / ", "\n\n", "\n,", " \r\r "};
  std::mt19937 random(2024);
  std::uniform_int_distribution<std::size_t> pick_value(0, std::size(values) - 1);
  std::uniform_int_distribution<std::size_t> pick_between(0, std::size(between) - 1);
  std::uniform_int_distribution<int> value_count(1, 7);
  // Each round starts a pipe and a thread for every split of its data, so the running time grows
  // with the length of the data as well as with the number of rounds.
  for (int n = 0; n < 120; ++n) {
    std::string data;
    // The number of values is drawn once, when the loop starts.
    for (int k = value_count(random); k > 0; --k) {
      data += values[pick_value(random)];
      data += between[pick_between(random)];
    }
    if (n % 3 == 0) data.pop_back();  // data that ends in a value, or inside a separator
    SCOPED_TRACE(::testing::PrintToString(data));
    // The reading from memory is the reference for all the piped ones, so the test shows that the
    // paths agree, not that the values are right; the tables above do that.
    const std::string expected = transcript_of_memory(data);
    std::vector<std::string> bytes;
    for (const char c : data)
      bytes.emplace_back(1, c);
    ASSERT_EQ(transcript_of_pieces(bytes), expected) << "one byte per read";
    // Both pieces are non-empty for every split, so each run really involves two reads of data.
    for (std::size_t split = 1; split < data.size(); ++split) {
      ASSERT_EQ(transcript_of_pieces({data.substr(0, split), data.substr(split)}), expected)
          << "split at " << split;
    }
  }
}

}  // namespace
}  // namespace gascomp
