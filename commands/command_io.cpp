/*
 * Opens a command's output, writes its messages to standard error and settles its exit status. A
 * command writes to a Destination and ends through `finish`, or through `output_failed` once a
 * write has failed.
 */
#include "commands/command_io.h"

#include "commands/system.h"
#include "platform/file_system.h"
#include "platform/result_file.h"

namespace gascomp::commands {
namespace {

constexpr int kStandardError = 2;

}  // namespace

// An empty path selects standard output, and `name` then holds words that can stand in a failure
// message in place of a path.
Destination::Destination(const std::string& path)
    : name(path.empty() ? "standard output" : path),
      output(path.empty() ? ReportOutput::console()
                          : ReportOutput::result_file(ResultFile::open(path.c_str()))) {}

formats::TableFormat table_format(OutputFormat format) {
  return format == OutputFormat::json ? formats::TableFormat::json : formats::TableFormat::csv;
}

void write_error(std::string_view text) {
  write_all(system_file_system(), kStandardError, text.data(), text.size());
}

ExitStatus bad_argument(std::string_view what) {
  write_error("gascomp: " + std::string(what) + " (see gascomp --help)\n");
  return ExitStatus::bad_argument;
}

ExitStatus output_failed(const Destination& destination) {
  const OutputFailure& failure = destination.output.failure();
  write_error("gascomp: " + destination.name + ": " + failure.operation +
              " failed: " + system_reason(failure.error_number) + "\n");
  return ExitStatus::output_failed;
}

ExitStatus finish(Destination& destination, ExitStatus status) {
  // Closing can fail too, and that failure replaces whatever status the command had reached.
  if (!destination.output.close()) return output_failed(destination);
  return status;
}

ExitStatus write_outcome(const CommandOutcome& outcome) {
  if (!outcome.error.empty()) write_error(outcome.error);
  // Without output, standard output is left alone and cannot change the status.
  if (outcome.out.empty()) return outcome.status;
  Destination destination("");
  destination.output.write_record(outcome.out);
  if (destination.output.failed()) return output_failed(destination);
  return finish(destination, outcome.status);
}

CaseOutcome read_command_case(const std::string& file, CaseData& record, ExitStatus& status) {
  CaseOutcome outcome = read_case_file(file.c_str(), record);
  if (!outcome.completed()) {
    // Set on a rejection and otherwise left as it was, so one variable passed for many files
    // remembers any rejected case.
    status = ExitStatus::case_rejected;
    write_error(outcome.diagnostic);
  }
  return outcome;
}

}  // namespace gascomp::commands
