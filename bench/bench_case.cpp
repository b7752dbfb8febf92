#include <benchmark/benchmark.h>

#include <string>

#include "bench/whole_case.h"

namespace {

// A whole case: read the file, run the model, render both report variants
// into memory, the values edited once for both as the program does.
void BM_WholeCase(benchmark::State& state) {
  std::string file_report;
  std::string console_report;
  file_report.reserve(4096);
  console_report.reserve(4096);
  for (auto _ : state) {
    if (!gascomp::bench::run_whole_case(file_report, console_report)) state.SkipWithError("read");
    benchmark::DoNotOptimize(file_report.data());
    benchmark::DoNotOptimize(console_report.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WholeCase);

}  // namespace
