#pragma once

#include <string>

// What the commands ask of the system: the terminal question goes to the
// platform layer, the rest has a standard C++ form.
namespace gascomp::commands {

// Whether `fd` is a terminal (progress lines are for people only).
bool is_terminal(int fd);

// Seconds on a clock that only goes forward.
double monotonic_seconds();

// Whether both names exist and are the same file (links followed).
bool same_file(const std::string& a, const std::string& b);

// The system's words for an error number.
std::string system_reason(int error_number);

}  // namespace gascomp::commands
