// The built program over an older RCOMP.RES when things go wrong around
// it: a file-size limit, closed standard descriptors, a run killed at any
// moment, several runs and a reader at once, a read-only file or file
// system, and a case file that never ends.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/process.h"

namespace gascomp {
namespace {

using testing::RunOptions;
using testing::RunResult;
using testing::ScratchDir;

const std::string kAdiabatic = "ADIABATIC\n50000 100 300\n80 1.3 18.5\n0.98 0.95 0.78\n";
const std::string kPolytropic = "POLYTROPIC\n50000 100 300\n80 1.3 18.5\n0.98 0.95 0.78\n";
// 3027 bytes, longer than a new report, so a report written over it without cutting the file would
// leave a visible tail.
const std::string kOlderReport = std::string(3000, 'o') + "\r\nAN OLDER, LONGER REPORT\r\n";
const std::string kBadValueMessage = "   ERROR MESSAGE IN THE DATA VALUE\r\n";
// Compared with the whole directory listing, so a leftover temporary file fails a test as surely
// as a missing one.
const std::vector<std::string> kJustTheCase = {"DCOMP.DAT", "RCOMP.RES"};

// The result file a completed run of `case_text` writes.
std::string report_of(const std::string& case_text) {
  // A directory of its own keeps this reference run apart from the older report and the limits of
  // the calling test.
  ScratchDir dir;
  dir.write("DCOMP.DAT", case_text);
  const RunResult run = testing::run_gascomp(dir.path());
  EXPECT_EQ(run.exit_status, 0);
  return dir.read("RCOMP.RES");
}

bool is_new_file(const std::string& name) {
  // A search that may match only at position 0 is a prefix test: RCOMP.RES itself, without the
  // leading dot, does not pass.
  return name.rfind(".RCOMP.RES.", 0) == 0;
}

TEST(ResultFileSafety, FileSizeLimitKeepsTheOlderReport) {
  ScratchDir dir;
  dir.write("DCOMP.DAT", kAdiabatic);
  dir.write("RCOMP.RES", kOlderReport);
  RunOptions options;
  // Captured standard output is a regular file too and falls under the same limit, so the value
  // has to lie between the two sizes.
  options.file_size_limit = 1600;  // the console copy (1575 bytes) fits, the file (1644) does not
  const RunResult run = testing::run_gascomp(dir.path(), options);
  // The default action of SIGXFSZ would end the run with a negative status; 255 shows that the
  // program lived to report the failed write.
  EXPECT_EQ(run.exit_status, 255);
  EXPECT_NE(run.err.find("? reason: File too large"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("WRITE on connection 1"), std::string::npos) << run.err;
  EXPECT_EQ(dir.read("RCOMP.RES"), kOlderReport);
  EXPECT_EQ(dir.names(), kJustTheCase);
}

// No descriptor left for a new file: the report is written in place, and
// the file-size limit is met before any byte of the older file changes.
TEST(ResultFileSafety, FileSizeLimitInPlaceKeepsTheOlderReport) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
  GTEST_SKIP() << "the sanitizers' runtime needs descriptors beyond the five allowed here";
#endif
  const std::string older = std::string(3900, 'o') + "\r\nAN OLDER, LONGER REPORT\r\n";
  ScratchDir dir;
  dir.write("DCOMP.DAT", kAdiabatic);
  dir.write("RCOMP.RES", older);
  RunOptions options;
  options.open_file_limit = 5;  // the standard three, DCOMP.DAT and RCOMP.RES
  // A plain write at the start of the older file could still put down 512 bytes before meeting
  // this limit, so the unchanged content checked below rules out such a partial write.
  options.file_size_limit = 512;
  // The limit applies to regular files, not to a device, so the console copy cannot be what fails
  // here.
  options.stdout_path = "/dev/null";
  const RunResult run = testing::run_gascomp(dir.path(), options);
  EXPECT_EQ(run.exit_status, 255);
  EXPECT_NE(run.err.find("? reason: File too large"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("WRITE on connection 1"), std::string::npos) << run.err;
  EXPECT_EQ(dir.read("RCOMP.RES"), older);
  EXPECT_EQ(dir.names(), kJustTheCase);

  // With room enough the same path completes and cuts the older file.
  options.file_size_limit = -1;
  EXPECT_EQ(testing::run_gascomp(dir.path(), options).exit_status, 0);
  EXPECT_EQ(dir.read("RCOMP.RES"), report_of(kAdiabatic));
  EXPECT_EQ(dir.names(), kJustTheCase);
}

TEST(ResultFileSafety, ClosedStandardDescriptorsNeverReachTheResultFile) {
  struct Row {
    std::vector<int> closed;
    int exit_status;
  };
  const std::string report = report_of(kAdiabatic);
  // Rows that close 1 expect 255, the others 0. A new descriptor takes the lowest free number, so
  // with 1 closed the result file could become standard output and receive the console copy; the
  // directory and content checks below would show it.
  for (const Row& row : {Row{{0}, 0}, Row{{0, 1}, 255}, Row{{1}, 255}, Row{{1, 2}, 255},
                         Row{{0, 1, 2}, 255}, Row{{2}, 0}}) {
    std::string closed;
    for (const int fd : row.closed)
      closed += std::to_string(fd) + " ";
    SCOPED_TRACE("closed: " + closed);
    ScratchDir dir;
    dir.write("DCOMP.DAT", kAdiabatic);
    dir.write("RCOMP.RES", kOlderReport);
    RunOptions options;
    options.closed = row.closed;
    const RunResult run = testing::run_gascomp(dir.path(), options);
    EXPECT_EQ(run.exit_status, row.exit_status);
    EXPECT_EQ(dir.read("RCOMP.RES"), row.exit_status == 0 ? report : kOlderReport);
    EXPECT_EQ(dir.names(), kJustTheCase);
    // With 2 closed the message has nowhere to go, so the capture must be empty even for a failing
    // row such as {1, 2}.
    const bool error_open = std::find(row.closed.begin(), row.closed.end(), 2) == row.closed.end();
    if (row.exit_status != 0 && error_open) {
      EXPECT_NE(run.err.find("? reason: Bad file descriptor"), std::string::npos) << run.err;
      EXPECT_NE(run.err.find("on the console"), std::string::npos) << run.err;
    } else {
      EXPECT_EQ(run.err, "");
    }
  }
}

TEST(ResultFileSafety, RunKilledAtAnyMomentLeavesTheOldOrTheNewReport) {
  const std::string report = report_of(kPolytropic);
  ScratchDir dir;
  dir.write("DCOMP.DAT", kPolytropic);
  // The fixed seed repeats the same delays in each execution of the test, though the point each
  // kill reaches still depends on scheduling.
  std::mt19937 random(20261221);
  std::uniform_int_distribution<int> delay_us(0, 1500);
  int old_seen = 0;
  int new_seen = 0;
  for (int round = 0; round < 150; ++round) {
    // Restored in each round, so finding the new report afterwards means that this round's run put
    // it there.
    dir.write("RCOMP.RES", kOlderReport);
    const int pid = testing::start_gascomp(dir.path());
    // The delay may outlast the run. The finished child stays a zombie until waitpid, so its pid
    // is still valid for kill and the round counts as a new report.
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    const std::string left = dir.read("RCOMP.RES");
    ASSERT_TRUE(left == kOlderReport || left == report)
        << "round " << round << ": " << left.size() << " bytes";
    (left == report ? new_seen : old_seen) += 1;
    // A killed run may leave its new file, under a name that says what it is.
    for (const std::string& name : dir.names()) {
      if (name == "DCOMP.DAT" || name == "RCOMP.RES") continue;
      ASSERT_TRUE(is_new_file(name)) << name;
      // Removed so that a file left by one round is not met again in the next.
      std::remove(dir.file(name).c_str());
    }
  }
  // Recorded and not asserted: how the rounds split between old and new depends on the speed of
  // the machine.
  RecordProperty("old_seen", old_seen);
  RecordProperty("new_seen", new_seen);
}

// SIGINT, SIGTERM and SIGHUP at random moments of the classic run and of a
// sweep writing two files: each run ends by its signal (or completes), the
// result files hold an older or a whole new file, and no new file is left.
TEST(ResultFileSafety, EndingSignalsLeaveNoNewFile) {
  struct Row {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> outputs;
    int max_delay_us;
  };
  const Row rows[] = {
      {"classic run", {}, {"RCOMP.RES"}, 3000},
      {"sweep",
       {"sweep", "DCOMP.DAT", "--vary", "P2=110:5000:1", "-o", "table.csv", "--plot", "chart.svg"},
       {"table.csv", "chart.svg"},
       30000},
  };
  std::mt19937 random(20261222);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ScratchDir dir;
    dir.write("DCOMP.DAT", kPolytropic);
    // The files a completed run leaves.
    ASSERT_EQ(::waitpid(testing::start_gascomp(dir.path(), row.arguments), nullptr, 0) > 0, true);
    // Taken from an undisturbed run with the same arguments, these are the only new contents
    // accepted in the rounds below.
    std::vector<std::string> complete;
    for (const std::string& output : row.outputs)
      complete.push_back(dir.read(output));
    std::uniform_int_distribution<int> delay_us(0, row.max_delay_us);
    int signalled = 0;
    for (int round = 0; round < 150; ++round) {
      // Rounds 0, 1 and 2 send SIGINT, SIGTERM and SIGHUP, and so on in turn, which gives each
      // signal 50 of the 150 rounds.
      const int signal_number = std::array{SIGINT, SIGTERM, SIGHUP}[round % 3];
      for (const std::string& output : row.outputs)
        dir.write(output, kOlderReport);
      const int pid = testing::start_gascomp(dir.path(), row.arguments);
      std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
      ::kill(pid, signal_number);
      int status = 0;
      ::waitpid(pid, &status, 0);
      // Two endings are accepted: death by the very signal sent, or a normal exit with 0 when the
      // run finished first. A program that caught the signal and exited with a code of its own
      // would fail here.
      if (WIFSIGNALED(status)) {
        ASSERT_EQ(WTERMSIG(status), signal_number) << "round " << round;
        ++signalled;
      } else {
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
      }
      // Each output is judged by itself, so a sweep stopped between its two files may leave a new
      // table.csv beside an older chart.svg.
      for (std::size_t i = 0; i < row.outputs.size(); ++i) {
        const std::string left = dir.read(row.outputs[i]);
        ASSERT_TRUE(left == kOlderReport || left == complete[i])
            << "round " << round << ": " << row.outputs[i] << " " << left.size() << " bytes";
      }
      std::vector<std::string> names = row.outputs;
      names.push_back("DCOMP.DAT");
      // The listing is compared in byte order, where capitals come first: DCOMP.DAT, chart.svg,
      // table.csv.
      std::sort(names.begin(), names.end());
      // Stricter than the SIGKILL test, which tolerates a leftover new file: these signals can be
      // caught, so the program has the chance to remove it.
      ASSERT_EQ(dir.names(), names) << "round " << round;
    }
    // If every run had finished before its signal, the rounds would have shown nothing about
    // interrupted runs.
    EXPECT_GT(signalled, 0);
    RecordProperty(std::string(row.name) + " signalled", signalled);
  }
}

TEST(ResultFileSafety, ReadersOfConcurrentRunsSeeOnlyWholeReports) {
  const std::vector<std::string> cases = {
      kAdiabatic, kPolytropic,
      "ADIABATIC\n25000.0, 14.7, 58.8\n60.0, 1.3, 16.04\n0.998 0.985 0.76\n",
      "polytropic\n1e5 50 200\n100 1.25 20\n1 0.9 0.7\n"};
  std::set<std::string> whole = {kOlderReport};
  for (const std::string& text : cases)
    whole.insert(report_of(text));
  // The set drops duplicates, so a size of 5 proves that the four reports and the older text all
  // differ.
  ASSERT_EQ(whole.size(), cases.size() + 1);

  ScratchDir dir;
  dir.write("RCOMP.RES", kOlderReport);
  std::atomic<bool> running{true};
  std::atomic<int> reads{0};
  std::atomic<int> torn{0};
  std::thread reader([&] {
    while (running) {
      // Counted in an atomic and checked after the join. A read passes if it equals any one of the
      // five whole texts, since the order in which the runs finish is not fixed.
      if (whole.count(dir.read("RCOMP.RES")) == 0) ++torn;
      ++reads;
    }
  });
  // All 40 runs (10 rounds of 4 cases) are started before the first is waited for, so that many of
  // them can overlap.
  std::vector<int> pids;
  for (int round = 0; round < 10; ++round) {
    for (const std::string& text : cases) {
      // Each run reads its own case: DCOMP.DAT is itself replaced whole.
      dir.write("DCOMP.DAT.next", text);
      ASSERT_EQ(std::rename(dir.file("DCOMP.DAT.next").c_str(), dir.file("DCOMP.DAT").c_str()), 0);
      pids.push_back(testing::start_gascomp(dir.path()));
    }
  }
  int failed_runs = 0;
  for (const int pid : pids) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed_runs;
  }
  // Cleared only after the last run is reaped, so the reader covers the whole time in which the
  // file can change.
  running = false;
  reader.join();
  EXPECT_EQ(failed_runs, 0);
  EXPECT_EQ(torn.load(), 0) << "of " << reads.load() << " reads";
  EXPECT_EQ(whole.count(dir.read("RCOMP.RES")), 1u);
  // DCOMP.DAT.next was renamed away each time, so any third name here would be a file left by a
  // run.
  EXPECT_EQ(dir.names(), kJustTheCase);
}

TEST(ResultFileSafety, EndlessCaseFileEndsWithTheDataMessage) {
  {
    SCOPED_TRACE("/dev/zero");
    ScratchDir dir;
    // The device gives zero bytes without end and without a line break, so a program that waited
    // for the end of the file or of the line would hang.
    ASSERT_EQ(::symlink("/dev/zero", dir.file("DCOMP.DAT").c_str()), 0);
    const RunResult run = testing::run_gascomp(dir.path());
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.out, kBadValueMessage);
  }
  for (const std::string& record : {std::string("\n"), std::string("      \r\n")}) {
    SCOPED_TRACE("a FIFO of endless blank records");
    ScratchDir dir;
    ASSERT_EQ(::mkfifo(dir.file("DCOMP.DAT").c_str(), 0644), 0);
    // Opened for reading and writing, the FIFO always has a writer, so the
    // program sees endless records and never an early end; the writer does
    // not block and stops when told.
    const int fifo = ::open(dir.file("DCOMP.DAT").c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(fifo, 0);
    // Written before the program starts, so the first record is a valid one and the endless blanks
    // begin where the data should follow.
    ASSERT_EQ(::write(fifo, "ADIABATIC\n", 10), 10);
    std::atomic<bool> stop{false};
    std::thread writer([&] {
      while (!stop) {
        // A full FIFO makes the non-blocking write fail, hence the pause. Records this short go in
        // whole or not at all, so none is ever split.
        if (::write(fifo, record.data(), record.size()) < 0) {
          std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
      }
    });
    const RunResult run = testing::run_gascomp(dir.path());
    // The order matters: the writer has to stop and be joined before its descriptor is closed.
    // Until then this descriptor also counts as a reader, so writes made after the program exits
    // raise no SIGPIPE.
    stop = true;
    writer.join();
    ::close(fifo);
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.out, kBadValueMessage);
  }
}

TEST(ResultFileSafety, ReadOnlyResultFileGivesItsReason) {
  if (!testing::can_run_unprivileged())
    GTEST_SKIP() << "root without setpriv: cannot drop privileges";
  ScratchDir dir;
  dir.write("DCOMP.DAT", kAdiabatic);
  dir.write("RCOMP.RES", kOlderReport);
  // Mode 0444 refuses writing to the owner as well, so the test holds whether the run keeps the
  // test's user or is switched to another.
  ASSERT_EQ(::chmod(dir.file("RCOMP.RES").c_str(), 0444), 0);
  // The open directory would let the program rename a new file over the old one, so the expected
  // refusal has to come from the mode of the file itself.
  ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
  RunOptions options;
  options.unprivileged = true;
  const RunResult run = testing::run_gascomp(dir.path(), options);
  EXPECT_EQ(run.exit_status, 255);
  EXPECT_NE(run.err.find("? reason: Permission denied"), std::string::npos) << run.err;
  // The reported reason has to be the first failure, not a later one caused by using a descriptor
  // that was never opened.
  EXPECT_EQ(run.err.find("Bad file descriptor"), std::string::npos) << run.err;
  EXPECT_EQ(dir.read("RCOMP.RES"), kOlderReport);
}

TEST(ResultFileSafety, UnwritableDirectoryIsWrittenInPlace) {
  if (!testing::can_run_unprivileged())
    GTEST_SKIP() << "root without setpriv: cannot drop privileges";
  const std::string report = report_of(kAdiabatic);
  ScratchDir dir;
  dir.write("DCOMP.DAT", kAdiabatic);
  dir.write("RCOMP.RES", kOlderReport);
  ASSERT_EQ(::chmod(dir.file("RCOMP.RES").c_str(), 0666), 0);
  // Without write permission here no new file can be created beside the old one, while mode 0666
  // still lets the old one be opened for writing.
  ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
  RunOptions options;
  options.unprivileged = true;
  const RunResult run = testing::run_gascomp(dir.path(), options);
  EXPECT_EQ(run.exit_status, 0) << run.err;
  // Equality also proves the cut: the older text is longer, and its tail would remain after a
  // plain overwrite.
  EXPECT_EQ(dir.read("RCOMP.RES"), report);
}

// A read-only file system needs a mount: possible without privileges
// inside a user and mount namespace, where the system allows them.
TEST(ResultFileSafety, ReadOnlyFileSystemGivesItsReason) {
  // Probes with the same unshare flags as the script: -r maps the current user to root inside the
  // namespace, and -m gives it mounts of its own.
  if (std::system("unshare -rm true >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "no user namespaces here: cannot mount a read-only file system";
  ScratchDir outside;
  ScratchDir mount_point;
  outside.write("DCOMP.DAT", kAdiabatic);
  // In the inner shell $1 is the mount point, $2 the outside directory and $3 the binary; the
  // extra sh fills $0. A failure in any setup step exits with 99. The mount is seen only inside
  // the namespace, so the output, the status and a copy of the result file are saved to the
  // outside directory.
  const std::string script =
      "unshare -rm sh -c '"
      "mount -t tmpfs tmpfs \"$1\" && cp \"$2/DCOMP.DAT\" \"$1/\" && printf old > \"$1/RCOMP.RES\" "
      "&& mount -o remount,ro \"$1\" && cd \"$1\" || exit 99; "
      "\"$3\" > \"$2/out\" 2> \"$2/err\"; echo $? > \"$2/status\"; cat RCOMP.RES > \"$2/left\"' "
      "sh '" +
      mount_point.path() + "' '" + outside.path() + "' '" GASCOMP_BINARY "'";
  const int status = std::system(script.c_str());
  // The program's own status goes to a file, so 99 from the script means that the setup failed and
  // not the run.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 99)
    GTEST_SKIP() << "tmpfs cannot be mounted read-only here";
  EXPECT_EQ(outside.read("status"), "255\n");
  EXPECT_NE(outside.read("err").find("? reason: Read-only file system"), std::string::npos)
      << outside.read("err");
  // An empty console shows that the run stopped at the result file before it printed anything.
  EXPECT_EQ(outside.read("out"), "");
  EXPECT_EQ(outside.read("left"), "old");
}

}  // namespace
}  // namespace gascomp
