#pragma once
// Targets stated as ratios of two benchmarks of one run (a benchmark in
// multiples of std::exp, a flash in multiples of a state), printed against
// their limits: ratios carry from one machine to another where times do not.
#include <cstdio>
#include <span>

#include "bench/collecting_reporter.h"

namespace gascomp::bench {

struct RatioTarget {
  const char* benchmark;
  const char* unit;  // "BM_Exp" or another benchmark
  const char* what;
  double limit;  // 0: reported only
};

// Prints each ratio the run measured; returns the number of targets missed.
inline int print_ratio_targets(const CollectingReporter& reporter,
                               std::span<const RatioTarget> targets) {
  std::printf("\nRatios measured in this run:\n");
  int missed = 0;
  for (const RatioTarget& t : targets) {
    const auto ours = reporter.times.find(t.benchmark);
    const auto unit = reporter.times.find(t.unit);
    if (ours == reporter.times.end() || unit == reporter.times.end()) continue;
    const double ratio = ours->second / unit->second;
    if (t.limit == 0) {
      if (ours->second < 1e4) {
        std::printf("  %-56s %10.1f  (%.0f ns)\n", t.what, ratio, ours->second);
      } else {
        std::printf("  %-56s %10.1f  (%.1f us)\n", t.what, ratio, ours->second / 1000);
      }
      continue;
    }
    const bool met = ratio <= t.limit;
    if (!met) ++missed;
    std::printf("  %-56s %10.1f  (target <= %g: %s)\n", t.what, ratio, t.limit,
                met ? "met" : "MISSED");
  }
  if (missed > 0) std::printf("  %d target(s) missed in this run\n", missed);
  return missed;
}

}  // namespace gascomp::bench
