#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "commands/sweep_grid.h"

namespace gascomp::commands {

enum class Command { batch, sweep, check };
enum class OutputFormat { report, csv, json };

// check: the discharge temperature listed above, degrees F.
inline constexpr double kDefaultMaxDischargeTemperature = 300.0;

// What a command is asked to do, checked: every name known, every grid
// countable and within its limit.
struct Request {
  Command command = Command::batch;
  OutputFormat format = OutputFormat::report;
  std::vector<std::string> case_files;  // never empty
  std::string output;                   // the table's file; empty: standard output
  // sweep only
  std::vector<Vary> varies;  // of case_inputs()
  std::uint64_t grid_points = 0;
  bool allow_large = false;
  std::string plot;                  // the chart's file; empty: no chart
  std::vector<std::size_t> plotted;  // the chart's lines, places in case_columns()
  // check only
  double max_discharge_temperature = kDefaultMaxDischargeTemperature;  // degrees F
};

}  // namespace gascomp::commands
