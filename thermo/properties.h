#pragma once
// Thermodynamic properties as free functions of the derivative record.
#include "thermo/ideal.h"
#include "thermo/model.h"
#include "thermo/residual.h"

namespace gascomp::thermo {

// One state of the gas, SI units (molar and mass based side by side).
struct State {
  double temperature_K = 0;
  double pressure_Pa = 0;
  double density_mol_per_m3 = 0;
  double density_kg_per_m3 = 0;
  double molar_mass_kg_per_mol = 0;
  double compressibility = 0;  // Z
  double internal_energy_J_per_mol = 0;
  double enthalpy_J_per_mol = 0;
  double entropy_J_per_mol_K = 0;
  double gibbs_energy_J_per_mol = 0;
  double cv_J_per_mol_K = 0;
  double cp_J_per_mol_K = 0;
  double internal_energy_J_per_kg = 0;
  double enthalpy_J_per_kg = 0;
  double entropy_J_per_kg_K = 0;
  double gibbs_energy_J_per_kg = 0;
  double cv_J_per_kg_K = 0;
  double cp_J_per_kg_K = 0;
  double speed_of_sound_m_per_s = 0;
  double isentropic_exponent = 0;         // kappa = -(v/p) (dp/dv)_s
  double joule_thomson_K_per_Pa = 0;      // mu_JT
  double dp_drho_T_Pa_m3_per_mol = 0;     // (dp/drho)_T
  double d2p_drho2_T_Pa_m6_per_mol2 = 0;  // (d2p/drho2)_T
  double dp_dT_rho_Pa_per_K = 0;          // (dp/dT)_rho
};

// The state at T and delta from its residual and ideal derivatives.
State state_from_derivatives(const MixtureModel& model, double temperature_K, double delta,
                             const ResidualDerivatives& r, const IdealTemperaturePart& ideal);

// p in kPa from T, delta and delta alpha^r_delta (p = rho R T Z).
double pressure_kPa(const MixtureModel& model, double temperature_K, double delta,
                    const ResidualDerivatives& r);

}  // namespace gascomp::thermo
