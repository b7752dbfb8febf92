// Runs the equation-of-state benchmarks and prints each as a multiple of
// one std::exp call (or of a (T, p) state) timed in the same run: ratios
// that carry from one machine to another.
#include <cstdio>

#include "bench/collecting_reporter.h"
#include "bench/ratio_targets.h"

namespace {

constexpr gascomp::bench::RatioTarget kTargets[] = {
    {"BM_StateVerificationGas", "BM_Exp", "(T, p) state, 21-component gas, in exp calls", 600},
    {"BM_StatePipelineGas", "BM_Exp", "(T, p) state, 5-component gas, in exp calls", 200},
    {"BM_FlashPhPipelineGas", "BM_StatePipelineGas", "(p, h) flash, 5-component, in states", 8},
    {"BM_FlashPsPipelineGas", "BM_StatePipelineGas", "(p, s) flash, 5-component, in states", 8},
    {"BM_FlashPhVerificationGas", "BM_StateVerificationGas", "(p, h) flash, 21-component", 8},
    {"BM_FlashPsVerificationGas", "BM_StateVerificationGas", "(p, s) flash, 21-component", 8},
    {"BM_PartTauSumsPipelineGas", "BM_Exp", "  tau sums (per temperature), in exp calls", 0},
    {"BM_PartIdealPipelineGas", "BM_Exp", "  ideal part (per temperature), in exp calls", 0},
    {"BM_PartDensityStepPipelineGas", "BM_Exp", "  density derivatives (per step), in exp calls",
     0},
    {"BM_PartFinalPointPipelineGas", "BM_Exp", "  all derivatives (final point), in exp calls", 0},
    {"BM_SetupVerificationGas", "BM_Exp", "set-up, 21-component gas, in exp calls", 0},
    {"BM_SetupPipelineGas", "BM_Exp", "set-up, 5-component gas, in exp calls", 0},
};

}  // namespace

int main(int argc, char** argv) {
  gascomp::bench::CollectingReporter reporter(gascomp::bench::CollectingReporter::Per::item);
  if (!gascomp::bench::run_benchmarks(argc, argv, reporter)) return 1;

  gascomp::bench::print_ratio_targets(reporter, kTargets);
  return 0;
}
