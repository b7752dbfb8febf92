#pragma once

// Pipes fed by a thread, for reading from a descriptor whose reads return
// short pieces or never reach an end.
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace gascomp::testing {

inline bool write_all(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Reads and drops what is left in the pipe until its write end is closed.
inline void drain(int fd) {
  char sink[4096];
  while (::read(fd, sink, sizeof sink) > 0) {
  }
}

// Delivers the pieces one at a time, each only once the reader has taken
// everything before it, so that no read returns more than one piece; then
// closes the write end.
class PiecewisePipe {
 public:
  explicit PiecewisePipe(std::vector<std::string> pieces) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    read_fd_ = fds[0];
    writer_ = std::thread([read_fd = fds[0], write_fd = fds[1], pieces = std::move(pieces)] {
      for (const std::string& piece : pieces) {
        int pending = 0;
        while (::ioctl(read_fd, FIONREAD, &pending) == 0 && pending > 0)
          std::this_thread::yield();
        if (!write_all(write_fd, piece)) break;
      }
      ::close(write_fd);
    });
  }
  ~PiecewisePipe() {
    if (read_fd_ < 0) return;
    drain(read_fd_);  // lets the writer finish if the reader stopped early
    writer_.join();
    ::close(read_fd_);
  }
  PiecewisePipe(const PiecewisePipe&) = delete;
  PiecewisePipe& operator=(const PiecewisePipe&) = delete;

  int fd() const { return read_fd_; }

 private:
  int read_fd_ = -1;
  std::thread writer_;
};

// Writes the record over and over until the pipe is destroyed, which
// stops the writer, takes what it still wrote and closes the pipe.
class EndlessPipe {
 public:
  explicit EndlessPipe(const std::string& record) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    read_fd_ = fds[0];
    std::string block;
    while (block.size() < 4096)
      block += record;
    writer_ = std::thread([this, write_fd = fds[1], block = std::move(block)] {
      while (!stop_.load() && write_all(write_fd, block)) {
      }
      ::close(write_fd);
    });
  }
  ~EndlessPipe() {
    if (read_fd_ < 0) return;
    stop_.store(true);
    drain(read_fd_);  // unblocks the writer, which then sees stop_ and closes its end
    writer_.join();
    ::close(read_fd_);
  }
  EndlessPipe(const EndlessPipe&) = delete;
  EndlessPipe& operator=(const EndlessPipe&) = delete;

  int fd() const { return read_fd_; }

 private:
  int read_fd_ = -1;
  std::atomic<bool> stop_{false};
  std::thread writer_;
};

}  // namespace gascomp::testing
