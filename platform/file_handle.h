#pragma once

#include <cstddef>
#include <utility>

namespace gascomp {

// An open descriptor, owned: closed exactly once, when the handle goes.
class FileHandle {
 public:
  FileHandle() = default;
  explicit FileHandle(int fd) : fd_(fd) {}
  FileHandle(FileHandle&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  FileHandle& operator=(FileHandle&& other) noexcept {
    if (this != &other) reset(std::exchange(other.fd_, -1));
    return *this;
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() { reset(); }

  bool is_open() const { return fd_ >= 0; }
  int get() const { return fd_; }
  // Closes the descriptor held, if any, and holds `fd` instead.
  void reset(int fd = -1);

 private:
  int fd_ = -1;
};

// What one read did: the bytes it got (0 at the end of the data), or the
// system's error number.
struct ReadResult {
  std::size_t got = 0;
  int error = 0;
};

// One read of at most `most` bytes, resumed after an interruption.
ReadResult read_some(int fd, unsigned char* into, std::size_t most);

// Opens a file for reading only, never blocking on a FIFO that has no
// writer; a directory is refused with EISDIR. On failure the handle is
// empty and `error` holds the system's reason.
FileHandle open_for_reading(const char* name, int& error);

}  // namespace gascomp
