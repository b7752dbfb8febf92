// The result file's writing, completion and abandonment, the same on every
// platform: everything goes through the FileSystem.
#include <utility>

#include "platform/result_file.h"

namespace gascomp {

ResultFile::ResultFile(ResultFile&& other) noexcept
    : files_(other.files_),
      fd_(std::exchange(other.fd_, -1)),
      open_error_(other.open_error_),
      regular_(other.regular_),
      cut_done_(other.cut_done_),
      written_(other.written_),
      replace_(other.replace_),
      target_(std::move(other.target_)),
      new_file_pattern_(std::move(other.new_file_pattern_)),
      device_(other.device_),
      inode_(other.inode_),
      mode_(other.mode_),
      owner_(other.owner_),
      group_(other.group_),
      new_fd_(std::exchange(other.new_fd_, -1)),
      new_path_(std::move(other.new_path_)) {
  other.new_path_.clear();
}

// Makes the new file; without one the report is written in place.
ResultFile ResultFile::in_place(int fd, int open_error, FileSystem& files) {
  ResultFile file(files);
  file.fd_ = fd;
  file.open_error_ = open_error;
  file.regular_ = fd >= 0 && is_regular(fd);
  return file;
}

bool ResultFile::start_new_file() {
  std::string path = new_file_pattern_;
  int fd = -1;
  if (files_->create_unique(path, mode_, fd) != 0) return false;
  keep_owner(fd);
  new_fd_ = fd;
  new_path_ = std::move(path);
  return true;
}

OutputFailure ResultFile::write(const char* data, std::size_t size) {
  if (!writable()) return {"WRITE", open_error_};
  if (replace_ && new_fd_ < 0 && !start_new_file()) replace_ = false;
  if (const int error = write_all(*files_, replace_ ? new_fd_ : fd_, data, size)) {
    return {"WRITE", error};
  }
  written_ += size;
  if (!replace_ && !cut_done_) {
    // Written in place: the first block cuts off what an older file held beyond it.
    cut_done_ = true;
    if (regular_) {
      if (const int error = files_->truncate(fd_, written_)) return {"TRUNCATE", error};
    }
  }
  return {};
}

OutputFailure ResultFile::commit() {
  OutputFailure failure;
  if (fd_ >= 0) {
    // Closed before the rename, which some systems refuse over an open
    // file. When a new file holds the report, this one was never written
    // and its close can tell nothing about the report.
    const int closed = files_->close(std::exchange(fd_, -1));
    if (closed != 0 && new_fd_ < 0) failure = {"CLOSE", closed};
  }
  if (new_fd_ >= 0) {
    const int closed = files_->close(std::exchange(new_fd_, -1));
    if (closed != 0) {
      failure = {"CLOSE", closed};
    } else if (const int renamed = files_->rename(new_path_, target_)) {
      failure = {"RENAME", renamed};
    } else {
      new_path_.clear();
    }
  }
  if (failure.failed()) abandon();
  return failure;
}

void ResultFile::abandon() {
  if (new_fd_ >= 0) files_->close(std::exchange(new_fd_, -1));
  if (!new_path_.empty()) {
    files_->remove(new_path_);
    new_path_.clear();
  }
  if (fd_ >= 0) files_->close(std::exchange(fd_, -1));
}

}  // namespace gascomp
