#pragma once

#include <cstdint>
#include <string>

namespace gascomp::commands {

// The progress line of a long sweep, shown on a terminal only: nothing for
// the first kProgressDelay seconds, then "gascomp: sweep: N of M points
// (P %)" rewritten in place at most every kProgressInterval seconds, and
// blanked out at the end.
constexpr double kProgressDelay = 0.5;
constexpr double kProgressInterval = 0.2;

struct Progress {
  bool enabled = false;
  std::uint64_t total = 0;
  double started = 0.0;
  double shown_at = 0.0;
  std::size_t shown_length = 0;  // 0: nothing on the line yet
};

// The text to write to the terminal after `done` points at time `now`
// (seconds on the clock `started` was read from), or nothing.
std::string progress_update(Progress& progress, std::uint64_t done, double now);

// What blanks the line out again, or nothing if none was shown.
std::string progress_finish(Progress& progress);

}  // namespace gascomp::commands
