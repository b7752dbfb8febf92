// FileSystem on POSIX system calls.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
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

// Allocates the first `length` bytes of the file. Linux's fallocate is
// called directly: the C library's fallback for file systems without it
// reads the file, which a descriptor open for writing only cannot.
int allocate(int fd, off_t length) {
#ifdef __linux__
  for (;;) {
    if (::fallocate(fd, 0, 0, length) == 0) return 0;
    if (errno == EINTR) continue;
    return errno == EOPNOTSUPP || errno == ENOSYS ? 0 : errno;
  }
#else
  const int error = ::posix_fallocate(fd, 0, length);
  return error == EOPNOTSUPP || error == EINVAL ? 0 : error;
#endif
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
  int reserve(int fd, std::uint64_t length) override {
    // A write past the file-size limit is cut short and then refused, even
    // within a longer existing file, so the limit is checked first.
    struct rlimit limit;
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        length > limit.rlim_cur) {
      return EFBIG;
    }
    if (length == 0) return 0;
    return allocate(fd, static_cast<off_t>(length));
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
