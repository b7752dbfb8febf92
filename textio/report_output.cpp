/*
 * Delivers finished records to a string, straight to a descriptor, or through a block buffer to a
 * result file. The first failure is kept and later records are dropped, so callers may check once,
 * at close(). A result file needs close(): it writes the last partial block, then commits.
 */
#include "textio/report_output.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace gascomp {

ReportOutput::ReportOutput(int fd, FileSystem& files, std::string* sink)
    : fd_(fd), files_(&files), sink_(sink), console_(true) {}

ReportOutput::ReportOutput(ResultFile file)
    : files_(&system_file_system()), console_(false), file_(std::move(file)) {}

ReportOutput ReportOutput::console(int fd, FileSystem& files) {
  return ReportOutput(fd, files, nullptr);
}

ReportOutput ReportOutput::result_file(ResultFile file) {
  return ReportOutput(std::move(file));
}

ReportOutput ReportOutput::memory(std::string* sink) {
  return ReportOutput(-1, system_file_system(), sink);
}

void ReportOutput::fail(const char* operation, int error_number) {
  if (failed()) return;
  failure_ = {operation, error_number};
}

void ReportOutput::write_record(std::string_view record) {
  if (failed()) return;
  if (sink_ != nullptr) {
    sink_->append(record);
    return;
  }
  if (console_) {
    if (const int error = write_all(*files_, fd_, record.data(), record.size())) {
      fail("WRITE", error);
    }
    return;
  }
  if (!file_.writable()) {
    failure_ = file_.write(record.data(), record.size());
    return;
  }
  // Between calls buffered_ stays below kBlockSize, so each pass copies something. With 10 bytes
  // free, a 25-byte record fills the block, and 15 bytes start the next.
  while (!record.empty()) {
    const std::size_t n = std::min(record.size(), kBlockSize - buffered_);
    std::memcpy(buffer_ + buffered_, record.data(), n);
    buffered_ += n;
    record.remove_prefix(n);
    if (buffered_ == kBlockSize) {
      write_block();
      if (failed()) return;
    }
  }
}

void ReportOutput::write_records(std::string_view records, std::span<const std::uint16_t> ends) {
  if (!console_ || sink_ != nullptr) {
    write_record(records);
    return;
  }
  std::size_t start = 0;
  // Ends are cumulative offsets: 10 and 25 give writes of 10 and 15 bytes.
  for (const std::uint16_t end : ends) {
    write_record(records.substr(start, end - start));
    start = end;
  }
}

// Returns the copied text for editing in place, or nullptr after a failure or where records must
// go through write_records().
char* ReportOutput::begin_records(std::string_view records) {
  if (failed()) return nullptr;
  if (sink_ != nullptr) {
    const std::size_t at = sink_->size();
    sink_->append(records);
    return sink_->data() + at;
  }
  if (console_ || !file_.writable() || records.size() > kBlockSize - buffered_) return nullptr;
  std::memcpy(buffer_ + buffered_, records.data(), records.size());
  // Not counted in buffered_ until end_records(); for a string begun_ stays 0.
  begun_ = records.size();
  return buffer_ + buffered_;
}

void ReportOutput::end_records() {
  buffered_ += begun_;
  begun_ = 0;
  if (buffered_ == kBlockSize) write_block();
}

void ReportOutput::write_block() {
  const OutputFailure failure = file_.write(buffer_, buffered_);
  // Emptied even on failure, so a block is never retried.
  buffered_ = 0;
  if (failure.failed()) failure_ = failure;
}

bool ReportOutput::close() {
  if (console_) return !failed();
  if (!failed() && buffered_ > 0) write_block();
  if (failed()) {
    file_.abandon();
    return false;
  }
  failure_ = file_.commit();
  return !failed();
}

}  // namespace gascomp
