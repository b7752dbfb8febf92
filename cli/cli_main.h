#pragma once

namespace gascomp {

// The program run with arguments: batches, sweeps and checks of case
// files (see gascomp --help). Returns the exit status. A run without
// arguments is run_case(), which never reaches this.
int run_command_line(int argc, const char* const* argv);

}  // namespace gascomp
