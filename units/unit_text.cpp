#include "units/unit_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "units/decimal.h"
#include "units/unit_table.h"

namespace gascomp::units {
namespace {

constexpr bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view trim(std::string_view text) {
  while (!text.empty() && is_blank(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back()))
    text.remove_suffix(1);
  return text;
}

constexpr std::string_view kind_name(Kind kind) {
  switch (kind) {
    case Kind::temperature:
      return "temperature";
    case Kind::pressure:
      return "pressure";
    case Kind::pressure_difference:
      return "pressure difference";
  }
  return "quantity";
}

std::string units_of(Kind kind) {
  std::string list;
  for (const UnitEntry& unit : kUnits) {
    if (unit.kind != kind) continue;
    if (!list.empty()) list += ", ";
    list += unit.symbol;
  }
  return list;
}

const UnitEntry* find_unit(std::string_view symbol, Kind kind) {
  for (const UnitEntry& unit : kUnits)
    if (unit.kind == kind && unit.symbol == symbol) return &unit;
  return nullptr;
}

const UnitEntry* find_any_unit(std::string_view symbol) {
  for (const UnitEntry& unit : kUnits)
    if (unit.symbol == symbol) return &unit;
  return nullptr;
}

char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return lower(x) == lower(y); });
}

// Levenshtein distance without regard to case, for the suggestion.
std::size_t edit_distance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> previous(b.size() + 1), current(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j)
    previous[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    current[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t change = previous[j - 1] + (lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1);
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, change});
    }
    std::swap(previous, current);
  }
  return previous[b.size()];
}

// The unit of this kind closest to symbol: the same letters in another
// case first, then at most two edits.
std::optional<std::string_view> suggestion(std::string_view symbol, Kind kind) {
  std::optional<std::string_view> best;
  std::size_t best_distance = 3;
  for (const UnitEntry& unit : kUnits) {
    if (unit.kind != kind) continue;
    if (equal_ignoring_case(unit.symbol, symbol)) return unit.symbol;
    const std::size_t distance = edit_distance(symbol, unit.symbol);
    if (distance < best_distance) best = unit.symbol, best_distance = distance;
  }
  return best;
}

std::string kilopascals(Pressure pressure) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", pressure.pascals / 1e3);
  return text;
}

std::string quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

ReadQuantity<double> fail(UnitStatus status, std::string message) {
  return {0.0, {status, std::move(message)}};
}

ReadQuantity<double> unit_error(std::string_view text, std::string_view symbol, Kind kind) {
  const std::string head = quoted(text) + ": ";
  if (kind == Kind::pressure && symbol == "psi")
    return fail(
        UnitStatus::ambiguous_unit,
        head + "psi does not say whether the pressure is absolute or gauge; write psia or psig");
  if (kind == Kind::pressure_difference && find_unit(symbol, Kind::pressure))
    return fail(UnitStatus::wrong_kind,
                head + std::string(symbol) +
                    " is a pressure, not a difference of pressures; write it without "
                    "absolute or gauge (" +
                    units_of(kind) + ")");
  if (const UnitEntry* other = find_any_unit(symbol))
    return fail(UnitStatus::wrong_kind, head + std::string(symbol) + " is a unit of " +
                                            std::string(kind_name(other->kind)) + ", not of " +
                                            std::string(kind_name(kind)) + " (" + units_of(kind) +
                                            ")");
  std::string message =
      head + "unknown unit " + quoted(symbol) + " for a " + std::string(kind_name(kind));
  if (auto near = suggestion(symbol, kind))
    message += "; did you mean " + std::string(*near) + "?";
  else
    message += " (" + units_of(kind) + ")";
  return fail(UnitStatus::unknown_unit, std::move(message));
}

ReadQuantity<double> read_quantity(std::string_view text, Kind kind, const ReadOptions& options) {
  const std::string_view trimmed = trim(text);
  const std::size_t length = decimal_length(trimmed);
  if (length == 0)
    return fail(UnitStatus::no_number, quoted(text) + ": expected a number and a unit of " +
                                           std::string(kind_name(kind)) + " (" + units_of(kind) +
                                           ")");
  std::string_view symbol = trim(trimmed.substr(length));
  if (symbol.empty()) {
    if (options.default_unit.empty())
      return fail(UnitStatus::missing_unit, quoted(text) + ": the " + std::string(kind_name(kind)) +
                                                " needs a unit (" + units_of(kind) + ")");
    symbol = options.default_unit;
  }
  const UnitEntry* unit = find_unit(symbol, kind);
  if (!unit) return unit_error(text, symbol, kind);
  const std::optional<double> number = read_decimal(trimmed.substr(0, length));
  if (!number) return fail(UnitStatus::out_of_range, quoted(text) + ": the number is out of range");
  double si = (*number + unit->offset) * unit->factor;
  if (unit->reference == Reference::gauge) si += options.atmosphere.pascals;
  if (!std::isfinite(si))
    return fail(UnitStatus::out_of_range, quoted(text) + ": the value is out of range");
  if (kind == Kind::temperature && !(si > 0.0))
    return fail(UnitStatus::below_absolute_zero,
                quoted(text) + ": the temperature is at or below absolute zero");
  if (kind == Kind::pressure && !(si > 0.0)) {
    std::string message = quoted(text) + ": the pressure is at or below vacuum";
    if (unit->reference == Reference::gauge)
      message += " (a gauge pressure is measured from the atmosphere, " +
                 kilopascals(options.atmosphere) + " kPa)";
    return fail(UnitStatus::below_vacuum, std::move(message));
  }
  return {si, {}};
}

template <class Quantity>
ReadQuantity<Quantity> as(ReadQuantity<double> read) {
  return {Quantity{read.value}, std::move(read.error)};
}

}  // namespace

ReadQuantity<Temperature> read_temperature(std::string_view text, ReadOptions options) {
  return as<Temperature>(read_quantity(text, Kind::temperature, options));
}

ReadQuantity<Pressure> read_pressure(std::string_view text, ReadOptions options) {
  return as<Pressure>(read_quantity(text, Kind::pressure, options));
}

ReadQuantity<PressureDifference> read_pressure_difference(std::string_view text,
                                                          ReadOptions options) {
  return as<PressureDifference>(read_quantity(text, Kind::pressure_difference, options));
}

}  // namespace gascomp::units
