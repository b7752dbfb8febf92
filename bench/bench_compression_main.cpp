// Runs the compression benchmarks and prints each as a multiple of one
// std::exp call (or of a Schultz stage) timed in the same run.
#include <cstdio>

#include "bench/collecting_reporter.h"

namespace {

struct Target {
  const char* benchmark;
  const char* unit;  // "BM_Exp" or another benchmark
  const char* what;
  double limit;  // 0: reported only
};

constexpr Target kTargets[] = {
    {"BM_StageSchultzVerificationGas", "BM_Exp", "Schultz stage, 21-component gas, in exp calls",
     20000},
    {"BM_StageSchultzPipelineGas", "BM_Exp", "Schultz stage, 5-component gas, in exp calls", 7000},
    {"BM_StageReferencePipelineGas", "BM_StageSchultzPipelineGas",
     "reference-path stage, 5-component, in Schultz stages", 100},
    {"BM_StageReferencePipelineGas", "BM_Exp", "reference-path stage, 5-component, in exp calls",
     0},
    {"BM_StageHuntingtonPipelineGas", "BM_StageSchultzPipelineGas",
     "Huntington stage, 5-component, in Schultz stages", 0},
    {"BM_MeasuredReferencePipelineGas", "BM_StageSchultzPipelineGas",
     "reference eta_p from T2, 5-component, in Schultz stages", 0},
    {"BM_TrainTwoStagePipelineGas", "BM_StageSchultzPipelineGas",
     "two-stage train, 5-component, in Schultz stages", 0},
    {"BM_TrainTwoStagePipelineGas", "BM_Exp", "two-stage train, 5-component, in exp calls", 0},
};

}  // namespace

int main(int argc, char** argv) {
  gascomp::bench::CollectingReporter reporter(gascomp::bench::CollectingReporter::Per::item);
  if (!gascomp::bench::run_benchmarks(argc, argv, reporter)) return 1;

  std::printf("\nRatios measured in this run:\n");
  int missed = 0;
  for (const Target& t : kTargets) {
    const auto ours = reporter.times.find(t.benchmark);
    const auto unit = reporter.times.find(t.unit);
    if (ours == reporter.times.end() || unit == reporter.times.end()) continue;
    const double ratio = ours->second / unit->second;
    if (t.limit == 0) {
      std::printf("  %-56s %10.1f  (%.1f us)\n", t.what, ratio, ours->second / 1000);
      continue;
    }
    const bool met = ratio <= t.limit;
    if (!met) ++missed;
    std::printf("  %-56s %10.1f  (target <= %g: %s)\n", t.what, ratio, t.limit,
                met ? "met" : "MISSED");
  }
  if (missed > 0) std::printf("  %d target(s) missed in this run\n", missed);
  return 0;
}
