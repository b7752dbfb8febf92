// Which descriptors count as a terminal: a pseudo-terminal does; a file,
// a pipe, the null device and a closed descriptor do not.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "platform/terminal.h"
#include "tests/support/scratch_dir.h"

namespace gascomp {
namespace {

TEST(Terminal, APseudoTerminalIsOne) {
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0) GTEST_SKIP() << "no pseudo-terminals here";
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  const int slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(slave, 0);
  EXPECT_TRUE(is_terminal(slave));
  ::close(slave);
  ::close(master);
}

TEST(Terminal, FilesPipesTheNullDeviceAndClosedDescriptorsAreNot) {
  testing::ScratchDir dir;
  dir.write("file", "text\n");
  const int file = ::open(dir.file("file").c_str(), O_RDONLY);
  const int null_device = ::open("/dev/null", O_WRONLY);
  int pipe_ends[2] = {-1, -1};
  ASSERT_GE(file, 0);
  ASSERT_GE(null_device, 0);
  ASSERT_EQ(::pipe(pipe_ends), 0);

  EXPECT_FALSE(is_terminal(file));
  EXPECT_FALSE(is_terminal(null_device));
  EXPECT_FALSE(is_terminal(pipe_ends[0]));
  EXPECT_FALSE(is_terminal(pipe_ends[1]));
  EXPECT_FALSE(is_terminal(-1));

  for (const int fd : {file, null_device, pipe_ends[0], pipe_ends[1]})
    ::close(fd);
  EXPECT_FALSE(is_terminal(file));  // closed now
}

}  // namespace
}  // namespace gascomp
