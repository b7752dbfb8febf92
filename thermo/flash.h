#pragma once
// Temperature from pressure and enthalpy, or pressure and entropy: the gas
// state at p whose h (or s) is the one given, found in 60-700 K by
// bracketed Newton iteration on T (dh/dT = cp, ds/dT = cp/T).
#include "thermo/state.h"

namespace gascomp::thermo {

struct FlashResult {
  StateResult result;  // the state found, its status and range
  int states = 0;      // (T, p) states computed
  bool ok() const { return result.ok(); }
};

FlashResult flash_pressure_enthalpy(const Mixture& mixture, double pressure_Pa,
                                    double enthalpy_J_per_mol);

FlashResult flash_pressure_entropy(const Mixture& mixture, double pressure_Pa,
                                   double entropy_J_per_mol_K);

}  // namespace gascomp::thermo
