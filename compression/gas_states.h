#pragma once
// The equation-of-state calls a stage makes, with the refusals turned into
// this room's status and a message naming the state asked for.
#include <string>

#include "compression/results.h"
#include "compression/status.h"
#include "thermo/state.h"

namespace gascomp::compression {

struct GasState {
  thermo::State state;
  Status status = Status::ok;
  std::string message;  // the error; or, for an extended-range state, thermo's warning
  bool extended = false;
  int states = 0;  // (T, p) states computed
  bool ok() const { return status == Status::ok; }
};

// `what` names the state in messages ("the discharge state").
GasState state_at(const thermo::Mixture& mixture, double temperature_K, double pressure_Pa,
                  const char* what, double density_guess_mol_per_m3 = 0);
GasState state_at_entropy(const thermo::Mixture& mixture, double pressure_Pa,
                          double entropy_J_per_mol_K, const char* what);
GasState state_at_enthalpy(const thermo::Mixture& mixture, double pressure_Pa,
                           double enthalpy_J_per_mol, const char* what);

Point point_of(const thermo::State& state);

}  // namespace gascomp::compression
