// The engine's real-gas stage loop (web/stage_loop.cpp) compiled natively,
// timed the way speed.mjs times the WebAssembly build: the best of several
// rounds. Prints the stages per second and the shaft powers of one stage.
// Usage: native_stage_loop
#include <chrono>
#include <cstdio>

#include "stage_loop.h"

int main() {
  const double one = gascomp::web::run_stage_loop(1);
  if (!(one > 0)) {
    std::fprintf(stderr, "native_stage_loop: the stage is refused\n");
    return 1;
  }
  using Clock = std::chrono::steady_clock;
  long count = 16;
  double best = 0.0;
  for (int round = 0; round < 7; ++round) {
    for (;;) {
      const Clock::time_point start = Clock::now();
      const double sum = gascomp::web::run_stage_loop(count);
      const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
      if (!(sum > 0)) {
        std::fprintf(stderr, "native_stage_loop: the stage is refused\n");
        return 1;
      }
      // Rounds of at least a fifth of a second.
      if (seconds < 0.2) {
        count *= 2;
        continue;
      }
      const double rate = static_cast<double>(count) / seconds;
      if (rate > best) best = rate;
      break;
    }
  }
  std::printf("%.0f %.17g\n", best, one);
  return 0;
}
