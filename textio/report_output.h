#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace gascomp {

// Why an output stopped working: the operation that failed and the
// operating system's error number for it.
struct OutputFailure {
  const char* operation = nullptr;  // "OPEN", "WRITE", "TRUNCATE", "CLOSE", "ALLOCATE"
  int error_number = 0;
};

// Where finished records go: the console (standard output), which gets
// every record as soon as it ends, or the result file, which collects
// records in a buffer of 8192 bytes and writes it in blocks. The first
// block physically written cuts the file right after it, so an older,
// longer file leaves nothing behind; a file never written keeps its old
// contents. After the first failure an output ignores all further writes.
class ReportOutput {
 public:
  // The console on `fd` (standard output unless a caller redirects it); not owned.
  static ReportOutput console(int fd = 1);
  // The result file on an already open descriptor, which the output owns.
  // A file accepted for reading only fails at its first write.
  static ReportOutput result_file(int fd, bool writable);
  // Records appended to a string, as the console would get them; for
  // benchmarks and tools that want a report in memory.
  static ReportOutput memory(std::string* sink);

  // Outputs are made in place (the factories return them by value).
  ReportOutput(ReportOutput&&) = delete;
  ReportOutput& operator=(ReportOutput&&) = delete;
  ReportOutput(const ReportOutput&) = delete;
  ReportOutput& operator=(const ReportOutput&) = delete;
  // Closes an owned descriptor without writing what the buffer still holds:
  // an output abandoned after a failure must not replace an older report.
  ~ReportOutput();

  // One finished record, line end included.
  void write_record(std::string_view record);

  // Writes out what the buffer holds and closes the file. Returns false on
  // failure (see failure()). The console has nothing to close.
  bool close();

  void fail(const char* operation, int error_number);
  bool failed() const { return failure_.operation != nullptr; }
  const OutputFailure& failure() const { return failure_; }

  bool is_console() const { return console_; }

 private:
  static constexpr std::size_t kBlockSize = 8192;

  ReportOutput(int fd, bool console, bool writable, std::string* sink = nullptr);
  void write_block();

  int fd_;
  std::string* sink_;
  bool console_;
  bool writable_;
  bool regular_file_ = false;
  bool cut_done_ = false;
  std::size_t written_ = 0;
  std::size_t buffered_ = 0;
  OutputFailure failure_;
  char buffer_[kBlockSize];
};

}  // namespace gascomp
