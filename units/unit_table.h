#pragma once
// The units a quantity may be written in, as constexpr data. A value v in
// a unit stands for the SI value (v + offset) * factor, plus the reference
// atmosphere for gauge pressures. The factors are the units' definitions:
//   psi   = 0.45359237 kg * 9.80665 m/s^2 / (0.0254 m)^2 (pound-force per
//           square inch, from the international pound and inch)
//   bar   = 1e5 Pa, atm = 101325 Pa
//   degF  = 5/9 K with its zero at 459.67 degR; degC at 273.15 K
#include <array>
#include <string_view>

namespace gascomp::units {

enum class Kind { temperature, pressure, pressure_difference };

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
};

inline constexpr double kPoundForcePerSquareInch = 0.45359237 * 9.80665 / (0.0254 * 0.0254);
inline constexpr double kRankine = 5.0 / 9.0;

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
};

}  // namespace gascomp::units
