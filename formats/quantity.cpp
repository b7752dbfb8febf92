/*
 * Looks quantities up by symbol, suggests near matches for a mistyped name, and words symbols,
 * units and values for display. The table comes from the caller each time and nothing is kept
 * between calls. did_you_mean puts into words what likely_symbols finds; that in turn falls back
 * on edit_distance once no symbol matches by letter case alone. The views likely_symbols returns
 * point at the table's own characters, so those must outlive them.
 */
#include "formats/quantity.h"

#include <algorithm>

namespace gascomp::formats {
namespace {

constexpr std::string_view kDegreeSign = "\xC2\xB0";

char folded(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The sizes are compared first because std::equal reads as many characters of `b` as `a` has.
bool same_but_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return folded(x) == folded(y); });
}

// Edits from `a` to `b`, letter case ignored: insertions, deletions,
// substitutions and swaps of neighbours (optimal string alignment).
std::size_t edit_distance(std::string_view a, std::string_view b) {
  // d[i][j] holds the edits between the first i characters of `a` and the first j of `b`; row and
  // column 0 stand for the empty prefix.
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i)
    d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j)
    d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t cost = folded(a[i - 1]) == folded(b[j - 1]) ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      // A swap costs one edit where two substitutions would cost two: for "1P" and "P1", d[2][2]
      // becomes d[0][0] + 1 = 1.
      if (i > 1 && j > 1 && folded(a[i - 1]) == folded(b[j - 2]) &&
          folded(a[i - 2]) == folded(b[j - 1])) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[a.size()][b.size()];
}

}  // namespace

std::optional<std::size_t> find_quantity(std::span<const Quantity> quantities,
                                         std::string_view symbol) {
  for (std::size_t place = 0; place < quantities.size(); ++place) {
    if (quantities[place].symbol == symbol) return place;
  }
  return std::nullopt;
}

std::vector<std::string_view> likely_symbols(std::span<const Quantity> quantities,
                                             std::string_view name) {
  for (const Quantity& quantity : quantities) {
    if (same_but_case(quantity.symbol, name)) return {quantity.symbol};
  }
  // Short names are one edit from many others: only one edit counts there.
  const std::size_t most = name.size() >= 4 ? 2 : 1;
  std::vector<std::string_view> likely;
  std::size_t fewest = most + 1;
  for (const Quantity& quantity : quantities) {
    // An empty name gets no suggestion: its distance to a symbol is that symbol's whole length,
    // which the test below turns away.
    const std::size_t edits = edit_distance(name, quantity.symbol);
    // An edit that leaves nothing of the name is no likeness.
    if (edits > most || edits >= std::max(name.size(), quantity.symbol.size())) continue;
    // A closer symbol throws out those found so far; an equally close one joins them.
    if (edits < fewest) {
      fewest = edits;
      likely.clear();
    }
    if (edits == fewest) likely.push_back(quantity.symbol);
  }
  return likely;
}

std::string did_you_mean(std::span<const Quantity> quantities, std::string_view name) {
  const std::vector<std::string_view> likely = likely_symbols(quantities, name);
  if (likely.empty()) return {};
  std::string text = "did you mean ";
  for (std::size_t n = 0; n < likely.size(); ++n) {
    // Three symbols read "P1, P2 or P3": only the last is joined by "or".
    if (n > 0) text += n + 1 == likely.size() ? " or " : ", ";
    text += likely[n];
  }
  return text + "?";
}

std::string symbol_list(std::span<const Quantity> quantities) {
  std::string names;
  for (const Quantity& quantity : quantities) {
    if (!names.empty()) names += ", ";
    names += quantity.symbol;
  }
  return names;
}

std::string unit_suffix(std::string_view unit) {
  if (unit.empty()) return {};
  if (unit == "F") return "(" + std::string(kDegreeSign) + "F)";
  return "(" + std::string(unit) + ")";
}

std::string with_unit(std::string_view value_text, std::string_view unit) {
  std::string text(value_text);
  // A fraction shows no unit here, though unit_suffix would still write "(fraction)".
  if (unit.empty() || unit == kFractionUnit) return text;
  text += ' ';
  if (unit == "F") text += kDegreeSign;
  text += unit;
  return text;
}

std::string quantity_label(const Quantity& quantity) {
  std::string label = std::string(quantity.symbol) + ", " + std::string(quantity.description);
  const std::string suffix = unit_suffix(quantity.unit);
  if (!suffix.empty()) label += " " + suffix;
  return label;
}

}  // namespace gascomp::formats
