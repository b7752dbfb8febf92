#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/result_file.h"

namespace gascomp {

// Where finished records go: the console (standard output), which gets
// every record as soon as it ends, or the result file, which collects
// records in a buffer of 8192 bytes and writes it in blocks and is
// completed (replaced whole, see ResultFile) when closed. A file never
// written keeps its old contents. After the first failure an output
// ignores all further writes.
class ReportOutput {
 public:
  // The console on `fd` (standard output unless a caller redirects it); not owned.
  static ReportOutput console(int fd = 1, FileSystem& files = system_file_system());
  // The result file, owned. A file accepted for reading only fails at its
  // first write, with the reason it could not be opened for writing.
  static ReportOutput result_file(ResultFile file);
  // Records appended to a string, as the console would get them; for
  // benchmarks and tools that want a report in memory.
  static ReportOutput memory(std::string* sink);

  // Outputs are made in place (the factories return them by value).
  ReportOutput(ReportOutput&&) = delete;
  ReportOutput& operator=(ReportOutput&&) = delete;
  ReportOutput(const ReportOutput&) = delete;
  ReportOutput& operator=(const ReportOutput&) = delete;
  // An output abandoned without close(), or after a failure, drops what its
  // buffer still holds and never replaces an older report.
  ~ReportOutput() = default;

  // One finished record, line end included.
  void write_record(std::string_view record);
  // Finished records one after another, each ending just before the next
  // offset in `ends` (the last at the end of `records`): the console gets
  // them one at a time as write_record would hand them over; the file and
  // memory take them as one run of bytes, which they would have made of
  // them anyway.
  void write_records(std::string_view records, std::span<const std::uint16_t> ends);

  // Copies finished records to where the output keeps them, to be
  // completed there (fields edited into place) and then handed on by
  // end_records(), which must follow before any other write: into the
  // string of a memory output, or into the result file's block buffer when
  // they fit in what is left of it. Returns where they were copied, or null
  // (nothing copied) for the console, a failed output or records that do
  // not fit: they are then written with write_records.
  char* begin_records(std::string_view records);
  void end_records();

  // Writes out what the buffer holds and completes the file. Returns false
  // on failure (see failure()), leaving an older file as it was. The
  // console has nothing to close.
  bool close();

  void fail(const char* operation, int error_number);
  bool failed() const { return failure_.failed(); }
  const OutputFailure& failure() const { return failure_; }

  bool is_console() const { return console_; }

 private:
  static constexpr std::size_t kBlockSize = 8192;

  ReportOutput(int fd, FileSystem& files, std::string* sink);
  explicit ReportOutput(ResultFile file);
  void write_block();

  int fd_ = -1;
  FileSystem* files_;
  std::string* sink_ = nullptr;
  bool console_;
  ResultFile file_;
  std::size_t buffered_ = 0;
  std::size_t begun_ = 0;  // bytes copied by begin_records, not yet handed on
  OutputFailure failure_;
  char buffer_[kBlockSize];
};

}  // namespace gascomp
