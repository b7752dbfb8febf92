/*
 * Turns system error numbers into the system's text, or "error N" when it has none.
 */
#include <windows.h>

#include "platform/error_reason.h"

namespace gascomp {

// Error numbers are the system's own (GetLastError), in its own words.
std::string error_reason(int error_number) {
  char* text = nullptr;
  // The system allocates the buffer and stores its address in text, hence the cast and the
  // LocalFree.
  const DWORD length = ::FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(error_number), MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
      reinterpret_cast<char*>(&text), 0, nullptr);
  if (length == 0 || text == nullptr) return "error " + std::to_string(error_number);
  std::string reason(text, length);
  ::LocalFree(text);
  // System messages usually end in a line break, stripped here.
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == ' '))
    reason.pop_back();
  return reason;
}

int error_no_progress() {
  return ERROR_WRITE_FAULT;
}

}  // namespace gascomp
