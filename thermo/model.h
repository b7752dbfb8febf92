#pragma once
// The per-composition form of the model: reducing parameters, and the
// residual terms of every component present and every pair with a
// departure function, merged by their exponents. Built once per
// composition; the evaluation (residual.h, ideal.h) allocates nothing.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "thermo/composition.h"

namespace gascomp::thermo {

inline constexpr std::size_t kMaxGroups = 64;  // more than the 21 components need
inline constexpr std::size_t kMaxFactors = 24;
inline constexpr int kMaxIntegerPower = 31;  // tau^-1 .. tau^30
inline constexpr int kMaxDensityPower = 12;

// The density factor shared by the terms of a group.
enum class FactorKind : unsigned char {
  power_exponential,  // exp(-delta^c)
  gaussian,           // exp(-eta (delta - epsilon)^2 - beta (delta - gamma))
};

struct DensityFactor {
  FactorKind kind;
  int c;
  double eta;
  double epsilon;
  double beta;
  double gamma;
  // Gaussians with epsilon = gamma = kGaussianCentre and eta, beta whole
  // multiples of kEtaStep, kBetaStep are products of powers of two shared
  // exponentials; eta_steps < 0: computed on its own.
  int eta_steps;
  int beta_steps;
  // With h = delta e'/e, q1 = delta h', q2 = delta (delta h')':
  // exp(-delta^c): h, q1, q2 = h_coefficient, q1_coefficient, q2_coefficient
  // times delta^c; a Gaussian: each coefficient times delta^2, plus linear delta.
  double h_coefficient;
  double q1_coefficient;
  double q2_coefficient;
  double linear;
};

inline constexpr double kGaussianCentre = 0.5;
inline constexpr double kEtaStep = 0.125;
inline constexpr double kBetaStep = 0.25;
inline constexpr int kMaxGaussianSteps = 24;

// Terms delta^d * factor * sum(n tau^t); factor < 0: no exponential.
struct TermGroup {
  int d;
  int factor;
  double order;  // d
  int slot;      // factor, or factors.size() (a factor of one) for none
  // Without a factor: delta^2 f''/f = d (d - 1), delta^3 f'''/f = d (d - 1) (d - 2).
  double polynomial_s;
  double polynomial_r;
  double factor_at_zero;  // the factor at delta = 0
  // delta alpha^r_delta = sum a_g (first_order delta + second_order delta^2 + ...).
  double first_order;
  double second_order;
};

// n tau^t of one group: tau^t = tau^(whole - 1) tau^fraction, the
// fraction an index: 0..7 for j/8, 8..27 for (j-8)/20.
struct TauTerm {
  double n;
  double nt;   // n t
  double ntt;  // n t (t - 1)
  int whole;
  int fraction;
  int group;
  double t;
};

// A group's part in the low-density expansion (TermGroup::first_order,
// second_order), listed only where one is not zero.
struct VirialPart {
  int group;
  double first_order;
  double second_order;
};

// n ln|sinh(theta/T)| (sinh) or -n ln cosh(theta/T), n already weighted by
// x_i R*/R.
struct HyperbolicTerm {
  double n;
  double theta;
  bool sinh;
};

// The hyperbolic terms' sums (to alpha0, tau alpha0_tau, tau^2 alpha0_tau tau)
// as polynomials of degree kIdealDegree, one per temperature interval: each
// binary octave of T split into 2^kIdealSplitBits equal parts, the interval
// found from the bits of T. Interpolated at Chebyshev points; the sums are
// analytic in a wide neighbourhood of each interval, so the polynomials agree
// with the terms to rounding (tests/thermo/derivatives_test.cpp).
inline constexpr int kIdealDegree = 11;
inline constexpr int kIdealSplitBits = 3;
inline constexpr double kIdealTableLowK = 60;
inline constexpr double kIdealTableHighK = 700;

struct IdealTable {
  std::uint64_t first_key = 0;  // bits of T >> (52 - kIdealSplitBits) at the first interval
  std::size_t intervals = 0;
  double low_K = 0;  // the table serves [low_K, high_K)
  double high_K = 0;
  double linear = 0;                 // the sums' part linear / T, not in the polynomials
  std::vector<double> centre;        // per interval
  std::vector<double> inverse_half;  // 1 / half width
  // Per interval 3 (kIdealDegree + 1) coefficients of the local variable
  // x = (T - centre) inverse_half in [-1, 1], highest power first: a, t, tt.
  std::vector<double> coefficients;
};

struct MixtureModel {
  double reducing_temperature_K = 0;    // Tr
  double reducing_density_mol_dm3 = 0;  // rho_r
  double molar_mass_g_per_mol = 0;
  std::vector<TauTerm> tau_terms;
  std::vector<VirialPart> virial_parts;
  std::vector<TermGroup> groups;  // those without a density factor first
  std::size_t polynomial_group_count = 0;
  std::vector<int> group_end;          // tau_terms of group g: [group_end[g-1], group_end[g])
  std::vector<DensityFactor> factors;  // the exp(-delta^c) ones first
  std::size_t power_factor_count = 0;
  int max_integer_power = 0;
  bool needs_twentieths = false;
  int max_density_power = 0;
  int max_eta_steps = 0;
  int max_beta_steps = 0;
  // Ideal part: alpha0 = ln(rho/rho0) + constant + inverse_T/T + log_T ln T + hyperbolic.
  double ideal_constant = 0;
  double ideal_inverse_T = 0;
  double ideal_log_T = 0;
  std::vector<HyperbolicTerm> hyperbolic;
  IdealTable ideal_table;
};

MixtureModel build_model(const std::array<double, kComponentCount>& mole_fractions);

}  // namespace gascomp::thermo
