/*
 * Lends writing code a descriptor and lets a test read the bytes back while it is still open. The
 * object owns the descriptor from construction to destruction, so whoever gets it from fd() must
 * leave it open. Reading starts at offset zero and leaves the file position as it was, so writes
 * and reads can alternate.
 */
#pragma once

#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <filesystem>
#include <random>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace gascomp::testing {

// A scratch file to hand to an output as its descriptor, read back
// afterwards: an anonymous in-memory file where the system has them, a
// temporary file removed at the end elsewhere.
class CapturedFd {
 public:
#ifdef _WIN32
  CapturedFd() {
    std::random_device random;
    path_ = (std::filesystem::temp_directory_path() /
             ("gascomp-captured-" + std::to_string(random()) + ".tmp"))
                .string();
    // Binary mode keeps the written "\r\n" from being translated.
    fd_ = ::_open(path_.c_str(), _O_RDWR | _O_CREAT | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE);
  }
  ~CapturedFd() {
    // Closed before the removal, since Windows normally refuses to delete a file that is open
    // here.
    if (fd_ >= 0) ::_close(fd_);
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
  static std::string contents_of(int fd) {
    const long long at = ::_lseeki64(fd, 0, SEEK_CUR);
    ::_lseeki64(fd, 0, SEEK_SET);
    std::string text;
    char chunk[4096];
    for (int n; (n = ::_read(fd, chunk, sizeof chunk)) > 0;)
      text.append(chunk, static_cast<std::size_t>(n));
    ::_lseeki64(fd, at, SEEK_SET);
    return text;
  }
#else
  CapturedFd() : fd_(::memfd_create("captured", 0)) {}
  ~CapturedFd() {
    if (fd_ >= 0) ::close(fd_);
  }
  static std::string contents_of(int fd) {
    std::string text;
    char chunk[4096];
    off_t offset = 0;
    for (;;) {
      // pread takes its own offset, so the position used by later writes does not move.
      const ssize_t n = ::pread(fd, chunk, sizeof chunk, offset);
      if (n <= 0) break;
      text.append(chunk, static_cast<std::size_t>(n));
      offset += n;
    }
    return text;
  }
#endif
  CapturedFd(const CapturedFd&) = delete;
  CapturedFd& operator=(const CapturedFd&) = delete;

  int fd() const { return fd_; }
  std::string contents() const { return contents_of(fd_); }

 private:
  int fd_ = -1;
#ifdef _WIN32
  std::string path_;
#endif
};

}  // namespace gascomp::testing
