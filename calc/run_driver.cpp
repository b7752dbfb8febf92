#include "calc/run_driver.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "calc/case_file.h"
#include "calc/float_environment.h"
#include "calc/io_error_report.h"
#include "calc/keyword.h"
#include "calc/models.h"
#include "calc/report.h"
#include "textio/fixed_field_writer.h"
#include "textio/value_list_reader.h"

namespace gascomp {
namespace {

constexpr const char* kCaseFileName = "DCOMP.DAT";
constexpr const char* kResultFileName = "RCOMP.RES";
constexpr std::size_t kCalculationTypeLength = 14;

// Files are opened without blocking so that a FIFO without a peer cannot
// hang the run; reads and writes then block as usual. Regular files never
// block, so they need no change.
void clear_nonblocking(int fd, const struct stat& info) {
  if (S_ISREG(info.st_mode)) return;
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}

// The case data file, for reading only: the program never writes it. A
// directory cannot be read as a case file. Returns -1 when it cannot be used.
int open_case_file() {
  const int fd = ::open(kCaseFileName, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat info;
  if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    ::close(fd);
    return -1;
  }
  clear_nonblocking(fd, info);
  return fd;
}

struct ResultFile {
  int fd = -1;
  bool writable = false;
  int error_number = 0;
};

// The result file: created if absent, otherwise opened with its contents
// unchanged (the first physical write cuts it). A file that can only be
// read is accepted and fails at its first write.
ResultFile open_result_file() {
  ResultFile result;
  result.fd = ::open(kResultFileName, O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
  if (result.fd >= 0) {
    result.writable = true;
  } else {
    result.error_number = errno;
    if (errno == EACCES || errno == EPERM || errno == EROFS || errno == ETXTBSY) {
      result.fd = ::open(kResultFileName, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
      struct stat info;
      if (result.fd >= 0 && (::fstat(result.fd, &info) != 0 || S_ISDIR(info.st_mode))) {
        ::close(result.fd);
        result.fd = -1;
      }
    }
  }
  struct stat info;
  if (result.fd >= 0 && ::fstat(result.fd, &info) == 0) clear_nonblocking(result.fd, info);
  return result;
}

class Run {
 public:
  Run(CaseData& record, Console console)
      : record_(record), console_(console), output_(ReportOutput::console(console.output_fd)) {}
  ~Run() {
    if (case_fd_ >= 0) ::close(case_fd_);
  }

  int execute();

 private:
  int reject(RecordLayout message);
  int output_failed(const ReportOutput& output);
  int stop();

  CaseData& record_;
  Console console_;
  ReportOutput output_;
  int case_fd_ = -1;
  ReportOutput* result_ = nullptr;
};

int Run::execute() {
  set_float_environment();

  case_fd_ = open_case_file();
  if (case_fd_ < 0) return reject(kDataFileMissingMessage);

  const ResultFile opened = open_result_file();
  if (opened.fd < 0) {
    report_output_failure(console_.error_fd, {"OPEN", opened.error_number}, false);
    return kExitOutputFailed;
  }
  ReportOutput result = ReportOutput::result_file(opened.fd, opened.writable);
  result_ = &result;

  ValueListReader reader(case_fd_);
  std::array<char, kCalculationTypeLength> calculation_type;
  if (reader.read_text_field(calculation_type) != ReadStatus::ok) {
    return reject(kBadDataValueMessage);
  }
  const std::string_view type_text(calculation_type.data(), calculation_type.size());
  const std::optional<CalculationType> type = recognise_calculation_type(type_text);
  if (!type) return reject(kDataFileMissingMessage);
  if (read_case_values(reader, *type, record_) != ReadStatus::ok) {
    return reject(kBadDataValueMessage);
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

// A case that cannot be used: its one message line, then the normal stop.
int Run::reject(RecordLayout message) {
  write_layout(output_, message);
  if (output_.failed()) return output_failed(output_);
  const int status = stop();
  return status == kExitOutputFailed ? status : kExitCaseRejected;
}

// The error ending: the report, and nothing more reaches either output.
// Whatever the result file still buffers is dropped with it.
int Run::output_failed(const ReportOutput& output) {
  report_output_failure(console_.error_fd, output.failure(), output.is_console());
  return kExitOutputFailed;
}

// The normal stop: write out and close the result file.
int Run::stop() {
  if (result_ != nullptr && !result_->close()) return output_failed(*result_);
  return kExitCompleted;
}

}  // namespace

int run_case_with(CaseData& record, Console console) {
  Run run(record, console);
  return run.execute();
}

void run_case() {
  // A console that went away is reported like any other failed write.
  ::signal(SIGPIPE, SIG_IGN);
  std::exit(run_case_with(program_case_data(), Console{}));
}

}  // namespace gascomp
