#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/ending_signals.h"
#include "platform/process.h"

namespace gascomp {
namespace {

// Opens something read-only on the lowest free descriptor, which is `fd`
// when every descriptor below it is open. Read-only, so writes fail.
bool occupy(int fd) {
  int opened = ::open("/dev/null", O_RDONLY);
  if (opened < 0) opened = ::open("/", O_RDONLY | O_DIRECTORY);
  if (opened < 0) return false;
  if (opened == fd) return true;
  const bool moved = ::dup2(opened, fd) == fd;
  ::close(opened);
  return moved;
}

}  // namespace

bool prepare_process() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) < 0 && errno == EBADF && !occupy(fd)) return false;
  }
  ::signal(SIGPIPE, SIG_IGN);
  ::signal(SIGXFSZ, SIG_IGN);
  handle_ending_signals();
  return true;
}

void finish_process(int status) {
  std::exit(status);
}

}  // namespace gascomp
