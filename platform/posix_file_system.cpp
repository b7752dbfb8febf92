// FileSystem on POSIX system calls.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/file_system.h"

namespace gascomp {
namespace {

int error_of(int result) {
  return result == 0 ? 0 : errno;
}

class PosixFileSystem final : public FileSystem {
 public:
  WriteResult write(int fd, const char* data, std::size_t size) override {
    for (;;) {
      const ssize_t n = ::write(fd, data, size);
      if (n >= 0) return {static_cast<std::size_t>(n), 0};
      if (errno != EINTR) return {0, errno};
    }
  }
  int close(int fd) override {
    // After EINTR the descriptor is gone all the same on Linux; retrying
    // could close one another thread just opened.
    return error_of(::close(fd));
  }
  int truncate(int fd, std::uint64_t length) override {
    return error_of(::ftruncate(fd, static_cast<off_t>(length)));
  }
  int create_unique(std::string& path, unsigned mode, int& fd) override {
    fd = ::mkostemp(path.data(), O_CLOEXEC);
    if (fd < 0) return errno;
    if (::fchmod(fd, static_cast<mode_t>(mode)) != 0) {
      const int error = errno;
      ::close(fd);
      ::unlink(path.c_str());
      fd = -1;
      return error;
    }
    return 0;
  }
  int rename(const std::string& from, const std::string& to) override {
    return error_of(std::rename(from.c_str(), to.c_str()));
  }
  int remove(const std::string& path) override { return error_of(::unlink(path.c_str())); }
};

}  // namespace

FileSystem& system_file_system() {
  static PosixFileSystem files;
  return files;
}

}  // namespace gascomp
