#pragma once

#include <string>

namespace gascomp::testing {

// A scratch directory, removed with everything in it at the end.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  void write(const std::string& name, const std::string& bytes) const;
  // The file's bytes (empty when it does not exist; exists() tells).
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;

 private:
  std::string path_;
};

struct RunResult {
  int exit_status = -1;
  std::string out;
  std::string err;
};

struct RunOptions {
  // Standard output goes to this path instead of being captured.
  std::string stdout_path;
  // Run under an unprivileged user, so that file permissions apply even
  // when the tests run as root.
  bool unprivileged = false;
};

// Runs the built gascomp binary with `dir` as its current directory.
RunResult run_gascomp(const std::string& dir, const RunOptions& options = {});

// Whether runs can drop privileges (always true when not running as root).
bool can_run_unprivileged();

}  // namespace gascomp::testing
