#pragma once

#include "calc/case_data.h"
#include "platform/file_system.h"

namespace gascomp {

// Exit statuses of a run.
enum class ExitStatus : int {
  completed = 0,        // a complete report was written
  case_rejected = 1,    // one of the two case messages was shown
  output_failed = 255,  // an output could not be opened or written
};
constexpr int kExitCompleted = static_cast<int>(ExitStatus::completed);
constexpr int kExitCaseRejected = static_cast<int>(ExitStatus::case_rejected);
constexpr int kExitOutputFailed = static_cast<int>(ExitStatus::output_failed);

// Where the run's console text and its input/output error report go.
struct Console {
  int output_fd = 1;
  int error_fd = 2;
};

// One whole run in the current directory: reads "DCOMP.DAT", runs the
// model its keyword names on `record` and writes the report to
// "RCOMP.RES" and the console, or shows one of the two case messages.
// Returns the exit status. The result file's writes, closes and renames
// go through `files`.
int run_case_with(CaseData& record, Console console, FileSystem& files = system_file_system());

// The program's run: readies the process (standard descriptors, signals),
// runs run_case_with on the program's one record, then the process ends
// with the run's exit status.
[[noreturn]] void run_case();

}  // namespace gascomp
