/*
 * Reads text such as "10 barg" into a strong SI type. Each public reader states which kinds of
 * unit it accepts and passes through read_as to read_quantity, which splits number from symbol,
 * looks the symbol up in kUnits, converts and checks the result. Failures at any step become a
 * status and a message quoting the input, and unit_error chooses the most specific explanation for
 * a symbol that was not accepted. Only after success does read_as build the typed quantity.
 */
#include "units/unit_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "units/decimal.h"
#include "units/nearest_name.h"
#include "units/unit_table.h"

namespace gascomp::units {
namespace {

constexpr bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

// Strips spaces and tabs only; a newline remains and becomes part of the symbol.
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
    case Kind::mass_flow:
      return "mass flow";
    case Kind::standard_volume_flow:
      return "standard volume flow";
    case Kind::actual_volume_flow:
      return "actual volume flow";
    case Kind::power:
      return "power";
    case Kind::fraction:
      return "fraction";
    case Kind::molar_mass:
      return "molar mass";
  }
  return "quantity";
}

// What a read accepts: units of one or more kinds, under one name, and
// whether a number alone stands for itself (a fraction).
struct Accept {
  // A set of Kind values, one bit each as made by bit(), so that one read can accept several
  // kinds.
  unsigned kinds;
  std::string_view name;
  bool plain_number = false;
};

constexpr unsigned bit(Kind kind) {
  return 1u << static_cast<unsigned>(kind);
}

constexpr Accept one(Kind kind) {
  // A fraction is the one kind that may stand without a unit, as in "0.015".
  return {bit(kind), kind_name(kind), kind == Kind::fraction};
}

constexpr Accept kAnyFlow{
    bit(Kind::mass_flow) | bit(Kind::standard_volume_flow) | bit(Kind::actual_volume_flow), "flow"};

constexpr bool accepts(const Accept& accept, Kind kind) {
  return (accept.kinds & bit(kind)) != 0;
}

// Lists symbols in table order, so the order of kUnits is what users see in messages.
std::string units_of(const Accept& accept) {
  std::string list;
  for (const UnitEntry& unit : kUnits) {
    if (!accepts(accept, unit.kind)) continue;
    if (!list.empty()) list += ", ";
    list += unit.symbol;
  }
  return list;
}

// The kind filter matters because "Pa", "kPa", "MPa", "bar" and "mbar" are each in the table
// twice, as a pressure and as a pressure difference. The match is exact, including case.
const UnitEntry* find_unit(std::string_view symbol, const Accept& accept) {
  for (const UnitEntry& unit : kUnits)
    if (accepts(accept, unit.kind) && unit.symbol == symbol) return &unit;
  return nullptr;
}

// Ignores kinds and returns the first entry, so "bar" is found as a pressure. Used only to explain
// an error.
const UnitEntry* find_any_unit(std::string_view symbol) {
  for (const UnitEntry& unit : kUnits)
    if (unit.symbol == symbol) return &unit;
  return nullptr;
}

// The accepted unit closest to symbol (the same letters in another case
// first, then at most two edits), if any.
std::optional<std::string_view> suggestion(std::string_view symbol, const Accept& accept) {
  std::vector<std::string_view> symbols;
  for (const UnitEntry& unit : kUnits)
    if (accepts(accept, unit.kind)) symbols.push_back(unit.symbol);
  const std::string_view near = nearest_name(symbol, symbols);
  if (near.empty()) return std::nullopt;
  // The view refers to a literal in kUnits, so it outlives the local vector.
  return near;
}

std::string kilopascals(Pressure pressure) {
  char text[32];
  // Nine significant digits show the standard atmosphere as 101.325.
  std::snprintf(text, sizeof text, "%.9g", pressure.pascals / 1e3);
  return text;
}

std::string quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// The SI value and the unit it was written in (none for a plain fraction).
struct Found {
  double si = 0.0;
  // Points into the constexpr table and is never owned.
  const UnitEntry* unit = nullptr;
  UnitError error;
};

Found fail(UnitStatus status, std::string message) {
  return {0.0, nullptr, {status, std::move(message)}};
}

// Expects that find_unit has already failed for this symbol and these kinds. The tests run from
// the most specific to the most general, and their order decides which message the user gets.
Found unit_error(std::string_view text, std::string_view symbol, const Accept& accept) {
  const std::string head = quoted(text) + ": ";
  const std::string name(accept.name);
  // Must precede the general lookup, which would find psi in the table as a pressure difference
  // and report the wrong kind instead of the ambiguity.
  if (accepts(accept, Kind::pressure) && symbol == "psi")
    return fail(
        UnitStatus::ambiguous_unit,
        head + "psi does not say whether the pressure is absolute or gauge; write psia or psig");
  // Units shared by both kinds were already accepted, so what arrives here is a symbol such as
  // "bara", "atm" or "psig".
  if (accepts(accept, Kind::pressure_difference) && find_unit(symbol, one(Kind::pressure)))
    return fail(UnitStatus::wrong_kind,
                head + std::string(symbol) +
                    " is a pressure, not a difference of pressures; write it without "
                    "absolute or gauge (" +
                    units_of(accept) + ")");
  if (const UnitEntry* other = find_any_unit(symbol))
    return fail(UnitStatus::wrong_kind, head + std::string(symbol) + " is a unit of " +
                                            std::string(kind_name(other->kind)) + ", not of " +
                                            name + " (" + units_of(accept) + ")");
  std::string message = head + "unknown unit " + quoted(symbol) + " for a " + name;
  // The full list of units is given only when no symbol is near enough to suggest.
  if (auto near = suggestion(symbol, accept))
    message += "; did you mean " + std::string(*near) + "?";
  else
    message += " (" + units_of(accept) + ")";
  return fail(UnitStatus::unknown_unit, std::move(message));
}

Found read_quantity(std::string_view text, const Accept& accept, const ReadOptions& options) {
  const std::string_view trimmed = trim(text);
  const std::size_t length = decimal_length(trimmed);
  const std::string name(accept.name);
  if (length == 0)
    return fail(UnitStatus::no_number, quoted(text) + ": expected a number and a unit of " + name +
                                           " (" + units_of(accept) + ")");
  // Blanks between number and unit are optional: "10 bar" and "10bar" read alike.
  std::string_view symbol = trim(trimmed.substr(length));
  // The slice is already known to be a well-formed number, so an empty result here can only mean
  // overflow. It is reported later, after problems with the unit.
  const std::optional<double> number = read_decimal(trimmed.substr(0, length));
  if (symbol.empty()) {
    // A default unit takes precedence over the plain reading: with "%" as default, "1.5" gives
    // 0.015 and not 1.5.
    if (options.default_unit.empty()) {
      if (!accept.plain_number)
        return fail(UnitStatus::missing_unit,
                    quoted(text) + ": the " + name + " needs a unit (" + units_of(accept) + ")");
      if (!number)
        return fail(UnitStatus::out_of_range, quoted(text) + ": the number is out of range");
      // The only success without a unit, so whatever turns a fraction into its type must not
      // follow the pointer.
      return {*number, nullptr, {}};
    }
    symbol = options.default_unit;
  }
  const UnitEntry* unit = find_unit(symbol, accept);
  if (!unit) return unit_error(text, symbol, accept);
  if (!number) return fail(UnitStatus::out_of_range, quoted(text) + ": the number is out of range");
  if (unit->reference == Reference::gauge && !options.gauge_allowed)
    return fail(UnitStatus::gauge_not_allowed,
                quoted(text) + ": " + std::string(symbol) +
                    " is a gauge pressure; this pressure must be absolute");
  // The offset is added before scaling: 60 degF gives (60 + 459.67) * 5/9 = 288.706 K. For gauge
  // units the atmosphere follows in pascals: 10 barg over 101325 Pa gives 1101325 Pa.
  double si = (*number + unit->offset) * unit->factor;
  if (unit->reference == Reference::gauge) si += options.atmosphere.pascals;
  // A finite number can still overflow through its factor, as 1e308 kPa does.
  if (!std::isfinite(si))
    return fail(UnitStatus::out_of_range, quoted(text) + ": the value is out of range");
  // Tested on the SI value, so one check serves every scale: -5 degC passes, while 0 K and -300
  // degC fail.
  if (unit->kind == Kind::temperature && !(si > 0.0))
    return fail(UnitStatus::below_absolute_zero,
                quoted(text) + ": the temperature is at or below absolute zero");
  // A negative gauge reading is valid while the absolute value stays positive: -0.5 barg over
  // 101325 Pa is 51325 Pa. Pressure differences skip this test, so zero is accepted for them.
  if (unit->kind == Kind::pressure && !(si > 0.0)) {
    std::string message = quoted(text) + ": the pressure is at or below vacuum";
    if (unit->reference == Reference::gauge)
      message += " (a gauge pressure is measured from the atmosphere, " +
                 kilopascals(options.atmosphere) + " kPa)";
    return fail(UnitStatus::below_vacuum, std::move(message));
  }
  return {si, unit, {}};
}

// `make` runs only after a successful read; on failure the quantity keeps its defaults and the
// error moves to the caller.
template <class Quantity, class Make>
ReadQuantity<Quantity> read_as(std::string_view text, const Accept& accept,
                               const ReadOptions& options, Make make) {
  Found found = read_quantity(text, accept, options);
  if (found.error.status != UnitStatus::ok) return {Quantity{}, std::move(found.error)};
  return {make(found), {}};
}

StandardVolumeFlow standard_volume(const Found& found) {
  return {found.si, Temperature{found.unit->standard_temperature_K},
          Pressure{found.unit->standard_pressure_Pa}};
}

}  // namespace

ReadQuantity<Temperature> read_temperature(std::string_view text, ReadOptions options) {
  return read_as<Temperature>(text, one(Kind::temperature), options,
                              [](const Found& f) { return Temperature{f.si}; });
}

ReadQuantity<Pressure> read_pressure(std::string_view text, ReadOptions options) {
  return read_as<Pressure>(text, one(Kind::pressure), options,
                           [](const Found& f) { return Pressure{f.si}; });
}

ReadQuantity<PressureDifference> read_pressure_difference(std::string_view text,
                                                          ReadOptions options) {
  return read_as<PressureDifference>(text, one(Kind::pressure_difference), options,
                                     [](const Found& f) { return PressureDifference{f.si}; });
}

ReadQuantity<MassFlow> read_mass_flow(std::string_view text, ReadOptions options) {
  return read_as<MassFlow>(text, one(Kind::mass_flow), options,
                           [](const Found& f) { return MassFlow{f.si}; });
}

ReadQuantity<StandardVolumeFlow> read_standard_volume_flow(std::string_view text,
                                                           ReadOptions options) {
  return read_as<StandardVolumeFlow>(text, one(Kind::standard_volume_flow), options,
                                     standard_volume);
}

ReadQuantity<ActualVolumeFlow> read_actual_volume_flow(std::string_view text, ReadOptions options) {
  return read_as<ActualVolumeFlow>(text, one(Kind::actual_volume_flow), options,
                                   [](const Found& f) { return ActualVolumeFlow{f.si}; });
}

ReadQuantity<Flow> read_flow(std::string_view text, ReadOptions options) {
  return read_as<Flow>(text, kAnyFlow, options, [](const Found& f) {
    Flow flow;
    // The unit written decides the kind of flow; the members of the other kinds keep their zero
    // defaults.
    switch (f.unit->kind) {
      case Kind::standard_volume_flow:
        flow.kind = FlowKind::standard_volume;
        flow.standard_volume = standard_volume(f);
        break;
      case Kind::actual_volume_flow:
        flow.kind = FlowKind::actual_volume;
        flow.actual_volume = ActualVolumeFlow{f.si};
        break;
      // Mass flow is the only other kind that kAnyFlow lets through. A kind added there needs its
      // own case, or it would be stored as a mass.
      default:
        flow.kind = FlowKind::mass;
        flow.mass = MassFlow{f.si};
        break;
    }
    return flow;
  });
}

ReadQuantity<Power> read_power(std::string_view text, ReadOptions options) {
  return read_as<Power>(text, one(Kind::power), options,
                        [](const Found& f) { return Power{f.si}; });
}

// "0.015" and "1.5 %" give the same value. No upper bound applies: "150 %" reads as 1.5.
ReadQuantity<Fraction> read_fraction(std::string_view text, ReadOptions options) {
  return read_as<Fraction>(text, one(Kind::fraction), options,
                           [](const Found& f) { return Fraction{f.si}; });
}

// The table's units share one factor, since g/mol, kg/kmol and lb/lbmol are numerically equal: 16
// in any of them is 0.016 kg/mol.
ReadQuantity<MolarMass> read_molar_mass(std::string_view text, ReadOptions options) {
  return read_as<MolarMass>(text, one(Kind::molar_mass), options,
                            [](const Found& f) { return MolarMass{f.si}; });
}

}  // namespace gascomp::units
