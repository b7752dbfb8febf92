#pragma once

#include "calc/exit_status.h"
#include "commands/request.h"

namespace gascomp::commands {

// The commands, shared by the command line and the page. Each writes its
// output to standard output or the request's file, each rejected case's
// diagnostic and each failure to standard error, and returns its exit
// status.

// Each case file's report, or a table of every case's quantities.
ExitStatus run_batch(const Request& request);
// The findings of each case file (findings.h), one line each.
ExitStatus run_check(const Request& request);
// One case over a grid of inputs: its table, and a chart (sweep.h).
ExitStatus run_sweep(const Request& request);

// The command the request names, once its outputs are known to replace
// none of the files it reads or the other output.
ExitStatus run_command(const Request& request);

}  // namespace gascomp::commands
