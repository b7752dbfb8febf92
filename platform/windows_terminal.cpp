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

// GetConsoleOutputCP gives 0 without a console: then nothing is changed.
Utf8Console::Utf8Console() {
  const UINT current = ::GetConsoleOutputCP();
  if (current != 0 && current != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8)) previous_ = current;
}

Utf8Console::~Utf8Console() {
  if (previous_ != 0) ::SetConsoleOutputCP(previous_);
}

}  // namespace gascomp
