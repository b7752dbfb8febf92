// The C++ interface's gas properties: thermo's compositions, states and
// flashes behind the public types.
#include <vector>

#include "gascomp/gascomp.hpp"
#include "lib/gas_model.h"
#include "platform/float_environment.h"
#include "thermo/composition.h"
#include "thermo/flash.h"
#include "thermo/mixture.h"
#include "thermo/state.h"

namespace gascomp {

namespace {

// Maps case by case instead of casting, so the two enums need not share an order or numbering.
// There is no default, which lets a compiler warn when a thermo status is added without a case
// here.
GasStatus public_status(thermo::Status status) {
  switch (status) {
    case thermo::Status::ok:
      return GasStatus::ok;
    case thermo::Status::invalid_input:
      return GasStatus::invalid_input;
    case thermo::Status::out_of_range:
      return GasStatus::out_of_range;
    case thermo::Status::no_gas_phase:
      return GasStatus::no_gas_phase;
    case thermo::Status::beyond_density:
      return GasStatus::beyond_density;
    case thermo::Status::not_converged:
      return GasStatus::not_converged;
  }
  // Reached only by a value that matches no case; the caller then still gets a failure, never ok.
  return GasStatus::invalid_input;
}

// Takes the result by value so that a failure's message can be moved out. On failure only the
// message is filled in; ok and model are left as GasComposition starts them.
GasComposition public_composition(thermo::CompositionResult result) {
  GasComposition gas;
  if (!result.ok()) {
    gas.message = std::move(result.message);
    return gas;
  }
  const thermo::Composition& composition = result.composition;
  gas.ok = true;
  // Grams to kilograms: 16.04 g/mol becomes 0.01604 kg/mol.
  gas.molar_mass_kg_per_mol = composition.molar_mass_g_per_mol / 1e3;
  for (const thermo::ComponentShare& share : composition.shares) {
    gas.components.push_back({std::string(share.name), share.mole_fraction, share.mass_fraction});
  }
  // The mixture is set up once here, so later state and flash calls with this composition reuse it
  // instead of building it again.
  gas.model = std::make_shared<const GasModel>(GasModel{thermo::make_mixture(composition)});
  return gas;
}

// Status and message are copied before the success test, since a failed result needs both. The
// numbers are filled in only on success, so a caller must look at status before using them.
GasState public_state(const thermo::StateResult& result) {
  GasState gas;
  gas.status = public_status(result.status);
  gas.message = result.message;
  if (!result.ok()) return gas;
  gas.extended_range = result.range == thermo::RangeClass::extended;
  const thermo::State& s = result.state;
  gas.temperature_K = s.temperature_K;
  gas.pressure_Pa = s.pressure_Pa;
  gas.density_mol_per_m3 = s.density_mol_per_m3;
  gas.density_kg_per_m3 = s.density_kg_per_m3;
  gas.molar_mass_kg_per_mol = s.molar_mass_kg_per_mol;
  gas.compressibility = s.compressibility;
  gas.internal_energy_J_per_mol = s.internal_energy_J_per_mol;
  gas.enthalpy_J_per_mol = s.enthalpy_J_per_mol;
  gas.entropy_J_per_mol_K = s.entropy_J_per_mol_K;
  gas.gibbs_energy_J_per_mol = s.gibbs_energy_J_per_mol;
  gas.cv_J_per_mol_K = s.cv_J_per_mol_K;
  gas.cp_J_per_mol_K = s.cp_J_per_mol_K;
  gas.internal_energy_J_per_kg = s.internal_energy_J_per_kg;
  gas.enthalpy_J_per_kg = s.enthalpy_J_per_kg;
  gas.entropy_J_per_kg_K = s.entropy_J_per_kg_K;
  gas.gibbs_energy_J_per_kg = s.gibbs_energy_J_per_kg;
  gas.cv_J_per_kg_K = s.cv_J_per_kg_K;
  gas.cp_J_per_kg_K = s.cp_J_per_kg_K;
  gas.speed_of_sound_m_per_s = s.speed_of_sound_m_per_s;
  gas.isentropic_exponent = s.isentropic_exponent;
  gas.joule_thomson_K_per_Pa = s.joule_thomson_K_per_Pa;
  gas.dp_drho_T_Pa_m3_per_mol = s.dp_drho_T_Pa_m3_per_mol;
  gas.d2p_drho2_T_Pa_m6_per_mol2 = s.d2p_drho2_T_Pa_m6_per_mol2;
  gas.dp_dT_rho_Pa_per_K = s.dp_dT_rho_Pa_per_K;
  return gas;
}

// Carries the composition's own message along, so that the reason it was refused reaches whoever
// asks for a state. With no message to pass on, it says the composition was not set up.
GasState unusable(const GasComposition& gas) {
  GasState state;
  state.status = GasStatus::invalid_input;
  state.message = gas.message.empty() ? "the composition is not set up"
                                      : "the composition cannot be used: " + gas.message;
  return state;
}

// The state and flash functions call this before they dereference model. Both parts are tested
// because a caller can set ok on an object that has no model.
bool usable(const GasComposition& gas) {
  return gas.ok && gas.model != nullptr;
}

}  // namespace

GasComposition make_gas_composition(std::span<const GasAmount> amounts) {
  std::vector<thermo::NamedAmount> entries;
  entries.reserve(amounts.size());
  for (const GasAmount& amount : amounts)
    entries.push_back({amount.name, amount.amount});
  // Lives until the return value is built, so make_mixture inside public_composition runs under
  // the same settings as make_composition.
  const FloatGuard float_guard;
  return public_composition(thermo::make_composition(entries, thermo::AmountBasis::automatic));
}

// A text that cannot be used is reported through ok and message in the returned composition.
GasComposition read_gas_composition(std::string_view text) {
  const FloatGuard float_guard;
  return public_composition(thermo::parse_composition_text(text));
}

GasState gas_state_tp(const GasComposition& gas, double temperature_K, double pressure_Pa) {
  if (!usable(gas)) return unusable(gas);
  const FloatGuard float_guard;
  thermo::StateResult result =
      thermo::state_at_temperature_pressure(gas.model->mixture, temperature_K, pressure_Pa);
  // Here and in the flashes, as gascomp gas reports it: the pressure asked
  // for, not as the density found gives it back.
  if (result.ok()) result.state.pressure_Pa = pressure_Pa;
  return public_state(result);
}

// Density is an input here and pressure a result, so the pressure stays as the model gives it,
// unlike in gas_state_tp and the flashes.
GasState gas_state_trho(const GasComposition& gas, double temperature_K,
                        double density_mol_per_m3) {
  if (!usable(gas)) return unusable(gas);
  const FloatGuard float_guard;
  return public_state(
      thermo::state_at_temperature_density(gas.model->mixture, temperature_K, density_mol_per_m3));
}

// The enthalpy is per mole: 500000 J/kg at 0.016 kg/mol must be passed as 8000 J/mol.
GasState gas_flash_ph(const GasComposition& gas, double pressure_Pa, double enthalpy_J_per_mol) {
  if (!usable(gas)) return unusable(gas);
  const FloatGuard float_guard;
  thermo::StateResult result =
      thermo::flash_pressure_enthalpy(gas.model->mixture, pressure_Pa, enthalpy_J_per_mol).result;
  if (result.ok()) result.state.pressure_Pa = pressure_Pa;
  return public_state(result);
}

// Works like gas_flash_ph with molar entropy as the target: 10000 J/(kg K) at 0.016 kg/mol is
// passed as 160 J/(mol K).
GasState gas_flash_ps(const GasComposition& gas, double pressure_Pa, double entropy_J_per_mol_K) {
  if (!usable(gas)) return unusable(gas);
  const FloatGuard float_guard;
  thermo::StateResult result =
      thermo::flash_pressure_entropy(gas.model->mixture, pressure_Pa, entropy_J_per_mol_K).result;
  if (result.ok()) result.state.pressure_Pa = pressure_Pa;
  return public_state(result);
}

}  // namespace gascomp
