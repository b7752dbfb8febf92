#pragma once
// `gascomp run CASE.toml`: a real-gas compressor case file (casefile/)
// computed by compression/, as a report or a table of its stages.
#include <string>
#include <string_view>

#include "calc/exit_status.h"
#include "commands/command_io.h"
#include "commands/run_output.h"

namespace gascomp::commands {

struct RunRequest {
  std::string case_file;
  RunFormat format = RunFormat::report;
  RunUnits units = RunUnits::si;  // the report's and the chart's; table keys are SI
  // An SVG file for the temperature-entropy chart (run_chart.h); empty: none.
  std::string plot;
};

// What the command writes and how it ends: a file that cannot be read or
// a case-file error (status 2) leaves `out` empty and `error` one line per
// error, "FILE:LINE:COLUMN: KEY: message"; a refused stage or a finding is
// status 1, with the output complete. With a plot asked for and at least
// one stage computed, `svg` is the chart's document.
struct RunOutcome : CommandOutcome {
  std::string svg;
};

RunOutcome evaluate_run(const RunRequest& request);

// The same for a case file's text (the page's, a test's): `case_file`
// only names it in errors and titles, and `plot` only asks for `svg`.
RunOutcome evaluate_run_text(std::string_view text, const RunRequest& request);

// evaluate_run, its output to standard output, its error to standard
// error, then its chart to the plot file (replaced whole); an output or a
// plot file that fails ends the run with status 255.
ExitStatus execute_run(const RunRequest& request);

}  // namespace gascomp::commands
