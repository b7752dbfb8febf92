// Arbitrary bytes as a real-gas case file, with an optional first line
// "--vary KEY=START:STOP:STEP[ UNIT]": read by casefile/, and when it reads,
// computed and written as `gascomp run` writes it in every format; with a
// --vary, swept as `gascomp sweep` sweeps it (small grids only). Nothing
// may crash or hang, every error must name a place in the file, and a
// computed case must give a report and one table row per stage and one for
// the total.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "casefile/read_case.h"
#include "commands/run_calculation.h"
#include "commands/run_output.h"
#include "commands/train_sweep.h"

namespace {

using namespace gascomp;

constexpr std::string_view kVary = "--vary ";
// Grids and trains small enough for the fuzzer's pace.
constexpr std::uint64_t kMostPoints = 6;
constexpr int kMostStages = 8;

std::size_t lines_of(const std::string& text) {
  std::size_t count = 0;
  for (const char c : text)
    count += c == '\n';
  return count;
}

void check(bool holds, const char* what) {
  if (!holds) {
    std::fprintf(stderr, "illegal outcome: %s\n", what);
    std::abort();
  }
}

void run_case(std::string_view text) {
  const casefile::CaseRead read = casefile::read_case(text, "case.toml");
  for (const casefile::CaseError& error : read.errors) {
    check(error.line >= 1 && error.column >= 1, "an error without its place");
    check(!error.message.empty(), "an error without a message");
  }
  if (!read.ok() || read.input.stages > kMostStages) return;
  const commands::RunCalculation run = commands::calculate_run(read.input);
  std::string report;
  commands::append_run_report(report, "case.toml", read.input, run, commands::RunUnits::us);
  check(report.starts_with("Case: case.toml\n"), "a report without its heading");
  for (const commands::RunFormat format : {commands::RunFormat::csv, commands::RunFormat::json}) {
    std::string table;
    commands::append_run_table(table, format, run);
    const std::size_t rows = run.stage_count + 1 + (format == commands::RunFormat::csv ? 1 : 0);
    check(lines_of(table) == rows, "a table without a row per stage and the total");
  }
}

void sweep_case(std::string_view vary, std::string_view text) {
  auto prepared = commands::prepare_train_sweep(text, "case.toml", {std::string(vary)}, false);
  if (std::holds_alternative<std::string>(prepared)) {
    check(!std::get<std::string>(prepared).empty(), "a refused sweep without a reason");
    return;
  }
  const commands::TrainSweep& sweep = std::get<commands::TrainSweep>(prepared);
  if (sweep.points > kMostPoints) return;
  formats::Chart chart = commands::empty_train_chart(sweep, commands::RunUnits::si);
  if (chart.series.size() > formats::kMaxChartSeries) return;
  std::string out;
  const commands::SweepCounts counts = commands::sweep_train(
      sweep, commands::RunFormat::json, out, [](std::string&) { return true; }, &chart,
      commands::RunUnits::si, nullptr);
  check(counts.points == sweep.points, "a sweep that stopped short");
  for (const formats::ChartSeries& series : chart.series)
    check(series.y.size() == chart.x.size(), "a chart line without a value per point");
  (void)formats::render_svg(chart);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (bytes.starts_with(kVary)) {
    const std::size_t end = bytes.find('\n');
    if (end == std::string_view::npos) return 0;
    const std::string_view vary = bytes.substr(kVary.size(), end - kVary.size());
    sweep_case(vary, bytes.substr(end + 1));
    return 0;
  }
  run_case(bytes);
  return 0;
}
