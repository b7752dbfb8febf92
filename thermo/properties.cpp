/*
 * Combines the residual and ideal derivatives, which are dimensionless, into pressure and a full
 * State. The work is done in mol/dm3, kPa and J/mol, and factors of 1000 convert to SI as the
 * fields are filled. Both functions need derivatives taken at the same T and delta they are given.
 */
#include "thermo/properties.h"

#include <cmath>

#include "thermo/reference_state.h"

namespace gascomp::thermo {

// mol/dm3 times J/mol is kJ/dm3 divided by 1000, that is kPa, so no factor appears. Only r.d is
// read, so the output of evaluate_density_derivatives is enough.
double pressure_kPa(const MixtureModel& model, double T, double delta,
                    const ResidualDerivatives& r) {
  return delta * model.reducing_density_mol_dm3 * tables::kGasConstant * T * (1 + r.d);
}

// delta must be positive: the density is inside a logarithm and in two denominators.
State state_from_derivatives(const MixtureModel& model, double T, double delta,
                             const ResidualDerivatives& r, const IdealTemperaturePart& ideal) {
  // In the model's units (mol/dm3, kPa, J/mol, g/mol), then SI.
  constexpr double R = tables::kGasConstant;
  const double M = model.molar_mass_g_per_mol;
  const double rho = delta * model.reducing_density_mol_dm3;
  const double Z = 1 + r.d;
  const double p = rho * R * T * Z;
  const double alpha0 = ideal.a + std::log(rho / kReferenceDensity_mol_dm3);
  const double tau_alpha_tau = ideal.t + r.t;
  const double dp_drho = R * T * (1 + 2 * r.d + r.dd);
  const double d2p_drho2 = R * T / rho * (2 * r.d + 4 * r.dd + r.ddd);
  const double temperature_factor = 1 + r.d - r.dt;
  const double dp_dT = rho * R * temperature_factor;
  const double cv = -R * (ideal.tt + r.tt);
  const double cp = cv + R * temperature_factor * temperature_factor / (1 + 2 * r.d + r.dd);
  // 1000 / M turns J/mol into J/kg, which is m2/s2.
  const double w2 = 1000 / M * cp / cv * dp_drho;

  State s;
  s.temperature_K = T;
  s.pressure_Pa = 1000 * p;
  s.density_mol_per_m3 = 1000 * rho;
  s.density_kg_per_m3 = rho * M;
  s.molar_mass_kg_per_mol = M / 1000;
  s.compressibility = Z;
  s.internal_energy_J_per_mol = R * T * tau_alpha_tau;
  s.enthalpy_J_per_mol = R * T * (Z + tau_alpha_tau);
  s.entropy_J_per_mol_K = R * (tau_alpha_tau - alpha0 - r.a);
  s.gibbs_energy_J_per_mol = R * T * (Z + alpha0 + r.a);
  s.cv_J_per_mol_K = cv;
  s.cp_J_per_mol_K = cp;
  // M = 16 g/mol gives 62.5 mol/kg.
  const double per_kg = 1000 / M;
  s.internal_energy_J_per_kg = s.internal_energy_J_per_mol * per_kg;
  s.enthalpy_J_per_kg = s.enthalpy_J_per_mol * per_kg;
  s.entropy_J_per_kg_K = s.entropy_J_per_mol_K * per_kg;
  s.gibbs_energy_J_per_kg = s.gibbs_energy_J_per_mol * per_kg;
  s.cv_J_per_kg_K = cv * per_kg;
  s.cp_J_per_kg_K = cp * per_kg;
  s.speed_of_sound_m_per_s = std::sqrt(w2);
  s.isentropic_exponent = w2 * M / (1000 * R * T * Z);
  // (T (dp/dT)rho / (rho (dp/drho)T) - 1) / (rho cp) with the difference
  // taken in the derivative record, whose terms all carry a factor delta:
  // rho cancels exactly, so the ideal-gas limit (p -> 0) stays accurate.
  s.joule_thomson_K_per_Pa = -(r.d + r.dd + r.dt) / (1 + 2 * r.d + r.dd) / (cp * rho) / 1000;
  // kPa per mol/dm3 equals Pa per mol/m3, so this needs no factor; the second derivative has
  // another mol/dm3 below and is divided by 1000.
  s.dp_drho_T_Pa_m3_per_mol = dp_drho;
  s.d2p_drho2_T_Pa_m6_per_mol2 = d2p_drho2 / 1000;
  s.dp_dT_rho_Pa_per_K = 1000 * dp_dT;
  return s;
}

}  // namespace gascomp::thermo
