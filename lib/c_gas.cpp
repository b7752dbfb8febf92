// The C interface's gas properties over the C++ ones. Every argument is
// checked; nothing here throws or aborts across the boundary.
#include <cstring>
#include <new>
#include <string>

#include "gascomp/gascomp.h"
#include "gascomp/gascomp.hpp"
#include "lib/c_gas_handle.h"
#include "lib/c_text.h"

namespace {

using gascomp::copy_cut;

// Maps each status by name, so the C codes need not share the enum's numbers or order. The switch
// has no default: a value that matches none of the cases falls through to GASCOMP_FAILED, and an
// enumerator added later needs its own case here or it is reported as that general failure.
int status_code(gascomp::GasStatus status) {
  switch (status) {
    case gascomp::GasStatus::ok:
      return GASCOMP_OK;
    case gascomp::GasStatus::invalid_input:
      return GASCOMP_GAS_INVALID_INPUT;
    case gascomp::GasStatus::out_of_range:
      return GASCOMP_GAS_OUT_OF_RANGE;
    case gascomp::GasStatus::no_gas_phase:
      return GASCOMP_GAS_NO_GAS_PHASE;
    case gascomp::GasStatus::beyond_density:
      return GASCOMP_GAS_BEYOND_DENSITY;
    case gascomp::GasStatus::not_converged:
      return GASCOMP_GAS_NOT_CONVERGED;
  }
  return GASCOMP_FAILED;
}

// Copies field by field into a struct that starts uninitialized, so a field added to
// gascomp_gas_state must also be assigned here or callers read an indeterminate value. The range
// flag becomes 1 or 0 for C.
gascomp_gas_state c_state(const gascomp::GasState& s) {
  gascomp_gas_state c;
  c.extended_range = s.extended_range ? 1 : 0;
  c.temperature_K = s.temperature_K;
  c.pressure_Pa = s.pressure_Pa;
  c.density_mol_per_m3 = s.density_mol_per_m3;
  c.density_kg_per_m3 = s.density_kg_per_m3;
  c.molar_mass_kg_per_mol = s.molar_mass_kg_per_mol;
  c.compressibility = s.compressibility;
  c.internal_energy_J_per_mol = s.internal_energy_J_per_mol;
  c.enthalpy_J_per_mol = s.enthalpy_J_per_mol;
  c.entropy_J_per_mol_K = s.entropy_J_per_mol_K;
  c.gibbs_energy_J_per_mol = s.gibbs_energy_J_per_mol;
  c.cv_J_per_mol_K = s.cv_J_per_mol_K;
  c.cp_J_per_mol_K = s.cp_J_per_mol_K;
  c.internal_energy_J_per_kg = s.internal_energy_J_per_kg;
  c.enthalpy_J_per_kg = s.enthalpy_J_per_kg;
  c.entropy_J_per_kg_K = s.entropy_J_per_kg_K;
  c.gibbs_energy_J_per_kg = s.gibbs_energy_J_per_kg;
  c.cv_J_per_kg_K = s.cv_J_per_kg_K;
  c.cp_J_per_kg_K = s.cp_J_per_kg_K;
  c.speed_of_sound_m_per_s = s.speed_of_sound_m_per_s;
  c.isentropic_exponent = s.isentropic_exponent;
  c.joule_thomson_K_per_Pa = s.joule_thomson_K_per_Pa;
  c.dp_drho_T_Pa_m3_per_mol = s.dp_drho_T_Pa_m3_per_mol;
  c.d2p_drho2_T_Pa_m6_per_mol2 = s.d2p_drho2_T_Pa_m6_per_mol2;
  c.dp_dT_rho_Pa_per_K = s.dp_dT_rho_Pa_per_K;
  return c;
}

// One state call: `compute` gives the C++ state of the handle's composition.
template <class Compute>
int state_call(const gascomp_gas* gas, gascomp_gas_state* state, char* message, size_t message_size,
               Compute compute) {
  // Only the handle and the state are required; a null message is fine because copy_cut then
  // writes nothing.
  if (gas == nullptr || state == nullptr) return GASCOMP_NULL_ARGUMENT;
  try {
    const gascomp::GasState computed = compute(gas->composition);
    *state = computed.ok() ? c_state(computed) : gascomp_gas_state{};
    // The message is copied whatever the status, so a calculation that returns replaces old text
    // in the buffer. Beside a status other than ok, the caller finds a zeroed state, not partial
    // numbers.
    copy_cut(computed.message, message, message_size);
    return status_code(computed.status);
  } catch (...) {
    // If `compute` throws, neither the state nor the message has been written, so the caller's old
    // contents remain.
    return GASCOMP_FAILED;
  }
}

}  // namespace

extern "C" {

// Reads the composition text and hands the caller a new handle, to be released with
// gascomp_gas_free. The text needs no terminator, since its length is given by `size`.
int gascomp_gas_create(const char* text, size_t size, gascomp_gas** gas, char* message,
                       size_t message_size) {
  // Null text with size 0 is accepted and read as empty text; null text with any other size is
  // refused. After this check the handle is set to null first, so every later failure leaves null
  // there and not a stale pointer.
  if ((text == nullptr && size != 0) || gas == nullptr) return GASCOMP_NULL_ARGUMENT;
  *gas = nullptr;
  try {
    gascomp::GasComposition composition =
        gascomp::read_gas_composition(std::string_view(text == nullptr ? "" : text, size));
    // A rejected composition is reported through its own message, before any handle is allocated.
    if (!composition.ok) {
      copy_cut(composition.message, message, message_size);
      return GASCOMP_GAS_INVALID_INPUT;
    }
    *gas = new gascomp_gas{std::move(composition)};
    // Clears text left in the buffer by an earlier failed call.
    copy_cut("", message, message_size);
    return GASCOMP_OK;
  } catch (...) {
    return GASCOMP_FAILED;
  }
}

// Null is accepted, as delete ignores it. Freeing also ends the life of the name pointers given
// out by gascomp_gas_component.
void gascomp_gas_free(gascomp_gas* gas) {
  delete gas;
}

int gascomp_gas_molar_mass(const gascomp_gas* gas, double* kg_per_mol) {
  if (gas == nullptr || kg_per_mol == nullptr) return GASCOMP_NULL_ARGUMENT;
  *kg_per_mol = gas->composition.molar_mass_kg_per_mol;
  return GASCOMP_OK;
}

int gascomp_gas_component_count(const gascomp_gas* gas, size_t* count) {
  if (gas == nullptr || count == nullptr) return GASCOMP_NULL_ARGUMENT;
  *count = gas->composition.components.size();
  return GASCOMP_OK;
}

// The name points into the handle's own string: the caller must not free it, and must copy it if
// it is needed after gascomp_gas_free.
int gascomp_gas_component(const gascomp_gas* gas, size_t index, const char** name,
                          double* mole_fraction, double* mass_fraction) {
  if (gas == nullptr || name == nullptr || mole_fraction == nullptr || mass_fraction == nullptr) {
    return GASCOMP_NULL_ARGUMENT;
  }
  // Indexes start at 0: with 3 components, 0 to 2 pass and 3 is refused. The outputs are untouched
  // on refusal.
  if (index >= gas->composition.components.size()) return GASCOMP_INDEX_OUT_OF_RANGE;
  const gascomp::GasComponent& component = gas->composition.components[index];
  *name = component.name.c_str();
  *mole_fraction = component.mole_fraction;
  *mass_fraction = component.mass_fraction;
  return GASCOMP_OK;
}

int gascomp_gas_state_tp(const gascomp_gas* gas, double temperature_K, double pressure_Pa,
                         gascomp_gas_state* state, char* message, size_t message_size) {
  // Capturing by reference is sound here because state_call runs the lambda before it returns.
  return state_call(gas, state, message, message_size, [&](const gascomp::GasComposition& c) {
    return gascomp::gas_state_tp(c, temperature_K, pressure_Pa);
  });
}

int gascomp_gas_state_trho(const gascomp_gas* gas, double temperature_K, double density_mol_per_m3,
                           gascomp_gas_state* state, char* message, size_t message_size) {
  return state_call(gas, state, message, message_size, [&](const gascomp::GasComposition& c) {
    return gascomp::gas_state_trho(c, temperature_K, density_mol_per_m3);
  });
}

// The enthalpy is molar. A value taken from an earlier state must come from enthalpy_J_per_mol,
// not from the per-kilogram field beside it.
int gascomp_gas_flash_ph(const gascomp_gas* gas, double pressure_Pa, double enthalpy_J_per_mol,
                         gascomp_gas_state* state, char* message, size_t message_size) {
  return state_call(gas, state, message, message_size, [&](const gascomp::GasComposition& c) {
    return gascomp::gas_flash_ph(c, pressure_Pa, enthalpy_J_per_mol);
  });
}

int gascomp_gas_flash_ps(const gascomp_gas* gas, double pressure_Pa, double entropy_J_per_mol_K,
                         gascomp_gas_state* state, char* message, size_t message_size) {
  return state_call(gas, state, message, message_size, [&](const gascomp::GasComposition& c) {
    return gascomp::gas_flash_ps(c, pressure_Pa, entropy_J_per_mol_K);
  });
}

}  // extern "C"
