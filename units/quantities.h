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

struct MassFlow {
  double kilograms_per_second = 0.0;
};

// A volume flow measured at a standard state (MMSCFD, Sm3/h): the volume
// the gas would fill at that temperature and pressure.
struct StandardVolumeFlow {
  double cubic_metres_per_second = 0.0;
  Temperature standard_temperature;
  Pressure standard_pressure;
};

// A volume flow at the conditions where it is measured (acfm, m3/h).
struct ActualVolumeFlow {
  double cubic_metres_per_second = 0.0;
};

// A flow written in any of the three ways; the fields of the other kinds
// are zero.
enum class FlowKind { mass, standard_volume, actual_volume };
struct Flow {
  FlowKind kind = FlowKind::mass;
  MassFlow mass;
  StandardVolumeFlow standard_volume;
  ActualVolumeFlow actual_volume;
};

struct Power {
  double watts = 0.0;
};

// A dimensionless share: 0.015 or "1.5 %".
struct Fraction {
  double value = 0.0;
};

struct MolarMass {
  double kilograms_per_mole = 0.0;
};

// The molar gas constant, exact since the 2019 SI (J/(mol K)).
inline constexpr double kMolarGasConstant = 8.314462618153240;

// Moles per second in a standard volume flow, taking the gas as ideal at
// its standard state (n = p V / (R T)); a caller knowing the gas's
// compressibility Z there divides the result by Z.
constexpr double ideal_gas_moles_per_second(const StandardVolumeFlow& flow) {
  return flow.standard_pressure.pascals * flow.cubic_metres_per_second /
         (kMolarGasConstant * flow.standard_temperature.kelvin);
}

}  // namespace gascomp::units
