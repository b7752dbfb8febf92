/*
 * Builds the whole report as one string, then writes it until every byte is out or a write fails.
 */
#include "calc/io_error_report.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace gascomp {

void report_output_failure(int error_fd, const OutputFailure& failure, bool console) {
  std::string text = "? gascomp: input/output error\n? reason: ";
  text += std::strerror(failure.error_number);
  text += "\n? operation: ";
  text += failure.operation != nullptr ? failure.operation : "WRITE";
  text += console ? " on the console (standard output)\n"
                  : " on connection 1 (result file RCOMP.RES)\n";
  const char* data = text.data();
  std::size_t size = text.size();
  while (size > 0) {
    const ssize_t n = ::write(error_fd, data, size);
    // An interrupted write sent nothing, so it is repeated from the same position; the next test
    // would otherwise drop the rest.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // nowhere left to report to
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

}  // namespace gascomp
