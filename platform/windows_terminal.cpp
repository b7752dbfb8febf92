#include <io.h>
#include <windows.h>

#include "platform/terminal.h"

namespace gascomp {

// A console answers GetConsoleMode; _isatty alone would also take the null
// device and serial ports, which are character devices as well.
bool is_terminal(int fd) {
  const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
  if (handle == INVALID_HANDLE_VALUE || handle == nullptr) return false;
  DWORD mode = 0;
  return ::GetConsoleMode(handle, &mode) != 0;
}

}  // namespace gascomp
