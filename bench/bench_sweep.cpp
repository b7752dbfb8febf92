/*
 * Measures a million-point sweep and, next to it, the rate of single whole cases, then reports
 * both and their ratio as counters. The case is read once and the range parsed once before timing;
 * each iteration writes a full table and then, with the timer paused, runs the reference cases.
 * Measuring both in the same iteration exposes them to similar machine conditions.
 */
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <variant>

#include "bench/whole_case.h"
#include "calc/case_run.h"
#include "commands/case_quantities.h"
#include "commands/sweep.h"
#include "textio/value_list_reader.h"

namespace {

using namespace gascomp;

constexpr double kTarget = 0.8;  // of the whole-case rate

// Rate of the reference work on its own clock: 40000 cases in 0.08 s give 500000 per second.
double whole_cases_per_second() {
  std::string file_report;
  std::string console_report;
  // run_whole_case clears the strings but their capacity remains, so reports that fit in it cause
  // no allocation inside the loop.
  file_report.reserve(4096);
  console_report.reserve(4096);
  constexpr int kCases = 40000;
  const auto start = std::chrono::steady_clock::now();
  for (int n = 0; n < kCases; ++n)
    bench::run_whole_case(file_report, console_report);
  benchmark::DoNotOptimize(file_report.data());
  benchmark::DoNotOptimize(console_report.data());
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  return kCases / took.count();
}

// A sweep of 1 000 000 points of the BM_WholeCase case, every row of the
// CSV table written to /dev/null in blocks as the program writes them.
// Counters: points per second, the whole-case rate measured alongside it,
// and their ratio (the target is at least 0.8).
void BM_Sweep1M(benchmark::State& state) {
  CaseData inputs;
  CaseOutcome outcome;
  {
    ValueListReader reader(bench::kWholeCaseText);
    outcome = read_case(reader, "bench.dat", inputs);
  }
  const commands::SweepCase sweep{"bench.dat", *outcome.type, case_values(inputs, *outcome.type)};
  // Flow from 1 to 1000000 in steps of 1. std::get throws if parse_vary returned something other
  // than a Vary, so a bad range can't be measured by mistake.
  const commands::Vary vary =
      std::get<commands::Vary>(commands::parse_vary("W=1:1000000:1", commands::case_inputs()));
  const int null_fd = ::open("/dev/null", O_WRONLY);
  double points_per_second = 0.0;
  double cases_per_second = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    ReportOutput output = ReportOutput::console(null_fd);
    commands::TextSink sink(output);
    formats::append_table_header(sink.buffer, formats::TableFormat::csv,
                                 commands::case_table_columns());
    commands::sweep_table(sweep, {&vary, 1}, formats::TableFormat::csv, sink, {}, nullptr, nullptr);
    // Must come before the clock is read, so that text still held in the sink is written within
    // the measured time.
    sink.flush();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    // Keeps the 40000 reference cases out of the time the library reports for the sweep.
    state.PauseTiming();
    // The best rate of each side is kept over the iterations, so the final ratio may pair values
    // from different iterations.
    points_per_second = std::max(points_per_second, static_cast<double>(vary.count) / took.count());
    cases_per_second = std::max(cases_per_second, whole_cases_per_second());
    state.ResumeTiming();
  }
  ::close(null_fd);
  // Items are sweep points, not sweeps.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(vary.count));
  state.counters["points/s"] = points_per_second;
  state.counters["whole_cases/s"] = cases_per_second;
  state.counters["ratio"] = points_per_second / cases_per_second;
  state.counters["target_met"] = points_per_second / cases_per_second >= kTarget ? 1 : 0;
}
BENCHMARK(BM_Sweep1M)->Unit(benchmark::kMillisecond);

}  // namespace
