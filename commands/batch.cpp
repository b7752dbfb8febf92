/*
 * Takes a list of case files one after another and writes each as a classic report or as a row of
 * a table. A case that does not complete gives its message in place of results, and the loop goes
 * on with the next file; the status handed to each read is what the run finally reports. Only a
 * failing output ends the run early. Reports go straight to the output, while table text gathers
 * in the sink's buffer and has to be flushed before the end.
 */
#include <string>

#include "calc/case_run.h"
#include "calc/report.h"
#include "commands/case_quantities.h"
#include "commands/command_io.h"
#include "commands/commands.h"
#include "commands/findings.h"
#include "textio/fixed_field_writer.h"

namespace gascomp::commands {
namespace {

// A message's text as the console shows it, without its leading blanks
// and line end.
std::string message_text(RecordLayout message) {
  std::string text;
  // Rendering into memory with the writer that also serves the report gives a table row the same
  // words as the console.
  ReportOutput memory = ReportOutput::memory(&text);
  write_layout(memory, message);
  const std::size_t first = text.find_first_not_of(' ');
  const std::size_t last = text.find_last_not_of("\r\n");
  // Blanks before a bare line end, " \r\n", give first = 1 and last = 0 and so an empty text;
  // without that test the length would wrap.
  return first == std::string::npos || last < first ? std::string()
                                                    : text.substr(first, last - first + 1);
}

// The line that names a case file before its report or message when a
// batch has several, as head(1) names its files; CR LF, like the reports.
std::string file_heading(const std::string& file) {
  return "==> " + file + " <==\r\n";
}

}  // namespace

ExitStatus run_batch(const Request& request) {
  Destination destination(request.output);
  ReportOutput& output = destination.output;
  TextSink sink(output);
  const formats::TableFormat format = table_format(request.format);
  const formats::TableColumns& columns = case_table_columns();
  const bool report = request.format == OutputFormat::report;
  // Headings belong to reports alone, since a table row already carries its file name.
  const bool name_files = report && request.case_files.size() > 1;
  if (!report) formats::append_table_header(sink.buffer, format, columns);
  ExitStatus status = ExitStatus::completed;
  for (const std::string& file : request.case_files) {
    CaseData record;
    const CaseOutcome outcome = read_command_case(file, record, status);
    if (name_files) output.write_record(file_heading(file));
    if (!outcome.completed()) {
      if (report) {
        write_layout(output, outcome.message);
      } else {
        formats::append_row(sink.buffer, format, columns,
                            formats::row_start(format, file, type_name(outcome.type),
                                               message_text(outcome.message), outcome.diagnostic),
                            {}, {});
      }
    } else if (report) {
      const Report& layout = report_layout(*outcome.type, ReportVariant::console);
      write_report_title(output, layout);
      compute_case(*outcome.type, record);
      write_report_results(output, layout, record, outcome.calculation_type_text());
    } else {
      // The inputs are taken before compute_case works on the same record, so the findings and the
      // row speak of the values as read.
      const CaseValues read = case_values(record, *outcome.type);
      const Findings findings = find_suspect_inputs(read);
      compute_case(*outcome.type, record);
      formats::append_row(sink.buffer, format, columns,
                          formats::row_start(format, file, type_name(outcome.type), {}, {}),
                          case_row(*outcome.type, record, read),
                          finding_texts(findings, read, *outcome.type));
    }
    sink.flush_if_full();
    // Tested after each file, so that a failed write stops the batch there instead of computing
    // the remaining cases for nothing.
    if (output.failed()) return output_failed(destination);
  }
  // The last rows may still be in the buffer, and writing them can fail too, so the flush comes
  // before the final test.
  sink.flush();
  if (output.failed()) return output_failed(destination);
  return finish(destination, status);
}

}  // namespace gascomp::commands
