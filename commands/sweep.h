#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "calc/case_run.h"
#include "commands/command_io.h"
#include "commands/progress.h"
#include "commands/sweep_grid.h"
#include "formats/svg_chart.h"
#include "formats/table.h"

namespace gascomp::commands {

// The case a sweep starts from: its values as read.
struct SweepCase {
  std::string_view file;
  CalculationType type = CalculationType::adiabatic;
  CaseValues inputs{};
};

// The table rows of every point of the grid (`varies` of case_inputs()),
// the first input varying fastest, into `sink` (which stops taking text
// once its output failed). With a chart, its x values and one series per
// plotted quantity (places in case_columns()) and combination of the
// other varied inputs are filled too. With a progress line, it is written
// to standard error as the sweep goes.
void sweep_table(const SweepCase& sweep, std::span<const Vary> varies, formats::TableFormat format,
                 TextSink& sink, std::span<const std::size_t> plotted, formats::Chart* chart,
                 Progress* progress);

// The chart's series for `plotted` and the grid, empty.
formats::Chart empty_chart(const SweepCase& sweep, std::span<const Vary> varies,
                           std::span<const std::size_t> plotted);

}  // namespace gascomp::commands
