#pragma once
// The residual part alpha^r(tau, delta) of the mixture (Kunz and Wagner
// eq. 7.8) and its derivatives, in the reduced forms the properties use.
#include <array>

#include "thermo/model.h"

namespace gascomp::thermo {

// The tau-dependent sums of every group at one tau: a = sum n tau^t,
// b = sum n t tau^t, c = sum n t (t - 1) tau^t. Computed once per
// temperature and reused across density iterations.
struct TauSums {
  double tau = 0;
  std::array<double, kMaxGroups> a{};
  std::array<double, kMaxGroups> b{};
  std::array<double, kMaxGroups> c{};
  double virial_b = 0;  // reduced_virial's b and c at this tau
  double virial_c = 0;
};

// alpha^r and delta^i tau^j times its partial derivatives.
struct ResidualDerivatives {
  double a = 0;    // alpha^r
  double d = 0;    // delta alpha^r_delta
  double dd = 0;   // delta^2 alpha^r_delta delta
  double ddd = 0;  // delta^3 alpha^r_delta delta delta
  double t = 0;    // tau alpha^r_tau
  double tt = 0;   // tau^2 alpha^r_tau tau
  double dt = 0;   // delta tau alpha^r_delta tau
};

void prepare_tau(const MixtureModel& model, double tau, TauSums& sums);

ResidualDerivatives evaluate(const MixtureModel& model, const TauSums& sums, double delta);

// Only d, dd and ddd (what the density iteration needs); the rest are zero.
ResidualDerivatives evaluate_density_derivatives(const MixtureModel& model, const TauSums& sums,
                                                 double delta);

// Both steps at once, for a single state.
ResidualDerivatives evaluate(const MixtureModel& model, double tau, double delta);

// The low-density expansion Z = 1 + b delta + c delta^2 + ... at the tau of
// `sums`: b = B rho_r and c = C rho_r^2, the reduced virial coefficients.
struct ReducedVirial {
  double b;
  double c;
};
ReducedVirial reduced_virial(const MixtureModel& model, const TauSums& sums);

}  // namespace gascomp::thermo
