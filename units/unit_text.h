#pragma once
// Reads a quantity written with its unit ("400K", "80 degF", "300 psig",
// "20.7 bar(a)", "50000 lb/h", "25 MMSCFD", "2500 kW", "1.5 %") and
// converts it to SI. The number is a plain decimal (sign, digits, point,
// exponent; no hexadecimal, infinity or NaN), then optional blanks, then a
// unit of the kind asked for. Units are matched exactly (MPa and mPa
// differ); a near miss gets a "did you mean".
#include <string>
#include <string_view>

#include "units/quantities.h"

namespace gascomp::units {

enum class UnitStatus {
  ok,
  no_number,            // the text does not start with a number
  missing_unit,         // a number alone where a unit is required
  unknown_unit,         // no unit of any kind has this symbol
  wrong_kind,           // a unit of another kind ("300 degF" for a pressure)
  ambiguous_unit,       // "psi" for a pressure: absolute or gauge?
  out_of_range,         // the number overflows a double
  below_vacuum,         // an absolute pressure at or below zero
  below_absolute_zero,  // a temperature at or below 0 K
  gauge_not_allowed,    // a gauge pressure where only an absolute one will do
};

struct UnitError {
  UnitStatus status = UnitStatus::ok;
  std::string message;  // names the text and says what was expected
};

template <class Quantity>
struct ReadQuantity {
  Quantity value{};
  UnitError error;
  bool ok() const { return error.status == UnitStatus::ok; }
};

// The unit taken for a number written alone; empty: a unit is required.
struct ReadOptions {
  std::string_view default_unit;
  Pressure atmosphere = kStandardAtmosphere;  // the zero of gauge pressures
  bool gauge_allowed = true;                  // false: psig, barg, ... refused
};

ReadQuantity<Temperature> read_temperature(std::string_view text, ReadOptions options = {});
ReadQuantity<Pressure> read_pressure(std::string_view text, ReadOptions options = {});
ReadQuantity<PressureDifference> read_pressure_difference(std::string_view text,
                                                          ReadOptions options = {});
ReadQuantity<MassFlow> read_mass_flow(std::string_view text, ReadOptions options = {});
ReadQuantity<StandardVolumeFlow> read_standard_volume_flow(std::string_view text,
                                                           ReadOptions options = {});
ReadQuantity<ActualVolumeFlow> read_actual_volume_flow(std::string_view text,
                                                       ReadOptions options = {});
// A mass, standard volume or actual volume flow, whichever its unit says.
ReadQuantity<Flow> read_flow(std::string_view text, ReadOptions options = {});
ReadQuantity<Power> read_power(std::string_view text, ReadOptions options = {});
// A number alone is the fraction itself ("0.015"); with % it is a percentage.
ReadQuantity<Fraction> read_fraction(std::string_view text, ReadOptions options = {});
ReadQuantity<MolarMass> read_molar_mass(std::string_view text, ReadOptions options = {});

}  // namespace gascomp::units
