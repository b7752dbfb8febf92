#pragma once
// The density at given T and p: the gas (or single supercritical) root of
// p(T, rho) = p, found by bracketed Halley iteration; refuses two-phase
// and liquid states rather than returning another root.
#include <string>

#include "thermo/mixture.h"
#include "thermo/residual.h"
#include "thermo/status.h"

namespace gascomp::thermo {

// The densest reduced density searched (well beyond any liquid of the model).
inline constexpr double kMaxReducedDensity = 5;
// Isotherms are certified monotonic up to this pressure (above the 70 MPa served).
inline constexpr double kCertifiedPressure_kPa = 100000;

struct DensityRoot {
  double delta = 0;
  ResidualDerivatives r;
  Status status = Status::ok;
  int evaluations = 0;
  std::string message;
};

// `sums` prepared at tau = Tr/T; delta_guess <= 0: none.
DensityRoot solve_density(const Mixture& mixture, const TauSums& sums, double temperature_K,
                          double pressure_kPa, double delta_guess);

// Whether the isotherm at T has a falling stretch (dp/drho <= 0) below
// kCertifiedPressure_kPa anywhere up to kMaxReducedDensity.
bool isotherm_has_loop(const MixtureModel& model, double temperature_K);

}  // namespace gascomp::thermo
