#pragma once

#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"

namespace gascomp::testing {

struct CliRun {
  int exit_status = -1;
  std::string out;
  std::string err;
};

// Runs the built gascomp binary with `args` in `dir`, standard output and
// error captured (standard output to `stdout_path` instead when given),
// standard input empty.
CliRun run_cli(const std::string& dir, const std::vector<std::string>& args,
               const std::string& stdout_path = {});

// The bytes of a file (empty when it cannot be read).
std::string file_bytes(const std::string& path);

}  // namespace gascomp::testing
