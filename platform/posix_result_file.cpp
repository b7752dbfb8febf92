// The result file on POSIX: opened in place, replaced through a new file
// and rename(2).
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

#include "platform/result_file.h"

namespace gascomp {
namespace {

// Opened without blocking so that a FIFO without a reader cannot hang the
// run; writes then block as usual.
void clear_nonblocking(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}

bool is_refusal(int error) {
  return error == EACCES || error == EPERM || error == EROFS || error == ETXTBSY;
}

}  // namespace

ResultFile ResultFile::open(const char* name, FileSystem& files) {
  ResultFile file(files);
  file.fd_ = ::open(name, O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
  if (file.fd_ < 0) {
    // A file that exists but may not be written is accepted for reading
    // and fails at its first write, with the reason kept from here.
    file.open_error_ = errno;
    if (!is_refusal(file.open_error_)) return file;
    file.fd_ = ::open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file.fd_ < 0) return file;
  }
  struct stat info;
  if (::fstat(file.fd_, &info) != 0) return file;
  if (S_ISDIR(info.st_mode)) {
    ::close(file.fd_);
    file.fd_ = -1;
    return file;
  }
  file.regular_ = S_ISREG(info.st_mode);
  if (!file.regular_) clear_nonblocking(file.fd_);
  file.device_ = info.st_dev;
  file.inode_ = info.st_ino;
  file.mode_ = info.st_mode & 07777;
  file.owner_ = info.st_uid;
  file.group_ = info.st_gid;
  if (file.regular_ && file.writable()) file.plan_replacement(name);
  return file;
}

bool ResultFile::is_regular(int fd) {
  struct stat info;
  return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

// The name to rename over: the file itself, or the end of a chain of
// symbolic links. It must still be the file just opened.
void ResultFile::plan_replacement(const char* name) {
  struct stat named;
  if (::lstat(name, &named) != 0) return;
  std::string target = name;
  if (S_ISLNK(named.st_mode)) {
    char* resolved = ::realpath(name, nullptr);
    if (resolved == nullptr) return;
    target = resolved;
    std::free(resolved);
    if (::stat(target.c_str(), &named) != 0) return;
  }
  if (named.st_dev != device_ || named.st_ino != inode_) return;
  const std::size_t slash = target.rfind('/');
  const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
  new_file_pattern_ = target.substr(0, base) + "." + target.substr(base) + ".XXXXXX";
  target_ = std::move(target);
  replace_ = true;
}

// Keeps the older file's owner where the system lets us (a run by root
// over a user's file); a failure here changes nothing else.
void ResultFile::keep_owner(int fd) const {
  if (owner_ != ::geteuid() || group_ != ::getegid()) {
    [[maybe_unused]] const int ignored = ::fchown(fd, owner_, group_);
  }
}

}  // namespace gascomp
