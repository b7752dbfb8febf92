#include <unistd.h>

#include "platform/terminal.h"

namespace gascomp {

bool is_terminal(int fd) {
  return ::isatty(fd) == 1;
}

Utf8Console::Utf8Console() = default;
Utf8Console::~Utf8Console() {
  (void)previous_;  // only Windows has a code page to put back
}

}  // namespace gascomp
