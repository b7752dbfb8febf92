/*
 * Finds quantities by symbol and builds the texts that name them; quantity_label takes its
 * bracketed unit from unit_suffix and drops the space before it when that comes back empty.
 */
#include "formats/quantity.h"

namespace gascomp::formats {

std::optional<std::size_t> find_quantity(std::span<const Quantity> quantities,
                                         std::string_view symbol) {
  for (std::size_t place = 0; place < quantities.size(); ++place) {
    if (quantities[place].symbol == symbol) return place;
  }
  return std::nullopt;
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
  // The degree sign is written as its two UTF-8 bytes, and the literal is split because F is a hex
  // digit that would otherwise join the \xB0 escape.
  if (unit == "F")
    return "(\xC2\xB0"
           "F)";
  return "(" + std::string(unit) + ")";
}

std::string quantity_label(const Quantity& quantity) {
  std::string label = std::string(quantity.symbol) + ", " + std::string(quantity.description);
  const std::string suffix = unit_suffix(quantity.unit);
  if (!suffix.empty()) label += " " + suffix;
  return label;
}

}  // namespace gascomp::formats
