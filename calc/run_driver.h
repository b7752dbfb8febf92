#pragma once

#include "calc/case_data.h"
#include "calc/exit_status.h"
#include "platform/file_system.h"

namespace gascomp {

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
ExitStatus run_case_with(CaseData& record, Console console,
                         FileSystem& files = system_file_system());

// The program's run: readies the process (standard descriptors, signals),
// runs run_case_with on the program's one record, then the process ends
// with the run's exit status.
[[noreturn]] void run_case();

}  // namespace gascomp
