/*
 * Opens files for reading and reads them through descriptors, with failures reported as errno
 * values and end of file as 0 bytes without error.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_handle.h"

namespace gascomp {

void FileHandle::reset(int fd) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
}

ReadResult read_some(int fd, unsigned char* into, std::size_t most) {
  for (;;) {
    const ssize_t n = ::read(fd, into, most);
    if (n >= 0) return {static_cast<std::size_t>(n), 0};
    if (errno != EINTR) return {0, errno};
  }
}

FileHandle open_for_reading(const char* name, int& error) {
  error = 0;
  // Without O_NONBLOCK, opening a FIFO that has no writer would hang here.
  FileHandle file(::open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!file.is_open()) {
    error = errno;
    return file;
  }
  struct stat info;
  if (::fstat(file.get(), &info) != 0) {
    error = errno;
    return FileHandle();
  }
  // A read-only open accepts a directory, so it is refused here instead of at the first read.
  if (S_ISDIR(info.st_mode)) {
    error = EISDIR;
    return FileHandle();
  }
  // Reads block as usual once open; regular files never block anyway.
  if (!S_ISREG(info.st_mode)) {
    const int flags = ::fcntl(file.get(), F_GETFL);
    if (flags >= 0) ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK);
  }
  return file;
}

}  // namespace gascomp
