/*
 * Reads each case and lists its suspicious inputs without running the model. Rejected cases are
 * skipped after read_command_case has reported them.
 */
#include <string>

#include "calc/case_run.h"
#include "commands/command_io.h"
#include "commands/commands.h"
#include "commands/findings.h"

namespace gascomp::commands {

ExitStatus run_check(const Request& request) {
  Destination destination(request.output);
  TextSink sink(destination.output);
  ExitStatus status = ExitStatus::completed;
  for (const std::string& file : request.case_files) {
    CaseData record;
    const CaseOutcome outcome = read_command_case(file, record, status);
    if (!outcome.completed()) continue;
    const CaseValues read = case_values(record, *outcome.type);
    for (const std::string& text : finding_texts(find_suspect_inputs(read), read, *outcome.type)) {
      sink.buffer += file + ": " + text + "\n";
      // A single finding is enough to change the exit status of the whole run.
      status = ExitStatus::case_rejected;
    }
    sink.flush_if_full();
  }
  // The last partial block must go out before the failure test.
  sink.flush();
  if (destination.output.failed()) return output_failed(destination);
  return finish(destination, status);
}

}  // namespace gascomp::commands
