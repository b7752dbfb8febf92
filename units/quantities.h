#pragma once
// SI quantities that cross a room's boundary, one strong type each: a
// pressure can never be passed where a temperature is expected, and no
// value converts to or from a plain double without naming its unit.

namespace gascomp::units {

struct Pressure {
  double pascals = 0.0;
};

// A difference of pressures (a cooler's pressure drop): never gauge or
// absolute, and allowed to be zero.
struct PressureDifference {
  double pascals = 0.0;
};

struct Temperature {
  double kelvin = 0.0;
};

// The standard atmosphere, the default reference of gauge pressures.
inline constexpr Pressure kStandardAtmosphere{101325.0};

}  // namespace gascomp::units
