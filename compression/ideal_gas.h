#pragma once
// The textbook closed forms for an ideal gas with one k, M and Z:
//   Hs = Z R T1 k/(k-1) [r^((k-1)/k) - 1],   T2 = T1 [1 + (r^((k-1)/k) - 1)/eta_s]
//   (n-1)/n = (k-1)/(k eta_p),  Hp = Z R T1 n/(n-1) [r^((n-1)/n) - 1],  T2 = T1 r^((n-1)/n)
// with R = 8.314472 J/(mol K) / M.
#include "compression/inputs.h"

namespace gascomp::compression {

inline constexpr double kMolarGasConstant = 8.314472;  // J/(mol K)

struct IdealStage {
  double discharge_temperature_K = 0;
  double isentropic_discharge_temperature_K = 0;
  double isentropic_head_J_per_kg = 0;
  double polytropic_head_J_per_kg = 0;
  double isentropic_efficiency = 0;
  double polytropic_efficiency = 0;
  double polytropic_exponent = 0;
  double enthalpy_rise_J_per_kg = 0;  // h2 - h1
};

// From the efficiency (either kind); r = p2/p1 > 1.
IdealStage ideal_stage(const IdealGas& gas, double suction_temperature_K, double pressure_ratio,
                       Efficiency efficiency);

// From a measured discharge temperature: both efficiencies.
IdealStage ideal_stage_measured(const IdealGas& gas, double suction_temperature_K,
                                double pressure_ratio, double discharge_temperature_K);

}  // namespace gascomp::compression
