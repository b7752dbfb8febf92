/*
 * Solves an ideal gas stage in closed form, either from an efficiency to the discharge temperature
 * or from a measured temperature to both efficiencies. Both ways first fill in the isentropic
 * values, which need no efficiency, then find the path exponent e = (n-1)/n from which head gives
 * the polytropic head. Callers must pass k > 1 and r > 1, since (k-1)/k and ln r serve as
 * divisors.
 */
#include "compression/ideal_gas.h"

#include <cmath>

namespace gascomp::compression {
namespace {

double specific_gas_constant(const IdealGas& gas) {
  return kMolarGasConstant / gas.molar_mass_kg_per_mol;
}

// Z R T1 m/(m-1) [r^((m-1)/m) - 1], written in e = (m-1)/m.
double head(const IdealGas& gas, double T1, double r, double e) {
  return gas.compressibility * specific_gas_constant(gas) * T1 / e * (std::pow(r, e) - 1);
}

void complete(const IdealGas& gas, double T1, double r, IdealStage& out) {
  const double k = gas.isentropic_exponent;
  const double e_s = (k - 1) / k;
  out.isentropic_discharge_temperature_K = T1 * std::pow(r, e_s);
  out.isentropic_head_J_per_kg = head(gas, T1, r, e_s);
}

}  // namespace

IdealStage ideal_stage(const IdealGas& gas, double T1, double r, Efficiency efficiency) {
  IdealStage out;
  complete(gas, T1, r, out);
  const double k = gas.isentropic_exponent;
  const double e_s = (k - 1) / k;
  const double eta = efficiency.value;
  if (efficiency.kind == EfficiencyKind::isentropic) {
    out.isentropic_efficiency = eta;
    out.discharge_temperature_K = T1 * (1 + (std::pow(r, e_s) - 1) / eta);
    out.enthalpy_rise_J_per_kg = out.isentropic_head_J_per_kg / eta;
    // The exponent of the path that joins the two end temperatures. For k = 1.4, r = 4 and eta =
    // 0.8, T2/T1 = 1.607, so e = 0.342, n = 1.521 and the polytropic efficiency is 0.834.
    const double e = std::log(out.discharge_temperature_K / T1) / std::log(r);
    out.polytropic_exponent = 1 / (1 - e);
    out.polytropic_efficiency = e_s / e;
    out.polytropic_head_J_per_kg = head(gas, T1, r, e);
  } else {
    const double e = e_s / eta;
    out.polytropic_efficiency = eta;
    out.polytropic_exponent = 1 / (1 - e);
    out.discharge_temperature_K = T1 * std::pow(r, e);
    out.polytropic_head_J_per_kg = head(gas, T1, r, e);
    out.enthalpy_rise_J_per_kg = out.polytropic_head_J_per_kg / eta;
    out.isentropic_efficiency = out.isentropic_head_J_per_kg / out.enthalpy_rise_J_per_kg;
  }
  return out;
}

IdealStage ideal_stage_measured(const IdealGas& gas, double T1, double r, double T2) {
  IdealStage out;
  complete(gas, T1, r, out);
  const double k = gas.isentropic_exponent;
  const double e_s = (k - 1) / k;
  const double e = std::log(T2 / T1) / std::log(r);
  out.discharge_temperature_K = T2;
  // Z R / e_s is the constant cp, so this is cp (T2 - T1), consistent with the isentropic head,
  // which is cp times the isentropic temperature rise.
  out.enthalpy_rise_J_per_kg =
      gas.compressibility * specific_gas_constant(gas) * T1 / e_s * (T2 / T1 - 1);
  out.isentropic_efficiency = out.isentropic_head_J_per_kg / out.enthalpy_rise_J_per_kg;
  out.polytropic_exponent = 1 / (1 - e);
  out.polytropic_efficiency = e_s / e;
  out.polytropic_head_J_per_kg = head(gas, T1, r, e);
  return out;
}

}  // namespace gascomp::compression
