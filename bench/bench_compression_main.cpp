// Runs the compression benchmarks and prints each as a multiple of one
// std::exp call (or of a Schultz stage) timed in the same run.
#include <cstdio>

#include "bench/collecting_reporter.h"
#include "bench/ratio_targets.h"

namespace {

// Each row divides the first benchmark's time per item by the second's; a last value of 0 prints
// the ratio without judging it. A row is skipped unless both names were measured in the run, as
// happens when a filter leaves one out.
constexpr gascomp::bench::RatioTarget kTargets[] = {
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
    {"BM_SweepTwoStageTrain1000Points", "BM_TrainTwoStagePipelineGas",
     "a sweep's point (two-stage train), in two-stage trains", 0},
};

}  // namespace

int main(int argc, char** argv) {
  // Time per item is needed because iterations differ in size: BM_Exp makes 1024 calls in one, a
  // stage benchmark runs 64 stages.
  gascomp::bench::CollectingReporter reporter(gascomp::bench::CollectingReporter::Per::item);
  if (!gascomp::bench::run_benchmarks(argc, argv, reporter)) return 1;

  // The count of missed targets is not used, so a miss shows in the output but the exit status
  // stays 0.
  gascomp::bench::print_ratio_targets(reporter, kTargets);
  return 0;
}
