#pragma once

namespace gascomp {

// Exit statuses of a run.
enum class ExitStatus : int {
  completed = 0,        // a complete report was written
  case_rejected = 1,    // one of the two case messages was shown
  bad_argument = 2,     // the command line could not be used (gascomp with arguments)
  output_failed = 255,  // an output could not be opened or written
};

// The status as the process ends with it.
constexpr int exit_code(ExitStatus status) {
  return static_cast<int>(status);
}

}  // namespace gascomp
