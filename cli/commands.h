#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "calc/case_data.h"
#include "calc/report_layouts.h"
#include "cli/case_table.h"
#include "cli/command_line.h"
#include "cli/progress.h"
#include "cli/svg_chart.h"
#include "textio/report_output.h"

namespace gascomp::cli {

// Text gathered into blocks of about kBlockSize bytes, each handed to the
// output in one write.
struct TextSink {
  static constexpr std::size_t kBlockSize = 1 << 16;

  explicit TextSink(ReportOutput& to) : output(to) { buffer.reserve(kBlockSize + 4096); }
  void flush_if_full() {
    if (buffer.size() >= kBlockSize) flush();
  }
  void flush() {
    if (!buffer.empty()) output.write_record(buffer);
    buffer.clear();
  }

  ReportOutput& output;
  std::string buffer;
};

// The case a sweep starts from: its inputs as read.
struct SweepCase {
  std::string_view file;
  CalculationType type = CalculationType::adiabatic;
  CaseData inputs;
};

// The table rows of every point of the grid, the first input varying
// fastest, into `sink` (which stops taking text once its output failed).
// With a chart, its x values and one series per plotted quantity and
// combination of the other varied inputs are filled too. With a progress
// line, it is written to standard error as the sweep goes.
void sweep_table(const SweepCase& sweep, std::span<const Vary> varies, TableFormat format,
                 TextSink& sink, std::span<const Quantity* const> plotted, Chart* chart,
                 Progress* progress);

// The chart's series for `plotted` and the grid, empty.
Chart empty_chart(const SweepCase& sweep, std::span<const Vary> varies,
                  std::span<const Quantity* const> plotted);

// The command, run: its exit status.
ExitStatus run_command(const CommandLine& line);

}  // namespace gascomp::cli
