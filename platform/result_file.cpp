// The result file's writing, completion and abandonment, the same on every
// platform: everything goes through the FileSystem.
#include <utility>

#include "platform/ending_signals.h"
#include "platform/result_file.h"

namespace gascomp {

ResultFile::ResultFile(ResultFile&& other) noexcept
    : files_(other.files_),
      fd_(std::exchange(other.fd_, -1)),
      open_error_(other.open_error_),
      regular_(other.regular_),
      in_place_(std::move(other.in_place_)),
      replace_(other.replace_),
      target_(std::move(other.target_)),
      new_file_pattern_(std::move(other.new_file_pattern_)),
      device_(other.device_),
      inode_(other.inode_),
      mode_(other.mode_),
      owner_(other.owner_),
      group_(other.group_),
      new_fd_(std::exchange(other.new_fd_, -1)),
      new_path_(std::move(other.new_path_)),
      removal_slot_(std::exchange(other.removal_slot_, -1)) {
  other.new_path_.clear();
}

ResultFile ResultFile::in_place(int fd, int open_error, FileSystem& files) {
  ResultFile file(files);
  file.fd_ = fd;
  file.open_error_ = open_error;
  file.regular_ = fd >= 0 && is_regular(fd);
  return file;
}

// Makes the new file, entered for removal by an ending signal in the same
// step; without one the report is written in place.
bool ResultFile::start_new_file() {
  std::string path = new_file_pattern_;
  int fd = -1;
  const DeferredEndingSignals deferred;
  if (files_->create_unique(path, mode_, fd) != 0) return false;
  removal_slot_ = remove_on_ending_signal(path);
  keep_owner(fd);
  new_fd_ = fd;
  new_path_ = std::move(path);
  return true;
}

OutputFailure ResultFile::write(const char* data, std::size_t size) {
  if (!writable()) return {"WRITE", open_error_};
  if (replace_ && new_fd_ < 0 && !start_new_file()) replace_ = false;
  if (!replace_ && regular_) {
    // Kept until the whole report is known: its room is reserved before
    // a byte of the older file changes.
    in_place_.append(data, size);
    return {};
  }
  if (const int error = write_all(*files_, replace_ ? new_fd_ : fd_, data, size)) {
    return {"WRITE", error};
  }
  return {};
}

// A regular file written in place: the room reserved, the report written
// over the older file, which is then cut right after it.
OutputFailure ResultFile::write_in_place() {
  if (in_place_.empty()) return {};
  if (const int error = files_->reserve(fd_, in_place_.size())) return {"WRITE", error};
  if (const int error = write_all(*files_, fd_, in_place_.data(), in_place_.size())) {
    return {"WRITE", error};
  }
  if (const int error = files_->truncate(fd_, in_place_.size())) return {"TRUNCATE", error};
  return {};
}

OutputFailure ResultFile::commit() {
  OutputFailure failure;
  if (fd_ >= 0) {
    failure = write_in_place();
    // Closed before the rename, which some systems refuse over an open
    // file. When a new file holds the report, this one was never written
    // and its close can tell nothing about the report.
    const int closed = files_->close(std::exchange(fd_, -1));
    if (closed != 0 && new_fd_ < 0 && !failure.failed()) failure = {"CLOSE", closed};
  }
  if (new_fd_ >= 0) {
    const int closed = files_->close(std::exchange(new_fd_, -1));
    if (closed != 0) {
      failure = {"CLOSE", closed};
    } else {
      const DeferredEndingSignals deferred;
      if (const int renamed = files_->rename(new_path_, target_)) {
        failure = {"RENAME", renamed};
      } else {
        new_path_.clear();
        keep_on_ending_signal(std::exchange(removal_slot_, -1));
      }
    }
  }
  if (failure.failed()) abandon();
  return failure;
}

void ResultFile::abandon() {
  if (new_fd_ >= 0) files_->close(std::exchange(new_fd_, -1));
  if (!new_path_.empty()) {
    const DeferredEndingSignals deferred;
    files_->remove(new_path_);
    new_path_.clear();
    keep_on_ending_signal(std::exchange(removal_slot_, -1));
  }
  in_place_.clear();
  if (fd_ >= 0) files_->close(std::exchange(fd_, -1));
}

}  // namespace gascomp
