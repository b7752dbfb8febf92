#include <unistd.h>

#include "platform/terminal.h"

namespace gascomp {

bool is_terminal(int fd) {
  return ::isatty(fd) == 1;
}

}  // namespace gascomp
