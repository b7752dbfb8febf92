#pragma once
// The polytropic path: every small step of the compression has the same
// efficiency eta_p, dh = v dp / eta_p. Integrated as an ODE (the reference)
// or taken in N isentropic steps of equal pressure ratio (the multistep
// scheme, first order in 1/N, whose limit the ODE is).
#include <string>

#include "compression/status.h"
#include "thermo/mixture.h"
#include "thermo/properties.h"

namespace gascomp::compression {

// Local error allowed per step of the integration, in ln T.
inline constexpr double kReferencePathTolerance = 1e-12;

struct PathResult {
  thermo::State discharge;
  double head_J_per_kg = 0;  // eta_p (h2 - h1)
  Status status = Status::ok;
  std::string message;
  int states = 0;
  int steps = 0;  // integration steps (ODE) or isentropic steps (multistep)
  bool ok() const { return status == Status::ok; }
};

// d ln T / d ln p = Z R / cp [(1/eta_p - 1) + (T/v) (dv/dT)_p], integrated
// from the suction state to p2 by adaptive Dormand-Prince 5(4).
PathResult reference_path(const thermo::Mixture& mixture, const thermo::State& suction,
                          double discharge_pressure_Pa, double polytropic_efficiency,
                          double tolerance = kReferencePathTolerance);

// N isentropic steps of pressure ratio r^(1/N), each followed by
// h += dh_s / eta_p; the head is the sum of the isentropic rises.
PathResult multistep_path(const thermo::Mixture& mixture, const thermo::State& suction,
                          double discharge_pressure_Pa, double polytropic_efficiency, int steps);

}  // namespace gascomp::compression
