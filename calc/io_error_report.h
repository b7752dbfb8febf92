#pragma once

#include "textio/report_output.h"

namespace gascomp {

// The input/output error report on `error_fd`: a few lines, each
// beginning with "? ", naming the failure, the system's reason, the
// operation and the connection (1 for the result file, or the console).
void report_output_failure(int error_fd, const OutputFailure& failure, bool console);

}  // namespace gascomp
