/*
 * Picks the likeliest intended name by edit distance over folded characters. The search scores
 * every candidate until one matches at distance 0, which ends it at once.
 */
#include "units/nearest_name.h"

#include <algorithm>
#include <string>
#include <vector>

namespace gascomp::units {
namespace {

char folded(char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
  if (c == '-' || c == ' ') return '_';
  return c;
}

}  // namespace

std::size_t name_distance(std::string_view a, std::string_view b) {
  // Three rows of the distance table suffice: a swap of neighbours looks two rows back, the other
  // edits one.
  std::vector<std::size_t> before(b.size() + 1), previous(b.size() + 1), current(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j)
    previous[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    current[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t change = previous[j - 1] + (folded(a[i - 1]) == folded(b[j - 1]) ? 0 : 1);
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, change});
      if (i > 1 && j > 1 && folded(a[i - 1]) == folded(b[j - 2]) &&
          folded(a[i - 2]) == folded(b[j - 1]))
        current[j] = std::min(current[j], before[j - 2] + 1);
    }
    // Rotates the rows; `current` then holds the oldest one, which the next pass overwrites.
    std::swap(before, previous);
    std::swap(previous, current);
  }
  return previous[b.size()];
}

std::string_view nearest_name(std::string_view text, std::span<const std::string_view> names) {
  std::string_view best;
  // One more than the largest accepted distance, as the test is strict; on a tie the earlier name
  // stays.
  std::size_t best_distance = 3;
  for (std::string_view name : names) {
    const std::size_t distance = name_distance(text, name);
    if (distance == 0) return name;
    // Without the length test, "x" would suggest "K" by replacing its only letter.
    if (distance < best_distance && distance < name.size()) best = name, best_distance = distance;
  }
  return best;
}

}  // namespace gascomp::units
