#include "textio/report_output.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace gascomp {
namespace {

// Writes all bytes, resuming after partial writes and interruptions.
// Returns 0 or the error number of the failed write.
int write_all(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return EIO;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return 0;
}

}  // namespace

ReportOutput::ReportOutput(int fd, bool console, bool writable, std::string* sink)
    : fd_(fd), sink_(sink), console_(console), writable_(writable) {
  struct stat info;
  regular_file_ = !console && fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

ReportOutput ReportOutput::console(int fd) {
  return ReportOutput(fd, true, true);
}

ReportOutput ReportOutput::result_file(int fd, bool writable) {
  return ReportOutput(fd, false, writable);
}

ReportOutput ReportOutput::memory(std::string* sink) {
  return ReportOutput(-1, true, true, sink);
}

ReportOutput::~ReportOutput() {
  if (!console_ && fd_ >= 0) ::close(fd_);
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
    if (const int error = write_all(fd_, record.data(), record.size())) fail("WRITE", error);
    return;
  }
  if (!writable_) {
    // Let the system say why this file cannot be written.
    const ssize_t n = ::write(fd_, record.data(), record.size());
    fail("WRITE", n < 0 ? errno : EBADF);
    return;
  }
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

void ReportOutput::write_block() {
  if (const int error = write_all(fd_, buffer_, buffered_)) {
    fail("WRITE", error);
    return;
  }
  written_ += buffered_;
  buffered_ = 0;
  if (!cut_done_) {
    // The first physical write cuts off whatever an older file held beyond it.
    cut_done_ = true;
    if (regular_file_ && ::ftruncate(fd_, static_cast<off_t>(written_)) != 0) {
      fail("TRUNCATE", errno);
    }
  }
}

bool ReportOutput::close() {
  if (console_ || fd_ < 0) return !failed();
  if (!failed() && buffered_ > 0) write_block();
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && !failed()) fail("CLOSE", errno);
  return !failed();
}

}  // namespace gascomp
