// Runs the benchmarks, then prints each one's ratio against the obvious
// alternative measured in the same run (the fastest repetition of each).
#include <cstdio>

#include "bench/collecting_reporter.h"

namespace {

// Both names must match registered benchmarks exactly, since they are looked up as keys in the
// reporter's times.
struct Comparison {
  const char* ours;
  const char* theirs;
  const char* what;
  double target;  // ours must take at most this fraction of theirs' time
};

// Whole cases per second wanted of BM_WholeCase.
constexpr double kWholeCaseTarget = 500000;

// A target above 1 allows ours to be slower: real_power may take up to three times as long as
// powf, while the reader must need no more than a third of strtof's time.
constexpr Comparison kComparisons[] = {
    {"BM_ReaderCaseTexts", "BM_StrtofCaseTexts", "free-form reader vs strtof", 1.0 / 3},
    {"BM_FixedField12x3", "BM_Snprintf12x3", "fixed_field 12/3 vs snprintf %12.3f", 0.5},
    {"BM_FixedField12x4", "BM_Snprintf12x4", "fixed_field 12/4 vs snprintf %12.4f", 0.5},
    {"BM_FixedField8x4", "BM_Snprintf8x4", "fixed_field 8/4 vs snprintf %8.4f", 0.5},
    {"BM_RealPower", "BM_Powf", "real_power vs powf", 3.0},
};

}  // namespace

int main(int argc, char** argv) {
  // Times are compared per iteration, so both benchmarks of a pair must do the same amount of work
  // in one iteration for the ratio to mean anything.
  gascomp::bench::CollectingReporter reporter(gascomp::bench::CollectingReporter::Per::iteration);
  if (!gascomp::bench::run_benchmarks(argc, argv, reporter)) return 1;

  std::printf("\nComparisons measured in this run (time of ours / time of the alternative):\n");
  int missed = 0;
  for (const Comparison& c : kComparisons) {
    const auto ours = reporter.times.find(c.ours);
    const auto theirs = reporter.times.find(c.theirs);
    // A benchmark filter can leave out either side; the pair is then neither printed nor counted
    // as missed.
    if (ours == reporter.times.end() || theirs == reporter.times.end()) continue;
    const double ratio = ours->second / theirs->second;
    const bool met = ratio <= c.target;
    if (!met) ++missed;
    // The factor is inverted below 1 so that it reads naturally: a ratio of 0.25 prints as 4.00x
    // faster, a ratio of 2 as 2.00x slower.
    std::printf("  %-40s %6.3f  (%.2fx %s; target ratio <= %.2f: %s)\n", c.what, ratio,
                ratio < 1 ? 1 / ratio : ratio, ratio < 1 ? "faster" : "slower", c.target,
                met ? "met" : "MISSED");
  }
  const auto whole = reporter.times.find("BM_WholeCase");
  if (whole != reporter.times.end()) {
    // The stored time is in nanoseconds for one case: 2000 ns gives 500000 cases per second, which
    // just meets the target.
    const double per_second = 1e9 / whole->second;
    const bool met = per_second >= kWholeCaseTarget;
    if (!met) ++missed;
    std::printf("  %-40s %.0f cases per second (target >= %.0f: %s)\n",
                "whole case (read, model, both reports)", per_second, kWholeCaseTarget,
                met ? "met" : "MISSED");
  }
  if (missed > 0) std::printf("  %d target(s) missed in this run\n", missed);
  return 0;
}
