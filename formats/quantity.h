#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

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

// The place in `quantities` of the one named `symbol` (case matters: "k",
// "MW"), or nothing.
std::optional<std::size_t> find_quantity(std::span<const Quantity> quantities,
                                         std::string_view symbol);

// The symbols, separated by commas: "W, P1, P2".
std::string symbol_list(std::span<const Quantity> quantities);

// "(psia)", "(°F)", or nothing for a pure number.
std::string unit_suffix(std::string_view unit);

// "P2, outlet pressure (psia)": how a chart names a quantity.
std::string quantity_label(const Quantity& quantity);

}  // namespace gascomp::formats
