#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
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

// The chart's series for `plotted` and the grid, empty: titled with the
// case file's name, the calculation and the inputs that stay fixed in the
// subtitle.
formats::Chart empty_chart(const SweepCase& sweep, std::span<const Vary> varies,
                           std::span<const std::size_t> plotted);

// What is wrong with drawing `plotted` for the sweep: a quantity its
// calculation does not give ("Q1: the adiabatic calculation of
// DCOMP.DAT gives no Q1 (inlet volumetric flow); the polytropic one does").
std::optional<std::string> plotted_not_given(const SweepCase& sweep,
                                             std::span<const std::size_t> plotted);

}  // namespace gascomp::commands
