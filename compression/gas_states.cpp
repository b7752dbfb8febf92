/*
 * Wraps the thermo library's state and flash calls so that each returns a GasState with a status,
 * a message led by the caller's `what`, and the number of states evaluated.
 */
#include "compression/gas_states.h"

#include "thermo/flash.h"

namespace gascomp::compression {
namespace {

GasState from_thermo(thermo::StateResult&& r, int states, const char* what) {
  GasState out;
  out.states = states;
  if (!r.ok()) {
    out.status = Status::state_failed;
    out.message = std::string(what) + ": " + r.message;
    return out;
  }
  out.state = r.state;
  // A state in the extended range still counts as ok; its message is then a note, so callers must
  // test the status and not whether the message is empty.
  out.extended = r.range == thermo::RangeClass::extended;
  if (out.extended) out.message = std::string(what) + ": " + r.message;
  return out;
}

}  // namespace

GasState state_at(const thermo::Mixture& mixture, double temperature_K, double pressure_Pa,
                  const char* what, double density_guess_mol_per_m3) {
  return from_thermo(thermo::state_at_temperature_pressure(mixture, temperature_K, pressure_Pa,
                                                           density_guess_mol_per_m3),
                     1, what);
}

GasState state_at_entropy(const thermo::Mixture& mixture, double pressure_Pa,
                          double entropy_J_per_mol_K, const char* what) {
  thermo::FlashResult f = thermo::flash_pressure_entropy(mixture, pressure_Pa, entropy_J_per_mol_K);
  // std::move only casts here, and from_thermo takes a reference, so reading f.states in the same
  // call is unaffected.
  return from_thermo(std::move(f.result), f.states, what);
}

GasState state_at_enthalpy(const thermo::Mixture& mixture, double pressure_Pa,
                           double enthalpy_J_per_mol, const char* what) {
  thermo::FlashResult f = thermo::flash_pressure_enthalpy(mixture, pressure_Pa, enthalpy_J_per_mol);
  return from_thermo(std::move(f.result), f.states, what);
}

Point point_of(const thermo::State& s) {
  // The values are matched by position, so their order must follow the fields of Point.
  return {s.pressure_Pa,         s.temperature_K,     s.compressibility,   s.density_kg_per_m3,
          s.isentropic_exponent, s.enthalpy_J_per_kg, s.entropy_J_per_kg_K};
}

}  // namespace gascomp::compression
