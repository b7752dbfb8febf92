#pragma once
// `gascomp sweep CASE.toml --vary KEY=START:STOP:STEP`: a real-gas case
// file run over a grid of some of its values, each point read by the case
// file's own checks and computed as `gascomp run` computes it. The table
// has the rows of `run` (a row per stage and one for the total) of every
// point, each led by the point's varied values; the chart draws the total
// shaft power and each stage's discharge temperature against the first
// varied value, with the driver's rating and the discharge temperature
// limit as lines.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "calc/exit_status.h"
#include "casefile/case_template.h"
#include "commands/command_io.h"
#include "commands/progress.h"
#include "commands/run_output.h"
#include "commands/sweep_grid.h"
#include "formats/svg_chart.h"

namespace gascomp::commands {

struct TrainSweepRequest {
  std::string case_file;
  std::vector<std::string> varies;    // "KEY=START:STOP:STEP", a unit after STEP allowed
  RunFormat format = RunFormat::csv;  // csv or json
  std::string output;                 // the table's file; empty: standard output
  std::string plot;                   // the chart's file; empty: no chart
  RunUnits units = RunUnits::si;      // the chart's
  bool allow_large = false;
  // A tighter limit on the grid than the command line's, for callers that
  // must answer soon (the page); 0: none.
  std::uint64_t most_points = 0;
};

// A case file ready to be swept: parsed once, its varied keys found.
struct TrainSweep {
  std::string file;
  casefile::ParsedCasePointer parsed;
  std::vector<casefile::SweptKey> keys;
  std::vector<Vary> varies;  // varies[i].input == i
  std::uint64_t points = 0;
};

// The sweep of a case file's text, or the lines saying what is wrong with
// the file ("FILE:LINE:COLUMN: message") or with a --vary (one line).
std::variant<TrainSweep, std::string> prepare_train_sweep(std::string_view text,
                                                          std::string_view file,
                                                          const std::vector<std::string>& varies,
                                                          bool allow_large);

// The chart's lines for the sweep, empty, in the chart's units: their
// number follows the case's stages at the sweep's first point.
formats::Chart empty_train_chart(const TrainSweep& sweep, RunUnits units);

struct SweepCounts {
  std::uint64_t points = 0;
  std::uint64_t refused = 0;        // a stage refused, or the point's case
  std::uint64_t with_findings = 0;  // computed, with a finding
};

// Every point's rows into `out` (the first varied key fastest), `flush`
// called whenever it holds a block of text: false stops the sweep. The
// chart, if any, gets a value per line per point.
SweepCounts sweep_train(const TrainSweep& sweep, RunFormat format, std::string& out,
                        const std::function<bool(std::string&)>& flush, formats::Chart* chart,
                        RunUnits units, Progress* progress);

// The CSV header line of the sweep's table.
std::string train_sweep_header(const TrainSweep& sweep);

// What the command writes for a case file's text (the page's), the table
// and chart held rather than written: `out` the table (the bytes of the
// output file or standard output), `error` the lines for standard error,
// `svg` the chart when a plot is asked for; `case_file` only names the
// file in errors and the chart's title.
struct TrainSweepOutcome : CommandOutcome {
  std::string svg;
};

TrainSweepOutcome evaluate_train_sweep_text(std::string_view text,
                                            const TrainSweepRequest& request);

// The command: status 0 every point computed, 1 a point refused or with a
// finding, 2 a bad argument or case file, 255 an output not written.
ExitStatus execute_train_sweep(const TrainSweepRequest& request);

}  // namespace gascomp::commands
