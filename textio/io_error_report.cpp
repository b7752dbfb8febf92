/*
 * Builds the whole report in one string and passes it to write_all in a single call; a failure
 * that carries no operation name is reported as a WRITE.
 */
#include "textio/io_error_report.h"

#include <string>

#include "platform/error_reason.h"

namespace gascomp {

void report_output_failure(FileSystem& files, int error_fd, const OutputFailure& failure,
                           bool console) {
  std::string text = "? gascomp: input/output error\n? reason: ";
  text += error_reason(failure.error_number);
  text += "\n? operation: ";
  text += failure.operation != nullptr ? failure.operation : "WRITE";
  text += console ? " on the console (standard output)\n"
                  : " on connection 1 (result file RCOMP.RES)\n";
  write_all(files, error_fd, text.data(), text.size());
}

}  // namespace gascomp
