#pragma once
// What a compressor stage is given: the gas, the suction state, the
// discharge pressure, the flow, the efficiency and how it is meant, the
// mechanical losses and the limits. SI units throughout.
#include <optional>

#include "thermo/mixture.h"

namespace gascomp::compression {

// The textbook ideal gas: one isentropic exponent k, a molar mass and one
// compressibility Z for the whole stage.
struct IdealGas {
  double isentropic_exponent = 0;  // k = cp/cv
  double molar_mass_kg_per_mol = 0;
  double compressibility = 1;  // Z
};

// GERG-2008 when `mixture` is set (it must outlive the calculation),
// otherwise the textbook ideal gas.
struct Gas {
  const thermo::Mixture* mixture = nullptr;
  IdealGas ideal;
};

inline Gas real_gas(const thermo::Mixture& mixture) {
  return {&mixture, {}};
}
inline Gas ideal_gas(double k, double molar_mass_kg_per_mol, double compressibility = 1) {
  return {nullptr, {k, molar_mass_kg_per_mol, compressibility}};
}

// How the polytropic head and efficiency are defined and computed.
enum class Method {
  reference,       // the polytropic path itself, integrated (the multistep limit)
  schultz,         // ASME PTC 10, Schultz's correction factor
  huntington,      // three points, Z fitted along the path
  sandberg_colby,  // mean temperature times the entropy rise
  mallen_saville,  // logarithmic mean temperature
};

enum class EfficiencyKind { isentropic, polytropic };

struct Efficiency {
  EfficiencyKind kind = EfficiencyKind::polytropic;
  double value = 0;  // a fraction in (0, 1]
};

// Added together: a share of the gas power and a fixed power.
struct MechanicalLosses {
  double fraction_of_gas_power = 0;
  double fixed_W = 0;
};

struct Limits {
  std::optional<double> discharge_temperature_K;
  std::optional<double> driver_power_W;  // compared with the shaft power
};

struct StageInput {
  Gas gas;
  double suction_pressure_Pa = 0;
  double suction_temperature_K = 0;
  double discharge_pressure_Pa = 0;
  double mass_flow_kg_per_s = 0;
  Efficiency efficiency;
  Method method = Method::schultz;  // ignored for an isentropic efficiency
  MechanicalLosses losses;
  Limits limits;
};

}  // namespace gascomp::compression
