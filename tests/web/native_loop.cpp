// The engine's case loop (web/case_loop.cpp) compiled natively, timed the
// way speed.mjs times the WebAssembly build: the best of several rounds.
// Prints the cases per second and the bytes one case renders.
// Usage: native_loop CASE_TEXT
#include <chrono>
#include <cstdio>
#include <string_view>

#include "case_loop.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: native_loop CASE_TEXT\n");
    return 2;
  }
  const std::string_view text = argv[1];
  const std::size_t per_case = gascomp::web::run_case_loop(text, 1);
  if (per_case == 0) {
    std::fprintf(stderr, "native_loop: the case is rejected\n");
    return 1;
  }
  using Clock = std::chrono::steady_clock;
  long count = 1000;
  double best = 0.0;
  for (int round = 0; round < 7; ++round) {
    for (;;) {
      const Clock::time_point start = Clock::now();
      const std::size_t rendered = gascomp::web::run_case_loop(text, count);
      const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
      if (rendered != per_case * static_cast<std::size_t>(count)) {
        std::fprintf(stderr, "native_loop: %zu bytes rendered, not %zu\n", rendered,
                     per_case * static_cast<std::size_t>(count));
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
  std::printf("%.0f %zu\n", best, per_case);
  return 0;
}
