// Every failure of the result file's writes, close and rename, injected into
// a whole run in process: the run reports it, and an older report and the
// directory are left exactly as they were.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "calc/run_driver.h"
#include "platform/error_reason.h"
#include "tests/support/captured_fd.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/scratch_dir.h"

namespace gascomp {
namespace {

using testing::CapturedFd;
using testing::Fault;
using testing::FaultyFileSystem;
using testing::ScratchDir;

const std::string kCase = "POLYTROPIC\n50000 100 300\n80 1.3 18.5\n0.98 0.95 0.78\n";
const std::string kOlderReport = std::string(3000, 'o') + "\r\nAN OLDER, LONGER REPORT\r\n";

struct RunInDir {
  std::optional<ExitStatus> status;  // none when the directory could not be changed
  std::string console;
  std::string errors;
};

// One run of kCase in `dir` through `files`, with the current directory
// restored afterwards.
RunInDir run_in(const ScratchDir& dir, FileSystem& files) {
  char home[4096];
  if (::getcwd(home, sizeof home) == nullptr || ::chdir(dir.path().c_str()) != 0) return {};
  CapturedFd console;
  CapturedFd errors;
  CaseData record;
  RunInDir run;
  run.status = run_case_with(record, {console.fd(), errors.fd()}, files);
  run.console = console.contents();
  run.errors = errors.contents();
  if (::chdir(home) != 0) run.status.reset();
  return run;
}

struct FaultCase {
  const char* name;
  Fault fault;
  const char* operation;
  int error_number;
};

TEST(ResultFileFaults, EveryFailureKeepsTheOlderReportAndLeavesNoNewFile) {
  const FaultCase cases[] = {
      {"first write, disk full", {.failing_write = 1, .write_error = ENOSPC}, "WRITE", ENOSPC},
      {"first write, device error", {.failing_write = 1, .write_error = EIO}, "WRITE", EIO},
      {"short write, then disk full",
       {.failing_write = 2, .write_error = ENOSPC, .short_write = 700},
       "WRITE",
       ENOSPC},
      {"third write, device error",
       {.failing_write = 3, .write_error = EIO, .short_write = 700},
       "WRITE",
       EIO},
      {"close", {.close_error = EIO}, "CLOSE", EIO},
      {"rename", {.rename_error = EXDEV}, "RENAME", EXDEV},
      {"rename, no permission", {.rename_error = EACCES}, "RENAME", EACCES},
  };
  for (const FaultCase& row : cases) {
    SCOPED_TRACE(row.name);
    ScratchDir dir;
    dir.write("DCOMP.DAT", kCase);
    dir.write("RCOMP.RES", kOlderReport);
    FaultyFileSystem files(row.fault);
    const RunInDir run = run_in(dir, files);
    EXPECT_EQ(run.status, ExitStatus::output_failed);
    EXPECT_NE(run.errors.find(std::string("? reason: ") + error_reason(row.error_number)),
              std::string::npos)
        << run.errors;
    EXPECT_NE(run.errors.find(std::string("? operation: ") + row.operation +
                              " on connection 1 (result file RCOMP.RES)"),
              std::string::npos)
        << run.errors;
    // The report is complete on the console before the file is written out.
    EXPECT_EQ(run.console.size(), 2035u);
    EXPECT_EQ(dir.read("RCOMP.RES"), kOlderReport);
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"DCOMP.DAT", "RCOMP.RES"}));
  }
}

TEST(ResultFileFaults, WithoutANewFileTheReportIsWrittenInPlace) {
  ScratchDir dir;
  dir.write("DCOMP.DAT", kCase);
  FaultyFileSystem reference_files({});
  const RunInDir reference = run_in(dir, reference_files);
  ASSERT_EQ(reference.status, ExitStatus::completed);
  const std::string report = dir.read("RCOMP.RES");
  ASSERT_EQ(report.size(), 2035u);

  dir.write("RCOMP.RES", kOlderReport);
  FaultyFileSystem files({.create_error = EACCES});
  const RunInDir run = run_in(dir, files);
  EXPECT_EQ(run.status, ExitStatus::completed);
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(dir.read("RCOMP.RES"), report);  // the older, longer file is cut after it
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"DCOMP.DAT", "RCOMP.RES"}));
}

// In place, the report's room is reserved before the older file is touched:
// a reservation refused leaves it byte for byte.
TEST(ResultFileFaults, InPlaceRoomRefusedKeepsTheOlderReport) {
  for (const int error : {ENOSPC, EFBIG}) {
    SCOPED_TRACE(error_reason(error));
    ScratchDir dir;
    dir.write("DCOMP.DAT", kCase);
    dir.write("RCOMP.RES", kOlderReport);
    FaultyFileSystem files({.create_error = EMFILE, .reserve_error = error});
    const RunInDir run = run_in(dir, files);
    EXPECT_EQ(run.status, ExitStatus::output_failed);
    EXPECT_NE(run.errors.find(std::string("? reason: ") + error_reason(error) +
                              "\n? operation: WRITE on connection 1"),
              std::string::npos)
        << run.errors;
    EXPECT_EQ(dir.read("RCOMP.RES"), kOlderReport);
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"DCOMP.DAT", "RCOMP.RES"}));
  }
}

// A write that fails after the room was reserved is reported; what the
// file then holds is not promised.
TEST(ResultFileFaults, InPlaceWriteFailureIsReported) {
  ScratchDir dir;
  dir.write("DCOMP.DAT", kCase);
  dir.write("RCOMP.RES", kOlderReport);
  FaultyFileSystem files({.failing_write = 2, .write_error = EIO, .short_write = 700,
                          .create_error = EMFILE});
  const RunInDir run = run_in(dir, files);
  EXPECT_EQ(run.status, ExitStatus::output_failed);
  EXPECT_NE(run.errors.find("? operation: WRITE on connection 1"), std::string::npos) << run.errors;
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"DCOMP.DAT", "RCOMP.RES"}));
}

}  // namespace
}  // namespace gascomp
