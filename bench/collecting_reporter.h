#pragma once
// A console reporter that also keeps, for every benchmark of the run, the
// time of its fastest repetition (the least disturbed by the machine),
// and the run that fills it: what the benchmark programs compare their
// targets with.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace gascomp::bench {

class CollectingReporter : public benchmark::ConsoleReporter {
 public:
  enum class Per {
    iteration,  // nanoseconds per iteration
    item,       // nanoseconds per item (items_per_second)
  };
  explicit CollectingReporter(Per per) : per_(per) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration) continue;
      double time = run.GetAdjustedRealTime();
      if (per_ == Per::item) {
        const auto items = run.counters.find("items_per_second");
        if (items == run.counters.end()) continue;
        time = 1e9 / items->second.value;
      }
      const auto [at, inserted] = times.emplace(run.benchmark_name(), time);
      if (!inserted && time < at->second) at->second = time;
    }
    ConsoleReporter::ReportRuns(runs);
  }

  std::map<std::string, double> times;

 private:
  Per per_;
};

// Runs the benchmarks the arguments select into `reporter`; false when an
// argument is not the library's.
inline bool run_benchmarks(int& argc, char** argv, CollectingReporter& reporter) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return false;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return true;
}

}  // namespace gascomp::bench
