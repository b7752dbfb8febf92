#pragma once
// States of a mixture at (T, rho) and at (T, p), in SI units.
#include <string>

#include "thermo/mixture.h"
#include "thermo/properties.h"
#include "thermo/status.h"

namespace gascomp::thermo {

struct StateResult {
  State state;
  Status status = Status::ok;
  RangeClass range = RangeClass::normal;
  int evaluations = 0;  // of alpha^r, by the density solver
  std::string message;  // the error, or the warning of an extended-range state
  bool ok() const { return status == Status::ok; }
};

// Normal range 90-450 K up to 35 MPa; extended 60-700 K up to 70 MPa
// (a warning); outside: out_of_range. Pressure must be positive.
Status check_range(double temperature_K, double pressure_Pa, RangeClass& range,
                   std::string& message);

StateResult state_at_temperature_density(const Mixture& mixture, double temperature_K,
                                         double density_mol_per_m3);

StateResult state_at_temperature_pressure(const Mixture& mixture, double temperature_K,
                                          double pressure_Pa);

// As above, starting the density iteration at a nearby state's density
// (<= 0: no guess).
StateResult state_at_temperature_pressure(const Mixture& mixture, double temperature_K,
                                          double pressure_Pa, double density_guess_mol_per_m3);

}  // namespace gascomp::thermo
