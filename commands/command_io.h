#pragma once

#include <string>
#include <string_view>

#include "calc/case_run.h"
#include "calc/exit_status.h"
#include "commands/request.h"
#include "formats/table.h"
#include "textio/report_output.h"

namespace gascomp::commands {

// Text gathered into blocks of about kBlockSize bytes, each handed to the
// output in one write.
struct TextSink {
  static constexpr std::size_t kBlockSize = 1 << 16;

  explicit TextSink(ReportOutput& to) : output(to) { buffer.reserve(kBlockSize + 4096); }
  void flush_if_full() {
    if (buffer.size() >= kBlockSize) flush();
  }
  void flush() {
    if (!buffer.empty()) output.write_record(buffer);
    buffer.clear();
  }

  ReportOutput& output;
  std::string buffer;
};

// Standard output, or a named file replaced whole once complete.
struct Destination {
  explicit Destination(const std::string& path);

  std::string name;
  ReportOutput output;
};

// The table format of `format` (csv or json).
formats::TableFormat table_format(OutputFormat format);

// Text for standard error.
void write_error(std::string_view text);

// The one line of a bad argument on standard error, "gascomp: WHAT (see
// gascomp --help)", and its exit status.
ExitStatus bad_argument(std::string_view what);

// The one line of a failed output, and its exit status.
ExitStatus output_failed(const Destination& destination);

// Completes the output; an output that failed ends the run.
ExitStatus finish(Destination& destination, ExitStatus status);

// What a command computed before anything is written: its output, the
// lines for standard error, and its exit status.
struct CommandOutcome {
  ExitStatus status = ExitStatus::completed;
  std::string out;
  std::string error;
};

// Writes an outcome: the error lines to standard error, the output to
// standard output; an output that failed ends the run.
ExitStatus write_outcome(const CommandOutcome& outcome);

// One case file of a command, read: a rejected case sets the status and
// its diagnostic goes to standard error.
CaseOutcome read_command_case(const std::string& file, CaseData& record, ExitStatus& status);

}  // namespace gascomp::commands
