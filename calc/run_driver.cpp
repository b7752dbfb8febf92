#include "calc/run_driver.h"

#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "calc/case_diagnostic.h"
#include "calc/case_run.h"
#include "calc/report.h"
#include "platform/directory.h"
#include "platform/file_handle.h"
#include "platform/float_environment.h"
#include "platform/process.h"
#include "platform/result_file.h"
#include "textio/fixed_field_writer.h"
#include "textio/io_error_report.h"
#include "textio/value_list_reader.h"

namespace gascomp {
namespace {

constexpr const char* kResultFileName = "RCOMP.RES";

// Windows hides known extensions, so a case file saved as text by an editor
// shows as "DCOMP.DAT" while its name is "DCOMP.DAT.txt". When the case file
// is missing and that one is there, a second line on standard error says so.
constexpr const char* kTextCaseFileName = "DCOMP.DAT.txt";

std::string text_extension_hint() {
  if (entry_kind(kCaseFileName) != EntryKind::none ||
      entry_kind(kTextCaseFileName) != EntryKind::file) {
    return {};
  }
  return "gascomp: DCOMP.DAT not found, but DCOMP.DAT.txt is here: rename it to DCOMP.DAT "
         "(Windows may hide the .txt extension)\n";
}

// One run, step by step. Each step that can fail ends the run right there,
// through reject() (a case message) or output_failed() (an output error).
class Run {
 public:
  Run(CaseData& record, Console console, FileSystem& files)
      : record_(record),
        console_(console),
        files_(files),
        console_output_(ReportOutput::console(console.output_fd, files)) {}

  ExitStatus execute();

 private:
  ExitStatus reject(RecordLayout message, const std::string& diagnostic);
  ExitStatus output_failed(const OutputFailure& failure, bool console);
  ExitStatus output_failed(const ReportOutput& output) {
    return output_failed(output.failure(), output.is_console());
  }
  ExitStatus stop(ExitStatus status);

  CaseData& record_;
  Console console_;
  FileSystem& files_;
  ReportOutput console_output_;
  ReportOutput* result_ = nullptr;
};

ExitStatus Run::execute() {
  // 1. The floating-point environment of the whole run.
  set_float_environment();

  // 2. The case file, then the result file.
  int open_error = 0;
  const FileHandle case_file = open_for_reading(kCaseFileName, open_error);
  if (!case_file.is_open()) {
    const std::string diagnostic =
        open_diagnostic(kCaseFileName, open_error, find_name_in_other_case(kCaseFileName));
    return reject(kDataFileMissingMessage, diagnostic + text_extension_hint());
  }
  ResultFile opened = ResultFile::open(kResultFileName, files_);
  if (!opened.is_open()) return output_failed({"OPEN", opened.open_error()}, false);
  ReportOutput result = ReportOutput::result_file(std::move(opened));
  result_ = &result;

  // 3. and 4. The keyword and the nine values.
  ValueListReader reader(case_file.get());
  const CaseOutcome read = read_case(reader, kCaseFileName, record_);
  if (!read.completed()) return reject(read.message, read.diagnostic);
  const Report& file_report = report_layout(*read.type, ReportVariant::result_file);
  const Report& console_report = report_layout(*read.type, ReportVariant::console);

  // 5. The title, to the result file and then to the console.
  write_report_title(result, file_report);
  if (result.failed()) return output_failed(result);
  write_report_title(console_output_, console_report);
  if (console_output_.failed()) return output_failed(console_output_);

  // 6. The model.
  compute_case(*read.type, record_);

  // 7. All result blocks to the result file, then all to the console, the
  // values edited once for both.
  const EditedReport edited = edit_report(file_report, record_, read.calculation_type_text());
  write_report_results(result, file_report, edited);
  if (result.failed()) return output_failed(result);
  write_report_results(console_output_, console_report, edited);
  if (console_output_.failed()) return output_failed(console_output_);

  // 8. The normal stop.
  return stop(ExitStatus::completed);
}

// A case that cannot be used: its one message line, the line on standard
// error that says why, then the normal stop.
ExitStatus Run::reject(RecordLayout message, const std::string& diagnostic) {
  write_layout(console_output_, message);
  if (console_output_.failed()) return output_failed(console_output_);
  write_all(files_, console_.error_fd, diagnostic.data(), diagnostic.size());
  return stop(ExitStatus::case_rejected);
}

// The error ending: the report, and nothing more reaches either output.
// Whatever the result file still buffers is dropped with it.
ExitStatus Run::output_failed(const OutputFailure& failure, bool console) {
  report_output_failure(files_, console_.error_fd, failure, console);
  return ExitStatus::output_failed;
}

// The normal stop: the result file is written out and completed.
ExitStatus Run::stop(ExitStatus status) {
  if (result_ != nullptr && !result_->close()) return output_failed(*result_);
  return status;
}

}  // namespace

ExitStatus run_case_with(CaseData& record, Console console, FileSystem& files) {
  Run run(record, console, files);
  return run.execute();
}

void run_case() {
  // Without its standard descriptors the run could not report anything.
  if (!prepare_process()) finish_process(exit_code(ExitStatus::output_failed));
  finish_process(exit_code(run_case_with(program_case_data(), Console{})));
}

}  // namespace gascomp
