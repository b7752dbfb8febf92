// The line on standard error that says why a case was rejected, for the
// mistakes people make in hand-written case files.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/process.h"

namespace gascomp {
namespace {

using testing::RunOptions;
using testing::RunResult;
using testing::ScratchDir;

// The program's own one-line messages on standard output end in CR LF. The tests compare them
// whole, apart from the diagnostic on standard error, so both streams are pinned in each rejected
// run.
const std::string kMissing = "   DATA FILE DOES NOT EXIST\r\n";
const std::string kBadValue = "   ERROR MESSAGE IN THE DATA VALUE\r\n";
// Starts with a line feed so that a keyword can be put straight in front of it: the keyword
// becomes record 1 and the nine values fill records 2 to 4.
const std::string kGroups = "\n25000.0, 14.7, 58.8\n60.0, 1.3, 16.04\n0.998, 0.985, 0.76\n";
// Begins with the quote that closes the keyword. A row supplies the opening quote and the 14
// columns, padded with blanks: "Adiabatic" is 9 characters, so 5 blanks follow it.
const std::string kKeywordRule =
    "\" not recognised; columns 1 to 14 must hold ADIABATIC, adiabatic, POLYTROPIC or "
    "polytropic from column 1, followed by blanks only\n";
// Carries its own "gascomp: " prefix because it is a second line, printed after the one that
// reports the failed open.
const std::string kTextExtensionHint =
    "gascomp: DCOMP.DAT not found, but DCOMP.DAT.txt is here: rename it to DCOMP.DAT (Windows "
    "may hide the .txt extension)\n";
const std::string kUtf16 =
    "gascomp: DCOMP.DAT: the file looks like UTF-16 text; save it as plain ASCII or UTF-8 text\n";

// Text as UTF-16, little-endian or big-endian, with or without a byte-order mark.
std::string utf16(const std::string& text, bool little_endian, bool mark) {
  std::string out;
  // Neither mark holds a NUL byte, so assigning from a plain literal keeps both bytes.
  if (mark) out = little_endian ? "\xFF\xFE" : "\xFE\xFF";
  for (const char c : text) {
    // The braces list the two bytes, so the NUL is kept; a string built from a plain literal would
    // stop at it. 'A' becomes 41 00 in little-endian order and 00 41 in big-endian. The zero high
    // byte is right for ASCII text only.
    out += little_endian ? std::string{c, '\0'} : std::string{'\0', c};
  }
  return out;
}

struct Row {
  const char* name;
  std::string case_text;
  // A reference, so it must be bound to a string that outlives the rows, as the constants above
  // do; a temporary would be gone before the loop reads it.
  const std::string& message;
  std::string diagnostic;
};

TEST(Diagnostics, EachMistakeSaysWhatWentWrong) {
  const std::string p = "gascomp: DCOMP.DAT: ";
  // Records count from 1 with the keyword's, and blank ones count too, so a blank line moves group
  // 2 to record 4. Columns also count from 1: "25000.0, " takes 9, so "14.7;" stands in column 10.
  // A tab advances to the next multiple of 8 plus 1: in "1\t1 1.2.3" the second 1 is in column 9
  // and "1.2.3" in column 11. Trouble with the keyword expects kMissing; an empty file or trouble
  // with the values expects kBadValue.
  const std::vector<Row> rows = {
      {"wrong case", "Adiabatic" + kGroups, kMissing,
       p + "record 1: keyword \"Adiabatic     " + kKeywordRule},
      {"remark before column 15", "ADIABATIC run 2" + kGroups, kMissing,
       p + "record 1: keyword \"ADIABATIC run " + kKeywordRule},
      {"control bytes escaped", std::string("ADIA\x01\x7f\"\\", 8) + kGroups, kMissing,
       p + "record 1: keyword \"ADIA\\x01\\x7F\\\"\\\\      " + kKeywordRule},
      {"UTF-16 with a byte-order mark", utf16("ADIABATIC" + kGroups, true, true), kMissing, kUtf16},
      {"UTF-16 without a byte-order mark", utf16("ADIABATIC" + kGroups, true, false), kMissing,
       kUtf16},
      {"UTF-16 big-endian", utf16("POLYTROPIC" + kGroups, false, true), kMissing, kUtf16},
      {"NUL bytes only", std::string(100000, '\0'), kMissing,
       p + "record 1 begins with NUL bytes instead of the keyword: the file is not text; save it "
           "as plain ASCII or UTF-8 text\n"},
      {"a NUL byte for the keyword", std::string(1, '\0') + kGroups, kMissing,
       p + "record 1 begins with a NUL byte instead of the keyword: the file is not text; save "
           "it as plain ASCII or UTF-8 text\n"},
      {"empty file", "", kBadValue,
       p + "the file is empty; its first record must hold the keyword\n"},
      {"semicolon in group 1", "ADIABATIC\n25000.0, 14.7;, 58.8\n60.0, 1.3, 16.04\n1 1 1\n",
       kBadValue, p + "record 2, column 10: \"14.7;\" is not a valid number (inlet pressure P1)\n"},
      {"two points in group 1", "ADIABATIC\n1.2.3 14.7 58.8\n60 1.3 16.04\n1 1 1\n", kBadValue,
       p + "record 2, column 1: \"1.2.3\" is not a valid number (gas flow rate W)\n"},
      {"two points in group 2", "ADIABATIC\n25000 14.7 58.8\n\n60 1.2.3 16.04\n1 1 1\n", kBadValue,
       p + "record 4, column 4: \"1.2.3\" is not a valid number (ratio of specific heats k)\n"},
      {"two points in group 3", "POLYTROPIC\n25000 14.7 58.8\n60 1.3 16.04\n1\t1 1.2.3\n",
       kBadValue,
       p + "record 4, column 11: \"1.2.3\" is not a valid number (polytropic efficiency)\n"},
      {"only eight values", "ADIABATIC\n25000 14.7 58.8\n60 1.3 16.04\n0.998 0.985\n", kBadValue,
       p + "the data ends after 8 of the 9 values; the next one expected is the adiabatic "
           "efficiency (value group 3, value 3)\n"},
      {"keyword only", "polytropic\n", kBadValue,
       p + "the data ends after 0 of the 9 values; the next one expected is the gas flow "
           "rate W (value group 1, value 1)\n"},
      {"over 1 MiB before the ninth value",
       "ADIABATIC\n25000 14.7 58.8\n60 1.3 16.04\n0.998 0.985" + std::string(1100000, '\n') +
           "0.76\n",
       kBadValue,
       p + "more than 1048576 bytes read before the case could be completed (an endless "
           "source?)\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A new directory for each row keeps one row's files from affecting the next.
    ScratchDir dir;
    dir.write("DCOMP.DAT", row.case_text);
    const RunResult run = testing::run_gascomp(dir.path());
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.out, row.message);
    EXPECT_EQ(run.err, row.diagnostic);
  }
}

TEST(Diagnostics, CaseFileThatCannotBeOpened) {
  const std::string p = "gascomp: DCOMP.DAT: ";
  struct OpenRow {
    const char* name;
    // Sets up the directory just before the run. A function is needed because rows differ in kind:
    // files, directories and permission bits.
    std::function<void(const ScratchDir&)> arrange;
    // Root passes over permission bits, so a file of mode 0 is refused only to an ordinary user.
    bool unprivileged;
    std::string diagnostic;
  };
  // The .txt hint is expected only when DCOMP.DAT is absent and DCOMP.DAT.txt is not a directory.
  // The note on a lower-case name goes inside the first line instead, so the two can appear
  // together.
  const std::vector<OpenRow> rows = {
      {"missing", [](const ScratchDir&) {}, false, p + "No such file or directory\n"},
      {"lower-case name",
       [](const ScratchDir& dir) { dir.write("dcomp.dat", "ADIABATIC" + kGroups); }, false,
       p + "No such file or directory (but \"dcomp.dat\" exists: the name must be DCOMP.DAT, "
           "in capitals)\n"},
      {"a directory", [](const ScratchDir& dir) { ::mkdir(dir.file("DCOMP.DAT").c_str(), 0755); },
       false, p + "Is a directory\n"},
      {"saved as DCOMP.DAT.txt",
       [](const ScratchDir& dir) { dir.write("DCOMP.DAT.txt", "ADIABATIC" + kGroups); }, false,
       p + "No such file or directory\n" + kTextExtensionHint},
      {"lower-case name and DCOMP.DAT.txt",
       [](const ScratchDir& dir) {
         dir.write("dcomp.dat", "ADIABATIC" + kGroups);
         dir.write("DCOMP.DAT.txt", "ADIABATIC" + kGroups);
       },
       false,
       p +
           "No such file or directory (but \"dcomp.dat\" exists: the name must be DCOMP.DAT, "
           "in capitals)\n" +
           kTextExtensionHint},
      {"DCOMP.DAT.txt beside a DCOMP.DAT that is a directory",
       [](const ScratchDir& dir) {
         ::mkdir(dir.file("DCOMP.DAT").c_str(), 0755);
         dir.write("DCOMP.DAT.txt", "ADIABATIC" + kGroups);
       },
       false, p + "Is a directory\n"},
      {"DCOMP.DAT.txt that is a directory",
       [](const ScratchDir& dir) { ::mkdir(dir.file("DCOMP.DAT.txt").c_str(), 0755); }, false,
       p + "No such file or directory\n"},
      {"unreadable",
       [](const ScratchDir& dir) {
         // Written before the mode is cleared, since a test run by an ordinary user could not open
         // the file for writing afterwards.
         dir.write("DCOMP.DAT", "ADIABATIC" + kGroups);
         ::chmod(dir.file("DCOMP.DAT").c_str(), 0);
       },
       true, p + "Permission denied\n"},
  };
  for (const OpenRow& row : rows) {
    SCOPED_TRACE(row.name);
    // Skips this row alone; GTEST_SKIP would return from the test and drop the rows after it.
    if (row.unprivileged && !testing::can_run_unprivileged()) {
      std::printf("row skipped: root without setpriv cannot drop privileges\n");
      continue;
    }
    // Mode 0777 lets the user of an unprivileged run enter the directory and create files there.
    // Otherwise "Permission denied" could come from the directory, and a missing report would
    // prove nothing.
    ScratchDir dir;
    ::chmod(dir.path().c_str(), 0777);
    row.arrange(dir);
    RunOptions options;
    options.unprivileged = row.unprivileged;
    const RunResult run = testing::run_gascomp(dir.path(), options);
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.out, kMissing);
    EXPECT_EQ(run.err, row.diagnostic);
    EXPECT_FALSE(dir.exists("RCOMP.RES"));
  }
}

TEST(Diagnostics, CompletedRunsWriteNothingToStandardError) {
  // The byte-order mark is a separate literal because a hex escape takes in every hex digit that
  // follows: "\xBFA" would swallow the A of ADIABATIC.
  for (const std::string& case_text : {"\xEF\xBB\xBF"
                                       "ADIABATIC" +
                                           kGroups,
                                       "POLYTROPIC" + kGroups}) {
    ScratchDir dir;
    dir.write("DCOMP.DAT", case_text);
    const RunResult run = testing::run_gascomp(dir.path());
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.err, "");
    // The adiabatic text starts with the mark's byte EF, so a first byte of 'P' tells the
    // polytropic case apart. The sizes are exact byte counts and change with any change in a
    // report's length.
    EXPECT_EQ(dir.read("RCOMP.RES").size(), case_text[0] == 'P' ? 2035u : 1644u);
  }
}

// Nothing after the ninth value is read: a remark of any length on its
// record, even one that never ends, leaves the run and its report exactly
// as they are without it.
TEST(Diagnostics, NothingAfterTheNinthValueIsRead) {
  const std::string case_text = "POLYTROPIC" + kGroups;
  // Leaves record 4 open after 0.76, so that what is appended lands on the ninth value's own
  // record.
  const std::string values = case_text.substr(0, case_text.size() - 1);  // no last line feed
  ScratchDir plain_dir;
  plain_dir.write("DCOMP.DAT", case_text);
  const RunResult plain = testing::run_gascomp(plain_dir.path());
  // Fatal, because every comparison below is with this run.
  ASSERT_EQ(plain.exit_status, 0);
  const std::string report = plain_dir.read("RCOMP.RES");

  for (const char filler : {'r', ' ', '\0'}) {
    // PrintToString shows a NUL visibly as an escape in the failure message.
    SCOPED_TRACE(::testing::PrintToString(std::string(1, filler)));
    {
      // The enclosing block ends this trace before the FIFO half starts, so its failures are not
      // labelled with both names.
      SCOPED_TRACE("a remark past 1 MiB");
      ScratchDir dir;
      // The blank ends the number 0.76. The 1100000 bytes exceed the 1048576 at which a case still
      // lacking its ninth value is rejected; here that value comes first, so the run must succeed.
      dir.write("DCOMP.DAT", values + " " + std::string(1100000, filler) + "\n");
      const RunResult run = testing::run_gascomp(dir.path());
      EXPECT_EQ(run.exit_status, 0);
      EXPECT_EQ(run.out, plain.out);
      EXPECT_EQ(run.err, "");
      EXPECT_EQ(dir.read("RCOMP.RES"), report);
    }
    SCOPED_TRACE("a FIFO that never ends");
    ScratchDir dir;
    ASSERT_EQ(::mkfifo(dir.file("DCOMP.DAT").c_str(), 0644), 0);
    // Held open for reading and writing, the FIFO always has a writer, so
    // its data never ends; the writer does not block and stops when told.
    const int fifo = ::open(dir.file("DCOMP.DAT").c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(fifo, 0);
    const std::string start = values + " ";
    // The whole case is in the FIFO before the writer or the program starts, so the filler can
    // only follow it. This is also the last fatal check before the thread exists: returning with
    // an unjoined std::thread would end the process.
    ASSERT_EQ(::write(fifo, start.data(), start.size()), static_cast<ssize_t>(start.size()));
    std::atomic<bool> stop{false};
    std::thread writer([&] {
      const std::string block(4096, filler);
      while (!stop) {
        // A full FIFO makes the non-blocking write fail at once. The thread then pauses and looks
        // at stop again; a blocking write could hang once the program has stopped reading, and
        // join would never return.
        if (::write(fifo, block.data(), block.size()) < 0) {
          std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
      }
    });
    // Returns only if the program finishes without waiting for an end of file, which this FIFO
    // never gives while the descriptor is open.
    const RunResult run = testing::run_gascomp(dir.path());
    // The flag comes first, then the join, then the close, so that the thread never writes to a
    // closed descriptor.
    stop = true;
    writer.join();
    ::close(fifo);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.out, plain.out);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(dir.read("RCOMP.RES"), report);
  }
}

}  // namespace
}  // namespace gascomp
