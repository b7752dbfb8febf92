#pragma once

#include <cstddef>
#include <set>
#include <string>

#include "platform/file_system.h"

namespace gascomp::testing {

// The system's files with one chosen failure. The faults concern the files
// a result file is written to (the new files made by create_unique, and a
// file written in place, which is reserved first), so the console and the
// error report are never touched.
struct Fault {
  int failing_write = 0;        // this write to a new file fails (counting from 1; 0: none)
  int write_error = 0;          // ... with this error number
  std::size_t short_write = 0;  // the writes before it take at most this many bytes (0: all)
  int create_error = 0;         // no new file can be made
  int close_error = 0;          // closing a new file fails (it is closed all the same)
  int rename_error = 0;         // the rename fails
  int reserve_error = 0;        // reserving room for a file written in place fails
};

class FaultyFileSystem final : public FileSystem {
 public:
  explicit FaultyFileSystem(Fault fault) : fault_(fault) {}

  WriteResult write(int fd, const char* data, std::size_t size) override {
    if (new_files_.count(fd) != 0 || reserved_.count(fd) != 0) {
      ++writes_;
      if (writes_ == fault_.failing_write) return {0, fault_.write_error};
      if (fault_.short_write != 0 && size > fault_.short_write) size = fault_.short_write;
    }
    return system().write(fd, data, size);
  }
  int close(int fd) override {
    reserved_.erase(fd);
    const bool is_new = new_files_.erase(fd) != 0;
    const int error = system().close(fd);
    return is_new && fault_.close_error != 0 ? fault_.close_error : error;
  }
  int truncate(int fd, std::uint64_t length) override { return system().truncate(fd, length); }
  int reserve(int fd, std::uint64_t length) override {
    if (fault_.reserve_error != 0) return fault_.reserve_error;
    reserved_.insert(fd);
    return system().reserve(fd, length);
  }
  int create_unique(std::string& path, unsigned mode, int& fd) override {
    if (fault_.create_error != 0) return fault_.create_error;
    const int error = system().create_unique(path, mode, fd);
    if (error == 0) new_files_.insert(fd);
    return error;
  }
  int rename(const std::string& from, const std::string& to) override {
    return fault_.rename_error != 0 ? fault_.rename_error : system().rename(from, to);
  }
  int remove(const std::string& path) override { return system().remove(path); }

 private:
  static FileSystem& system() { return system_file_system(); }

  Fault fault_;
  int writes_ = 0;
  std::set<int> new_files_;
  std::set<int> reserved_;
};

}  // namespace gascomp::testing
