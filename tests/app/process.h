#pragma once

#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"

namespace gascomp::testing {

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
  // Descriptors closed before the program starts (after standard output
  // and error are set up), as a careless wrapper leaves them.
  std::vector<int> closed;
  // A limit on the size of files the program writes (RLIMIT_FSIZE), in bytes.
  long long file_size_limit = -1;
  // A limit on the number of open descriptors (RLIMIT_NOFILE).
  long long open_file_limit = -1;
  // Command-line arguments after the program's name.
  std::vector<std::string> arguments;
};

// Runs the built gascomp binary with `dir` as its current directory.
RunResult run_gascomp(const std::string& dir, const RunOptions& options = {});

// Starts the built binary in `dir` with `arguments`, its standard output
// and error on /dev/null, and returns without waiting; the caller reaps it.
int start_gascomp(const std::string& dir, const std::vector<std::string>& arguments = {});

// Whether runs can drop privileges (always true when not running as root).
bool can_run_unprivileged();

}  // namespace gascomp::testing
