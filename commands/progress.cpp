/*
 * Builds the text of a progress line that overwrites itself through a carriage return, and the
 * text that wipes it; writing is left to the caller. Both functions share shown_length, the width
 * to cover, so progress_finish comes last.
 */
#include "commands/progress.h"

#include <algorithm>

namespace gascomp::commands {

std::string progress_update(Progress& progress, std::uint64_t done, double now) {
  if (!progress.enabled || now - progress.started < kProgressDelay) return {};
  // The first line waits only for the start delay, as shown_at means nothing before it.
  if (progress.shown_length > 0 && now - progress.shown_at < kProgressInterval) return {};
  const std::uint64_t percent = progress.total == 0 ? 100 : done * 100 / progress.total;
  std::string line = "gascomp: sweep: " + std::to_string(done) + " of " +
                     std::to_string(progress.total) + " points (" + std::to_string(percent) + " %)";
  const std::size_t length = line.size();
  // A shorter line than the one before must cover all of it.
  if (length < progress.shown_length) line.append(progress.shown_length - length, ' ');
  progress.shown_length = std::max(length, progress.shown_length);
  progress.shown_at = now;
  return "\r" + line;
}

std::string progress_finish(Progress& progress) {
  if (progress.shown_length == 0) return {};
  std::string blank = "\r" + std::string(progress.shown_length, ' ') + "\r";
  progress.shown_length = 0;
  return blank;
}

}  // namespace gascomp::commands
