#include "commands/system.h"

#include <chrono>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/terminal.h"

namespace gascomp::commands {

bool is_terminal(int fd) {
  return gascomp::is_terminal(fd);
}

double monotonic_seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Names are UTF-8 on every system (on Windows the arguments arrive as
// UTF-16 and are converted), so the paths are made from char8_t text: a
// plain std::string would be read in the ANSI code page there.
bool same_file(const std::string& a, const std::string& b) {
  const auto path = [](const std::string& name) {
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
  };
  std::error_code error;
  return std::filesystem::equivalent(path(a), path(b), error) && !error;
}

std::string system_reason(int error_number) {
  return std::strerror(error_number);
}

}  // namespace gascomp::commands
