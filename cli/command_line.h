#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calc/exit_status.h"
#include "cli/quantities.h"
#include "cli/sweep_grid.h"

namespace gascomp::cli {

enum class Command { batch, sweep, check };
enum class OutputFormat { report, csv, json };

// What the arguments ask for, checked: every name known, every grid
// countable and within its limit.
struct CommandLine {
  Command command = Command::batch;
  OutputFormat format = OutputFormat::report;
  std::vector<std::string> case_files;  // never empty
  std::string output;                   // the table's file; empty: standard output
  // sweep only
  std::vector<Vary> varies;
  std::uint64_t grid_points = 0;
  bool allow_large = false;
  std::string plot;                      // the chart's file; empty: no chart
  std::vector<const Quantity*> plotted;  // the chart's lines, GHP and BHP unless named
};

// The outcome of parsing: a command line to run, or an exit status with
// the text for standard output (--help, --version: status 0) or the one
// line for standard error (a bad argument: status 2).
struct ParsedArguments {
  std::optional<CommandLine> command_line;
  ExitStatus exit_status = ExitStatus::completed;
  std::string out;
  std::string error;
};

ParsedArguments parse_arguments(int argc, const char* const* argv);

}  // namespace gascomp::cli
