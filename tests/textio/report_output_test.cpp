// The two outputs: console records and the result file's block buffer.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "tests/support/captured_fd.h"
#include "textio/report_output.h"

namespace gascomp {
namespace {

using testing::CapturedFd;

TEST(ReportOutput, ConsoleHandsOverEachRecordAtOnce) {
  CapturedFd capture;
  ReportOutput console = ReportOutput::console(capture.fd());
  console.write_record("first\r\n");
  EXPECT_EQ(capture.contents(), "first\r\n");
  console.write_record("second\r\n");
  EXPECT_EQ(capture.contents(), "first\r\nsecond\r\n");
  EXPECT_TRUE(console.close());
}

TEST(ReportOutput, MemoryOutputCollectsRecords) {
  std::string sink;
  ReportOutput memory = ReportOutput::memory(&sink);
  memory.write_record("a\r\n");
  memory.write_record("bc\r\n");
  EXPECT_TRUE(memory.close());
  EXPECT_EQ(sink, "a\r\nbc\r\n");
}

TEST(ReportOutput, ResultFileWritesAtCloseAndCutsAnOlderFile) {
  CapturedFd file;
  const std::string old_report(5000, 'o');
  ASSERT_EQ(::write(file.fd(), old_report.data(), old_report.size()), 5000);
  ASSERT_EQ(::lseek(file.fd(), 0, SEEK_SET), 0);
  const int fd = ::dup(file.fd());
  ReportOutput output = ReportOutput::result_file(ResultFile::in_place(fd, 0));
  output.write_record("new report\r\n");
  EXPECT_EQ(file.contents(), old_report);  // still buffered: nothing physically written
  EXPECT_TRUE(output.close());
  EXPECT_EQ(file.contents(), "new report\r\n");
}

TEST(ReportOutput, ResultFileInPlaceIsWrittenWhole) {
  CapturedFd file;
  const std::string old_report(30000, 'o');
  ASSERT_EQ(::write(file.fd(), old_report.data(), old_report.size()), 30000);
  ASSERT_EQ(::lseek(file.fd(), 0, SEEK_SET), 0);
  ReportOutput output = ReportOutput::result_file(ResultFile::in_place(::dup(file.fd()), 0));
  const std::string record = std::string(98, 'r') + "\r\n";
  for (int n = 0; n < 100; ++n)
    output.write_record(record);  // 10000 bytes
  // Written in place, the whole report waits for close: the older file is
  // untouched until its room is reserved.
  EXPECT_EQ(file.contents(), old_report);
  EXPECT_TRUE(output.close());
  std::string expected;
  for (int n = 0; n < 100; ++n)
    expected += record;
  EXPECT_EQ(file.contents(), expected);
}

// Records completed in place: in the memory string, in the file's block
// buffer while they fit (a block they fill goes out), and never for the
// console or records that do not fit the rest of the block.
TEST(ReportOutput, RecordsCompletedInPlaceWhereTheOutputKeepsThem) {
  std::string sink = "x";
  ReportOutput memory = ReportOutput::memory(&sink);
  char* at = memory.begin_records("ab\r\n");
  ASSERT_NE(at, nullptr);
  at[1] = 'B';
  memory.end_records();
  EXPECT_EQ(sink, "xaB\r\n");

  CapturedFd console_fd;
  ReportOutput console = ReportOutput::console(console_fd.fd());
  EXPECT_EQ(console.begin_records("ab\r\n"), nullptr);

  CapturedFd file;
  ReportOutput output = ReportOutput::result_file(ResultFile::in_place(::dup(file.fd()), 0));
  const std::string record = std::string(8190 - 100, 'r') + "\r\n";
  output.write_record(std::string(98, 'a') + "\r\n");
  EXPECT_EQ(output.begin_records(record + "\r\n"), nullptr);  // one byte past the block
  char* in_block = output.begin_records(record);
  ASSERT_NE(in_block, nullptr);
  in_block[0] = 'R';
  EXPECT_EQ(file.contents(), "");
  output.end_records();  // the block is full: handed to the file, kept there until close
  EXPECT_EQ(file.contents(), "");
  output.write_record("tail\r\n");
  EXPECT_TRUE(output.close());
  EXPECT_EQ(file.contents(), std::string(98, 'a') + "\r\nR" + record.substr(1) + "tail\r\n");
}

TEST(ReportOutput, UnwrittenFileKeepsItsContents) {
  CapturedFd file;
  ASSERT_EQ(::write(file.fd(), "older", 5), 5);
  ASSERT_EQ(::lseek(file.fd(), 0, SEEK_SET), 0);
  ReportOutput output = ReportOutput::result_file(ResultFile::in_place(::dup(file.fd()), 0));
  EXPECT_TRUE(output.close());
  EXPECT_EQ(file.contents(), "older");
}

TEST(ReportOutput, AbandonedOutputDropsItsBuffer) {
  CapturedFd file;
  ASSERT_EQ(::write(file.fd(), "older", 5), 5);
  ASSERT_EQ(::lseek(file.fd(), 0, SEEK_SET), 0);
  {
    ReportOutput output = ReportOutput::result_file(ResultFile::in_place(::dup(file.fd()), 0));
    output.write_record("partial\r\n");
  }
  EXPECT_EQ(file.contents(), "older");
}

TEST(ReportOutput, ReadOnlyFileFailsAtItsFirstWriteWithItsReason) {
  CapturedFd file;
  const int read_only = ::open(("/proc/self/fd/" + std::to_string(file.fd())).c_str(), O_RDONLY);
  ASSERT_GE(read_only, 0);
  ReportOutput output = ReportOutput::result_file(ResultFile::in_place(read_only, EROFS));
  output.write_record("title\r\n");
  ASSERT_TRUE(output.failed());
  EXPECT_STREQ(output.failure().operation, "WRITE");
  EXPECT_EQ(output.failure().error_number, EROFS);
  output.write_record("more\r\n");  // ignored after the failure
  EXPECT_FALSE(output.close());
  EXPECT_EQ(file.contents(), "");
}

TEST(ReportOutput, FullDeviceReportsTheSystemReason) {
  const int full = ::open("/dev/full", O_WRONLY);
  if (full < 0) GTEST_SKIP() << "no /dev/full on this machine";
  ReportOutput file = ReportOutput::result_file(ResultFile::in_place(full, 0));
  file.write_record("report\r\n");
  EXPECT_FALSE(file.failed());  // still in the buffer
  EXPECT_FALSE(file.close());
  EXPECT_STREQ(file.failure().operation, "WRITE");
  EXPECT_EQ(file.failure().error_number, ENOSPC);

  const int full_console = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(full_console, 0);
  ReportOutput console = ReportOutput::console(full_console);
  console.write_record("line\r\n");
  EXPECT_TRUE(console.failed());
  EXPECT_EQ(console.failure().error_number, ENOSPC);
  ::close(full_console);
}

}  // namespace
}  // namespace gascomp
