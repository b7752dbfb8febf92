#include "calc/run_driver.h"

#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "calc/case_diagnostic.h"
#include "calc/case_file.h"
#include "platform/float_environment.h"
#include "textio/io_error_report.h"
#include "calc/keyword.h"
#include "calc/models.h"
#include "calc/report.h"
#include "platform/directory.h"
#include "platform/file_handle.h"
#include "platform/process.h"
#include "platform/result_file.h"
#include "textio/fixed_field_writer.h"
#include "textio/value_list_reader.h"

namespace gascomp {
namespace {

constexpr const char* kCaseFileName = "DCOMP.DAT";
constexpr const char* kResultFileName = "RCOMP.RES";
constexpr std::size_t kCalculationTypeLength = 14;

class Run {
 public:
  Run(CaseData& record, Console console, FileSystem& files)
      : record_(record),
        console_(console),
        files_(files),
        output_(ReportOutput::console(console.output_fd, files)) {}

  int execute();

 private:
  int reject(RecordLayout message, const std::string& diagnostic);
  int output_failed(const ReportOutput& output);
  int stop();

  CaseData& record_;
  Console console_;
  FileSystem& files_;
  ReportOutput output_;
  FileHandle case_file_;
  ReportOutput* result_ = nullptr;
};

int Run::execute() {
  set_float_environment();

  int open_error = 0;
  case_file_ = open_for_reading(kCaseFileName, open_error);
  if (!case_file_.is_open()) {
    return reject(kDataFileMissingMessage,
                  open_diagnostic(open_error, find_name_in_other_case(kCaseFileName)));
  }

  ResultFile opened = ResultFile::open(kResultFileName, files_);
  if (!opened.is_open()) {
    report_output_failure(files_, console_.error_fd, {"OPEN", opened.open_error()}, false);
    return kExitOutputFailed;
  }
  ReportOutput result = ReportOutput::result_file(std::move(opened));
  result_ = &result;

  ValueListReader reader(case_file_.get());
  std::array<char, kCalculationTypeLength> calculation_type;
  const ReadStatus keyword_status = reader.read_text_field(calculation_type);
  if (keyword_status != ReadStatus::ok) {
    return reject(kBadDataValueMessage,
                  read_diagnostic(keyword_status, reader.diagnostic(), 0, std::nullopt));
  }
  const std::string_view type_text(calculation_type.data(), calculation_type.size());
  const std::optional<CalculationType> type = recognise_calculation_type(type_text);
  if (!type) return reject(kDataFileMissingMessage, keyword_diagnostic(type_text));
  const CaseRead values = read_case_values(reader, *type, record_);
  if (values.status != ReadStatus::ok) {
    return reject(kBadDataValueMessage,
                  read_diagnostic(values.status, reader.diagnostic(), values.group, type));
  }

  const Report& file_report = report_layout(*type, ReportVariant::result_file);
  const Report& console_report = report_layout(*type, ReportVariant::console);
  write_report_title(result, file_report);
  if (result.failed()) return output_failed(result);
  write_report_title(output_, console_report);
  if (output_.failed()) return output_failed(output_);

  if (*type == CalculationType::adiabatic) {
    compute_adiabatic(record_);
  } else {
    compute_polytropic(record_);
  }

  write_report_results(result, file_report, record_, type_text);
  if (result.failed()) return output_failed(result);
  write_report_results(output_, console_report, record_, type_text);
  if (output_.failed()) return output_failed(output_);
  const int status = stop();
  return status == kExitOutputFailed ? status : kExitCompleted;
}

// A case that cannot be used: its one message line, the line on standard
// error that says why, then the normal stop.
int Run::reject(RecordLayout message, const std::string& diagnostic) {
  write_layout(output_, message);
  if (output_.failed()) return output_failed(output_);
  write_all(files_, console_.error_fd, diagnostic.data(), diagnostic.size());
  const int status = stop();
  return status == kExitOutputFailed ? status : kExitCaseRejected;
}

// The error ending: the report, and nothing more reaches either output.
// Whatever the result file still buffers is dropped with it.
int Run::output_failed(const ReportOutput& output) {
  report_output_failure(files_, console_.error_fd, output.failure(), output.is_console());
  return kExitOutputFailed;
}

// The normal stop: write out and close the result file.
int Run::stop() {
  if (result_ != nullptr && !result_->close()) return output_failed(*result_);
  return kExitCompleted;
}

}  // namespace

int run_case_with(CaseData& record, Console console, FileSystem& files) {
  Run run(record, console, files);
  return run.execute();
}

void run_case() {
  // Without its standard descriptors the run could not report anything.
  if (!prepare_process()) finish_process(kExitOutputFailed);
  finish_process(run_case_with(program_case_data(), Console{}));
}

}  // namespace gascomp
