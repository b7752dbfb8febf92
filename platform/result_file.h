#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/file_system.h"

namespace gascomp {

// Why an output stopped working: the operation that failed and the
// system's error number for it.
struct OutputFailure {
  const char* operation = nullptr;  // "OPEN", "WRITE", "TRUNCATE", "CLOSE", "RENAME", "ALLOCATE"
  int error_number = 0;

  bool failed() const { return operation != nullptr; }
};

// The result file.
//
// It is first opened for writing in place, created empty when absent, so a
// file that cannot be written (read-only, a directory, no permission) fails
// exactly as an in-place write would. A regular file is then replaced
// whole: the report goes to a new file in the same directory,
// ".NAME.XXXXXX" with the older file's permissions, which is renamed over
// the name once the report is complete. The name therefore always holds
// either the older file or the complete new report, and any failure before
// the rename leaves the older file as it was. The new file is removed when
// SIGINT, SIGTERM or SIGHUP end the process (see ending_signals.h). A
// symbolic link stays a link: its target is replaced.
//
// Where no file can be made beside it (a directory that is not writable,
// no descriptor left), a regular file is written in place at commit(): the
// whole report is kept until then, its room reserved (see
// FileSystem::reserve), then written over the older file, which is cut
// right after it. A failure to reserve leaves the older file byte for
// byte; a failure or a kill during the in-place write itself can leave a
// mixture of the two. A name that is not a regular file (a device, a FIFO,
// a terminal) gets each block as it is written.
//
// No fsync: a run is cheap to repeat, and the rename alone already
// guarantees old-or-new to every reader.
class ResultFile {
 public:
  // No file.
  ResultFile() = default;
  // Opens `name` in the current directory as described above.
  static ResultFile open(const char* name, FileSystem& files = system_file_system());
  // An already open descriptor, owned and written in place. `open_error`
  // is 0 for a writable file, else why it could not be opened for writing.
  static ResultFile in_place(int fd, int open_error, FileSystem& files = system_file_system());

  ResultFile(ResultFile&& other) noexcept;
  ResultFile& operator=(ResultFile&&) = delete;
  ResultFile(const ResultFile&) = delete;
  ResultFile& operator=(const ResultFile&) = delete;
  ~ResultFile() { abandon(); }

  bool is_open() const { return fd_ >= 0; }
  bool writable() const { return fd_ >= 0 && open_error_ == 0; }
  // Why the file could not be opened, or not for writing (0: it could).
  int open_error() const { return open_error_; }

  // Writes one block of the report.
  OutputFailure write(const char* data, std::size_t size);
  // Completes the file: closes it and puts the new report in place.
  OutputFailure commit();
  // Closes without completing: a new file not yet renamed is removed, so
  // an older report stays exactly as it was.
  void abandon();

 private:
  explicit ResultFile(FileSystem& files) : files_(&files) {}
  bool start_new_file();
  OutputFailure write_in_place();
  // Platform parts: whether a descriptor is a regular file, where to put
  // the new file, and whose it is.
  static bool is_regular(int fd);
  void plan_replacement(const char* name);
  void keep_owner(int fd) const;

  FileSystem* files_ = &system_file_system();
  int fd_ = -1;
  int open_error_ = 0;
  bool regular_ = false;
  std::string in_place_;  // a regular file's report, kept until commit()

  // Replacement: the name renamed over, the pattern of the new file's
  // name, its permissions and owner, and the new file once made.
  bool replace_ = false;
  std::string target_;
  std::string new_file_pattern_;
  std::uint64_t device_ = 0;  // the opened file's identity, where the system has one
  std::uint64_t inode_ = 0;
  unsigned mode_ = 0;
  unsigned owner_ = 0;
  unsigned group_ = 0;
  int new_fd_ = -1;
  std::string new_path_;
  int removal_slot_ = -1;  // the new file's place among those removed on an ending signal
};

}  // namespace gascomp
