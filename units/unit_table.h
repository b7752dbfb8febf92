#pragma once
// The units a quantity may be written in, as constexpr data. A value v in
// a unit stands for the SI value (v + offset) * factor, plus the reference
// atmosphere for gauge pressures. The factors are the units' definitions:
//   psi   = 0.45359237 kg * 9.80665 m/s^2 / (0.0254 m)^2 (pound-force per
//           square inch, from the international pound and inch)
//   bar   = 1e5 Pa, atm = 101325 Pa
//   degF  = 5/9 K with its zero at 459.67 degR; degC at 273.15 K
//   lb    = 0.45359237 kg, t = 1000 kg, ft = 0.3048 m, h = 3600 s,
//           day = 86400 s
//   hp    = 550 ft lbf/s = 745.69987158227022 W (mechanical horsepower)
// A standard volume flow also carries the standard state its volume is
// measured at: 60 degF and 14.696 psia for the ft^3 units, 15 degC
// (Sm3/h) or 0 degC (Nm3/h) and 101.325 kPa for the m^3 ones.
#include <array>
#include <string_view>

namespace gascomp::units {

enum class Kind {
  temperature,
  pressure,
  pressure_difference,
  mass_flow,
  standard_volume_flow,
  actual_volume_flow,
  power,
  fraction,
  molar_mass,
};

enum class Reference {
  absolute,  // the value is the quantity itself
  gauge,     // the value is measured from the reference atmosphere
};

struct UnitEntry {
  std::string_view symbol;
  Kind kind;
  double factor;
  double offset;
  Reference reference;
  // The standard state of a standard volume flow; zero for other kinds.
  double standard_temperature_K = 0.0;
  double standard_pressure_Pa = 0.0;
};

inline constexpr double kPoundForcePerSquareInch = 0.45359237 * 9.80665 / (0.0254 * 0.0254);
inline constexpr double kRankine = 5.0 / 9.0;
inline constexpr double kPound = 0.45359237;
inline constexpr double kCubicFoot = 0.3048 * 0.3048 * 0.3048;
inline constexpr double kHour = 3600.0;
inline constexpr double kDay = 86400.0;
inline constexpr double kHorsepower = 745.69987158227022;

// The gas industry's standard state (60 degF, 14.696 psia) and the metric
// ones (15 degC or 0 degC, 101.325 kPa).
inline constexpr double kSixtyFahrenheit = (60.0 + 459.67) * kRankine;
inline constexpr double kIndustryStandardPressure = 14.696 * kPoundForcePerSquareInch;

inline constexpr std::array kUnits = {
    UnitEntry{"K", Kind::temperature, 1.0, 0.0, Reference::absolute},
    UnitEntry{"degC", Kind::temperature, 1.0, 273.15, Reference::absolute},
    UnitEntry{"degF", Kind::temperature, kRankine, 459.67, Reference::absolute},
    UnitEntry{"degR", Kind::temperature, kRankine, 0.0, Reference::absolute},
    UnitEntry{"Pa", Kind::pressure, 1.0, 0.0, Reference::absolute},
    UnitEntry{"kPa", Kind::pressure, 1e3, 0.0, Reference::absolute},
    UnitEntry{"MPa", Kind::pressure, 1e6, 0.0, Reference::absolute},
    UnitEntry{"bar", Kind::pressure, 1e5, 0.0, Reference::absolute},
    UnitEntry{"bar(a)", Kind::pressure, 1e5, 0.0, Reference::absolute},
    UnitEntry{"bara", Kind::pressure, 1e5, 0.0, Reference::absolute},
    UnitEntry{"mbar", Kind::pressure, 1e2, 0.0, Reference::absolute},
    UnitEntry{"atm", Kind::pressure, 101325.0, 0.0, Reference::absolute},
    UnitEntry{"psia", Kind::pressure, kPoundForcePerSquareInch, 0.0, Reference::absolute},
    UnitEntry{"kPa(a)", Kind::pressure, 1e3, 0.0, Reference::absolute},
    UnitEntry{"MPa(a)", Kind::pressure, 1e6, 0.0, Reference::absolute},
    UnitEntry{"psig", Kind::pressure, kPoundForcePerSquareInch, 0.0, Reference::gauge},
    UnitEntry{"barg", Kind::pressure, 1e5, 0.0, Reference::gauge},
    UnitEntry{"bar(g)", Kind::pressure, 1e5, 0.0, Reference::gauge},
    UnitEntry{"kPag", Kind::pressure, 1e3, 0.0, Reference::gauge},
    UnitEntry{"kPa(g)", Kind::pressure, 1e3, 0.0, Reference::gauge},
    UnitEntry{"MPag", Kind::pressure, 1e6, 0.0, Reference::gauge},
    UnitEntry{"MPa(g)", Kind::pressure, 1e6, 0.0, Reference::gauge},
    UnitEntry{"psi", Kind::pressure_difference, kPoundForcePerSquareInch, 0.0, Reference::absolute},
    UnitEntry{"Pa", Kind::pressure_difference, 1.0, 0.0, Reference::absolute},
    UnitEntry{"kPa", Kind::pressure_difference, 1e3, 0.0, Reference::absolute},
    UnitEntry{"MPa", Kind::pressure_difference, 1e6, 0.0, Reference::absolute},
    UnitEntry{"bar", Kind::pressure_difference, 1e5, 0.0, Reference::absolute},
    UnitEntry{"mbar", Kind::pressure_difference, 1e2, 0.0, Reference::absolute},
    UnitEntry{"kg/s", Kind::mass_flow, 1.0, 0.0, Reference::absolute},
    UnitEntry{"kg/h", Kind::mass_flow, 1.0 / kHour, 0.0, Reference::absolute},
    UnitEntry{"t/h", Kind::mass_flow, 1e3 / kHour, 0.0, Reference::absolute},
    UnitEntry{"lb/s", Kind::mass_flow, kPound, 0.0, Reference::absolute},
    UnitEntry{"lb/h", Kind::mass_flow, kPound / kHour, 0.0, Reference::absolute},
    UnitEntry{"lb/hr", Kind::mass_flow, kPound / kHour, 0.0, Reference::absolute},
    UnitEntry{"MMSCFD", Kind::standard_volume_flow, 1e6 * kCubicFoot / kDay, 0.0,
              Reference::absolute, kSixtyFahrenheit, kIndustryStandardPressure},
    UnitEntry{"MSCFD", Kind::standard_volume_flow, 1e3 * kCubicFoot / kDay, 0.0,
              Reference::absolute, kSixtyFahrenheit, kIndustryStandardPressure},
    UnitEntry{"SCFM", Kind::standard_volume_flow, kCubicFoot / 60.0, 0.0, Reference::absolute,
              kSixtyFahrenheit, kIndustryStandardPressure},
    UnitEntry{"Sm3/h", Kind::standard_volume_flow, 1.0 / kHour, 0.0, Reference::absolute, 288.15,
              101325.0},
    UnitEntry{"Nm3/h", Kind::standard_volume_flow, 1.0 / kHour, 0.0, Reference::absolute, 273.15,
              101325.0},
    UnitEntry{"acfm", Kind::actual_volume_flow, kCubicFoot / 60.0, 0.0, Reference::absolute},
    UnitEntry{"m3/h", Kind::actual_volume_flow, 1.0 / kHour, 0.0, Reference::absolute},
    UnitEntry{"m3/s", Kind::actual_volume_flow, 1.0, 0.0, Reference::absolute},
    UnitEntry{"W", Kind::power, 1.0, 0.0, Reference::absolute},
    UnitEntry{"kW", Kind::power, 1e3, 0.0, Reference::absolute},
    UnitEntry{"MW", Kind::power, 1e6, 0.0, Reference::absolute},
    UnitEntry{"hp", Kind::power, kHorsepower, 0.0, Reference::absolute},
    UnitEntry{"%", Kind::fraction, 0.01, 0.0, Reference::absolute},
    UnitEntry{"g/mol", Kind::molar_mass, 1e-3, 0.0, Reference::absolute},
    UnitEntry{"kg/kmol", Kind::molar_mass, 1e-3, 0.0, Reference::absolute},
    UnitEntry{"lb/lb-mol", Kind::molar_mass, 1e-3, 0.0, Reference::absolute},
    UnitEntry{"lb/lbmol", Kind::molar_mass, 1e-3, 0.0, Reference::absolute},
};

}  // namespace gascomp::units
