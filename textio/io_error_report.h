#pragma once

#include "platform/file_system.h"
#include "platform/result_file.h"

namespace gascomp {

// The input/output error report on `error_fd`: a few lines, each
// beginning with "? ", naming the failure, the system's reason, the
// operation and the connection (1 for the result file, or the console).
// Nothing more is tried when that write fails.
void report_output_failure(FileSystem& files, int error_fd, const OutputFailure& failure,
                           bool console);

}  // namespace gascomp
