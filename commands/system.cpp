#include "commands/system.h"

#include <chrono>
#include <cstring>
#include <filesystem>
#include <system_error>

// The one call without a standard C++ form. Only platform/ includes the
// systems' headers, so it is declared here as each C library has it.
#if defined(_WIN32)
extern "C" int _isatty(int fd);
#else
extern "C" int isatty(int fd) noexcept;
#endif

namespace gascomp::commands {

bool is_terminal(int fd) {
#if defined(_WIN32)
  return ::_isatty(fd) != 0;
#else
  return ::isatty(fd) == 1;
#endif
}

double monotonic_seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool same_file(const std::string& a, const std::string& b) {
  std::error_code error;
  return std::filesystem::equivalent(a, b, error) && !error;
}

std::string system_reason(int error_number) {
  return std::strerror(error_number);
}

}  // namespace gascomp::commands
