#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gascomp::formats {

// One quantity as tables, charts and option lists show it: its symbol (a
// column's name, the name an option takes), what it is and its unit (empty
// for a pure number). Each program gives a table of these for its record;
// the values go alongside, one per quantity, as single-precision reals
// written as the shortest decimal that reads back to them (number_text.h).
struct Quantity {
  std::string_view symbol;
  std::string_view description;
  std::string_view unit;
};

// The unit of efficiencies and other ratios given as a fraction of one.
inline constexpr std::string_view kFractionUnit = "fraction";

// The place in `quantities` of the one named `symbol` (case matters: "k",
// "MW"), or nothing.
std::optional<std::size_t> find_quantity(std::span<const Quantity> quantities,
                                         std::string_view symbol);

// The symbols `name` was most likely meant to be, for a name that is none:
// the one that differs from it in letter case alone ("p2": P2), or else
// those the fewest edits away (a letter added, dropped, changed, or two
// neighbours swapped; at most one edit, or two for names of four letters
// or more), in table order. Nothing when none is that close.
std::vector<std::string_view> likely_symbols(std::span<const Quantity> quantities,
                                             std::string_view name);

// "did you mean P2?", "did you mean P1 or P2?", or nothing.
std::string did_you_mean(std::span<const Quantity> quantities, std::string_view name);

// The symbols, separated by commas: "W, P1, P2".
std::string symbol_list(std::span<const Quantity> quantities);

// "(psia)", "(°F)", or nothing for a pure number.
std::string unit_suffix(std::string_view unit);

// A value's text with its unit after it: "14.7 psia", "60 °F", and the
// text alone for a pure number or a fraction.
std::string with_unit(std::string_view value_text, std::string_view unit);

// "P2, outlet pressure (psia)": how a chart names a quantity.
std::string quantity_label(const Quantity& quantity);

}  // namespace gascomp::formats
