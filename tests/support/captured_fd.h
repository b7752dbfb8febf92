#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <string>

namespace gascomp::testing {

// An anonymous in-memory file to hand to an output, read back afterwards.
class CapturedFd {
 public:
  CapturedFd() : fd_(::memfd_create("captured", 0)) {}
  ~CapturedFd() {
    if (fd_ >= 0) ::close(fd_);
  }
  CapturedFd(const CapturedFd&) = delete;
  CapturedFd& operator=(const CapturedFd&) = delete;

  int fd() const { return fd_; }
  static std::string contents_of(int fd) {
    std::string text;
    char chunk[4096];
    off_t offset = 0;
    for (;;) {
      const ssize_t n = ::pread(fd, chunk, sizeof chunk, offset);
      if (n <= 0) break;
      text.append(chunk, static_cast<std::size_t>(n));
      offset += n;
    }
    return text;
  }
  std::string contents() const { return contents_of(fd_); }

 private:
  int fd_;
};

}  // namespace gascomp::testing
