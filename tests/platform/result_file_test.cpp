// The result file's replacement: what stays a link, which permissions the
// new report gets, and where it is written in place instead.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/result_file.h"
#include "tests/support/scratch_dir.h"

namespace gascomp {
namespace {

using testing::ScratchDir;

// The older text is longer on purpose: overwriting it without truncation would leave its tail
// behind the new report.
const std::string kOlder = "an older report, longer than the new one\r\n";
const std::string kNew = "new report\r\n";

// Opens, writes and completes `path` as a run does.
OutputFailure replace(const std::string& path, const std::string& text) {
  // Stops at the first step that fails and returns its failure. The commit is what puts the new
  // text in place; without it the older file stays.
  ResultFile file = ResultFile::open(path.c_str());
  if (!file.is_open()) return {"OPEN", file.open_error()};
  const OutputFailure written = file.write(text.data(), text.size());
  if (written.failed()) return written;
  return file.commit();
}

unsigned mode_of(const std::string& path) {
  struct stat info;
  // The mask drops the file type and keeps the permission bits with set-user-ID, set-group-ID and
  // sticky. A path that cannot be examined gives 0.
  return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

TEST(ResultFile, ReplacesTheFileAndKeepsItsPermissions) {
  ScratchDir dir;
  dir.write("RCOMP.RES", kOlder);
  // Unlike the 0644 a new file gets under the common umask 022, so permissions that were not
  // carried over would show.
  ASSERT_EQ(::chmod(dir.file("RCOMP.RES").c_str(), 0640), 0);
  struct stat before;
  ASSERT_EQ(::stat(dir.file("RCOMP.RES").c_str(), &before), 0);

  EXPECT_FALSE(replace(dir.file("RCOMP.RES"), kNew).failed());
  EXPECT_EQ(dir.read("RCOMP.RES"), kNew);
  EXPECT_EQ(mode_of(dir.file("RCOMP.RES")), 0640u);
  struct stat after;
  ASSERT_EQ(::stat(dir.file("RCOMP.RES").c_str(), &after), 0);
  EXPECT_NE(after.st_ino, before.st_ino);  // a new file, renamed into place
  // The directory listing shows that no temporary file remains.
  EXPECT_EQ(dir.names(), std::vector<std::string>{"RCOMP.RES"});
}

TEST(ResultFile, NewFileHasTheUsualPermissions) {
  ScratchDir dir;
  // A umask of 027 takes group write and all access for others from 0666, leaving 0640. It applies
  // to the whole process, so it is restored before the checks.
  const mode_t mask = ::umask(027);
  const OutputFailure failure = replace(dir.file("RCOMP.RES"), kNew);
  ::umask(mask);
  EXPECT_FALSE(failure.failed());
  EXPECT_EQ(dir.read("RCOMP.RES"), kNew);
  EXPECT_EQ(mode_of(dir.file("RCOMP.RES")), 0640u);
}

TEST(ResultFile, SymbolicLinkStaysALinkAndItsTargetIsReplaced) {
  ScratchDir dir;
  ASSERT_EQ(::mkdir(dir.file("reports").c_str(), 0755), 0);
  dir.write("reports/latest.res", kOlder);
  // The target is relative to the link's own directory, not to the directory the test runs in.
  ASSERT_EQ(::symlink("reports/latest.res", dir.file("RCOMP.RES").c_str()), 0);

  EXPECT_FALSE(replace(dir.file("RCOMP.RES"), kNew).failed());
  struct stat link;
  // lstat examines the link itself; stat would follow it and report the target.
  ASSERT_EQ(::lstat(dir.file("RCOMP.RES").c_str(), &link), 0);
  EXPECT_TRUE(S_ISLNK(link.st_mode));
  EXPECT_EQ(dir.read("reports/latest.res"), kNew);
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"RCOMP.RES", "reports"}));
  // Nothing is left beside the target either.
  EXPECT_EQ(testing::names_in(dir.file("reports")), std::vector<std::string>{"latest.res"});
}

TEST(ResultFile, AbandonedFileLeavesTheOlderOneAndNoNewFile) {
  ScratchDir dir;
  dir.write("RCOMP.RES", kOlder);
  {
    // The inner scope destroys the file without a commit, as when a run ends early, before the
    // directory is examined.
    ResultFile file = ResultFile::open(dir.file("RCOMP.RES").c_str());
    ASSERT_TRUE(file.writable());
    EXPECT_FALSE(file.write(kNew.data(), kNew.size()).failed());
  }
  EXPECT_EQ(dir.read("RCOMP.RES"), kOlder);
  EXPECT_EQ(dir.names(), std::vector<std::string>{"RCOMP.RES"});
}

TEST(ResultFile, DeviceIsWrittenInPlace) {
  // Renaming a new file over a device would turn it into a regular file, so the test ends by
  // checking that it is still a character device.
  ResultFile file = ResultFile::open("/dev/null");
  ASSERT_TRUE(file.writable());
  EXPECT_FALSE(file.write(kNew.data(), kNew.size()).failed());
  EXPECT_FALSE(file.commit().failed());
  struct stat info;
  ASSERT_EQ(::stat("/dev/null", &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));
}

TEST(ResultFile, DirectoryCannotBeOpened) {
  ScratchDir dir;
  ASSERT_EQ(::mkdir(dir.file("RCOMP.RES").c_str(), 0755), 0);
  const ResultFile file = ResultFile::open(dir.file("RCOMP.RES").c_str());
  // The failure must show at opening, before any report text is written.
  EXPECT_FALSE(file.is_open());
  EXPECT_EQ(file.open_error(), EISDIR);
}

}  // namespace
}  // namespace gascomp
