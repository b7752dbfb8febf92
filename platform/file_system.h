#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace gascomp {

// What one write call did: the bytes it took, or the system's error number.
struct WriteResult {
  std::size_t written = 0;
  int error = 0;
};

// The file operations a run makes once its files are open, behind one
// interface so that tests can make any of them fail. Each returns 0 or the
// system's error number.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // One write call; it may take fewer bytes than offered.
  virtual WriteResult write(int fd, const char* data, std::size_t size) = 0;
  virtual int close(int fd) = 0;
  // Sets the length of the file open on `fd`.
  virtual int truncate(int fd, std::uint64_t length) = 0;
  // Makes sure the file open on `fd` can hold `length` bytes from its
  // start before any of them is written: fails (file-size limit, full
  // disk) without changing a byte, else allocates the room, extending a
  // shorter file. Where the file system cannot allocate ahead, only the
  // size limit is checked.
  virtual int reserve(int fd, std::uint64_t length) = 0;
  // Creates a new file exclusively, named `path` with its trailing
  // "XXXXXX" replaced by unpredictable characters (written back into
  // `path`), with permission bits `mode`, open for writing on `fd`.
  virtual int create_unique(std::string& path, unsigned mode, int& fd) = 0;
  virtual int rename(const std::string& from, const std::string& to) = 0;
  virtual int remove(const std::string& path) = 0;
};

// The operating system's files.
FileSystem& system_file_system();

// Writes all of `data`, resuming after short writes and interruptions.
// Returns 0 or the error number of the write that failed.
int write_all(FileSystem& files, int fd, const char* data, std::size_t size);

}  // namespace gascomp
