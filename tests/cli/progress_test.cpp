// The progress line: only on a terminal, only for long sweeps, rewritten
// in place, and blanked out at the end.
#include <gtest/gtest.h>

#include "commands/progress.h"

namespace gascomp::commands {
namespace {

// The tests pass the time in as plain seconds, so they simulate a long sweep without waiting for
// it.
Progress started_at(double seconds, bool terminal) {
  Progress progress;
  progress.enabled = terminal;
  progress.total = 1000000;
  progress.started = seconds;
  return progress;
}

TEST(Progress, NothingWhenNotATerminal) {
  Progress progress = started_at(100.0, false);
  for (double now = 100.0; now < 110.0; now += 0.05)
    EXPECT_EQ(progress_update(progress, 1000, now), "");
  EXPECT_EQ(progress_finish(progress), "");
}

// Both updates fall before kProgressDelay is over. As no line was written, there is none to blank
// at the end either.
TEST(Progress, NothingForAShortSweep) {
  Progress progress = started_at(100.0, true);
  EXPECT_EQ(progress_update(progress, 4096, 100.1), "");
  EXPECT_EQ(progress_update(progress, 8192, 100.1 + kProgressDelay / 2), "");
  EXPECT_EQ(progress_finish(progress), "");
}

TEST(Progress, ALongSweepRewritesOneLine) {
  Progress progress = started_at(100.0, true);
  const std::string first = progress_update(progress, 250000, 100.0 + kProgressDelay);
  EXPECT_EQ(first, "\rgascomp: sweep: 250000 of 1000000 points (25 %)");
  // Not again before the interval is over.
  EXPECT_EQ(progress_update(progress, 260000, 100.0 + kProgressDelay + kProgressInterval / 2), "");
  // The interval counts from the last line written, not from the refused call half an interval
  // ago. The percentage is cut off, not rounded: 99.9999 shows as 99.
  EXPECT_EQ(progress_update(progress, 999999, 100.0 + kProgressDelay + kProgressInterval),
            "\rgascomp: sweep: 999999 of 1000000 points (99 %)");
  const std::string blank = progress_finish(progress);
  // The size of the first text includes its carriage return, hence the minus 1: 47 spaces cover
  // the 47 visible characters.
  EXPECT_EQ(blank, "\r" + std::string(first.size() - 1, ' ') + "\r");
  // The first call also forgets the line, so finishing twice writes nothing more.
  EXPECT_EQ(progress_finish(progress), "");
}

// The second line has 37 visible characters against 45, so 8 spaces must follow it or the tail of
// the old line would stay on screen. The times 1.0 and 2.0 need a delay and an interval of at most
// one second each.
TEST(Progress, AShorterLineCoversTheLongerOne) {
  Progress progress = started_at(0.0, true);
  progress.total = 100000;
  const std::string first = progress_update(progress, 99999, 1.0);
  progress.total = 10;  // a line of fewer digits
  const std::string second = progress_update(progress, 5, 2.0);
  EXPECT_EQ(second.size(), first.size());
  EXPECT_TRUE(second.starts_with("\rgascomp: sweep: 5 of 10 points (50 %)  "));
}

}  // namespace
}  // namespace gascomp::commands
