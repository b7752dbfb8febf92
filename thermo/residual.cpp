/*
 * Evaluates the residual Helmholtz energy and its derivatives in two stages. prepare_tau does the
 * temperature work once, leaving three sums per group in TauSums; evaluate_terms then multiplies
 * them by each group's density function, so a density search at fixed temperature repeats only the
 * second stage. Sums and model must belong together, because the sums are indexed by the model's
 * group numbers. The order set up by build_model is relied on throughout: groups without a factor
 * first, exp(-delta^c) factors before Gaussians.
 */
#include "thermo/residual.h"

#include <cmath>

namespace gascomp::thermo {
namespace {

// power[k] = base^k for k = 0..last, each from two lower ones: the
// chain of dependent multiplications is log2(last) long, not last.
template <std::size_t N>
void fill_powers(double base, int last, std::array<double, N>& power, std::size_t offset = 0) {
  // power[7] is power[3] * power[4], both filled earlier. Entries above last are left unset, so
  // last must cover every index read later.
  power[offset] = 1;
  if (last >= 1) power[offset + 1] = base;
  for (int k = 2; k <= last; ++k) {
    power[offset + static_cast<std::size_t>(k)] =
        power[offset + static_cast<std::size_t>(k / 2)] *
        power[offset + static_cast<std::size_t>(k - k / 2)];
  }
}

}  // namespace

// tau must be positive, because of the reciprocal, the roots and the logarithm.
void prepare_tau(const MixtureModel& model, double tau, TauSums& sums) {
  sums.tau = tau;
  // Integer powers tau^-1 .. tau^max; fractional ones from tau^(1/8) (three
  // square roots) and tau^(1/20) (an exp and a log: half the time of pow).
  std::array<double, kMaxIntegerPower + 2> whole;
  // Index 0 holds tau^-1 and the offset of 1 puts tau^k at k + 1, matching TauTerm::whole.
  whole[0] = 1 / tau;
  fill_powers(tau, model.max_integer_power, whole, 1);
  // Entries 0..7 are eighths and 8..27 twentieths, so tau^0.35 is at 15. The upper range stays
  // unset unless the model needs it.
  std::array<double, 28> part;
  fill_powers(std::sqrt(std::sqrt(std::sqrt(tau))), 7, part);
  if (model.needs_twentieths) fill_powers(std::exp(0.05 * std::log(tau)), 19, part, 8);
  // The terms come sorted by group: each group's sums accumulate in registers.
  const TauTerm* term = model.tau_terms.data();
  const std::size_t groups = model.groups.size();
  std::size_t k = 0;
  for (std::size_t g = 0; g < groups; ++g) {
    double a = 0;
    double b = 0;
    double c = 0;
    // k is not reset between groups: group_end is cumulative, so each group resumes where the
    // previous one stopped.
    for (const auto end = static_cast<std::size_t>(model.group_end[g]); k < end; ++k) {
      const double v = whole[static_cast<std::size_t>(term[k].whole)] *
                       part[static_cast<std::size_t>(term[k].fraction)];
      a += term[k].n * v;
      b += term[k].nt * v;
      c += term[k].ntt * v;
    }
    sums.a[g] = a;
    sums.b[g] = b;
    sums.c[g] = c;
  }
  double virial_b = 0;
  double virial_c = 0;
  // Only the a sums enter, since the expansion is in delta at fixed tau.
  for (const VirialPart& part : model.virial_parts) {
    virial_b += sums.a[static_cast<std::size_t>(part.group)] * part.first_order;
    virial_c += sums.a[static_cast<std::size_t>(part.group)] * part.second_order;
  }
  sums.virial_b = virial_b;
  sums.virial_c = virial_c;
}

namespace {

// The density factors e(delta) with h = delta e'/e and its delta-derivatives
// q1 = delta h', q2 = delta (delta h')'; slot factors.size() is a factor of one.
struct FactorValues {
  std::array<double, kMaxFactors + 1> e;
  std::array<double, kMaxFactors + 1> h;
  std::array<double, kMaxFactors + 1> q1;
  std::array<double, kMaxFactors + 1> q2;
};

void factor_values(const MixtureModel& model, double delta,
                   const std::array<double, kMaxDensityPower + 1>& power, FactorValues& v) {
  const DensityFactor* factor = model.factors.data();
  const std::size_t exponentials = model.power_factor_count;
  const std::size_t count = model.factors.size();
  // No exponential is taken in this loop; h, q1 and q2 are multiples of the same delta^c.
  for (std::size_t f = 0; f < exponentials; ++f) {
    const double dc = power[static_cast<std::size_t>(factor[f].c)];
    v.h[f] = factor[f].h_coefficient * dc;
    v.q1[f] = factor[f].q1_coefficient * dc;
    v.q2[f] = factor[f].q2_coefficient * dc;
  }
  for (std::size_t f = 0; f < exponentials; ++f) {
    v.e[f] = std::exp(-power[static_cast<std::size_t>(factor[f].c)]);
  }
  // Without Gaussians the two shared exponentials are skipped.
  if (exponentials < count) {
    // exp(-eta x^2 - beta x), x = delta - 1/2, as powers of exp(-x^2/8) and exp(-x/4).
    std::array<double, kMaxGaussianSteps + 1> eta_power;
    std::array<double, kMaxGaussianSteps + 1> beta_power;
    const double x = delta - kGaussianCentre;
    // eta = 1 is 8 steps, and exp(-x^2/8)^8 = exp(-x^2); beta = 1 is 4 steps of exp(-x/4). All
    // such Gaussians together cost two exp calls.
    fill_powers(std::exp(-kEtaStep * x * x), model.max_eta_steps, eta_power);
    fill_powers(std::exp(-kBetaStep * x), model.max_beta_steps, beta_power);
    for (std::size_t f = exponentials; f < count; ++f) {
      const DensityFactor& g = factor[f];
      v.e[f] = g.eta_steps >= 0 ? eta_power[static_cast<std::size_t>(g.eta_steps)] *
                                      beta_power[static_cast<std::size_t>(g.beta_steps)]
                                : std::exp(-g.eta * (delta - g.epsilon) * (delta - g.epsilon) -
                                           g.beta * (delta - g.gamma));
      const double linear = g.linear * delta;
      v.h[f] = g.h_coefficient * delta * delta + linear;
      v.q1[f] = g.q1_coefficient * delta * delta + linear;
      v.q2[f] = g.q2_coefficient * delta * delta + linear;
    }
  }
  // The arrays have kMaxFactors + 1 entries, so this slot fits even when the factor list is full.
  v.e[count] = 1;
  v.h[count] = v.q1[count] = v.q2[count] = 0;
}

// Group g's f = delta^d e(delta): delta f'/f = q, delta^2 f''/f = s,
// delta^3 f'''/f = r with q = d + h (the derivatives of eq. 7.8's terms).
template <bool kAll>
inline void add_group(const TermGroup& group, const FactorValues& v,
                      const std::array<double, kMaxDensityPower + 1>& power, const TauSums& sums,
                      std::size_t g, ResidualDerivatives& out) {
  // s comes from q (q - 1) plus delta q'. Differentiating s f once more gives r = q s + delta s' -
  // 2 s, where delta s' = (2 q - 1) q1 + q2. With q = 3 and q1 = q2 = 0 this yields s = 6 and r =
  // 6, the constants order_groups stores for d = 3.
  const auto k = static_cast<std::size_t>(group.slot);
  const double f = power[static_cast<std::size_t>(group.d)] * v.e[k];
  const double q = group.order + v.h[k];
  const double q1 = v.q1[k];
  const double s = q * (q - 1) + q1;
  const double r = q * s + (2 * q - 1) * q1 + v.q2[k] - 2 * s;
  const double af = sums.a[g] * f;
  out.d += af * q;
  out.dd += af * s;
  out.ddd += af * r;
  // tau-derivatives are compiled in only for kAll; the density-only variant leaves a, t, tt and dt
  // at their initial values.
  if constexpr (kAll) {
    const double bf = sums.b[g] * f;
    out.a += af;
    out.t += bf;
    out.tt += sums.c[g] * f;
    out.dt += bf * q;
  }
}

// A group without a density factor: q = d, and s, r constants.
template <bool kAll>
inline void add_polynomial_group(const TermGroup& group,
                                 const std::array<double, kMaxDensityPower + 1>& power,
                                 const TauSums& sums, std::size_t g, ResidualDerivatives& out) {
  // Gives what add_group would with e = 1 and h = q1 = q2 = 0, without reading the factor arrays.
  const double f = power[static_cast<std::size_t>(group.d)];
  const double af = sums.a[g] * f;
  out.d += af * group.order;
  out.dd += af * group.polynomial_s;
  out.ddd += af * group.polynomial_r;
  if constexpr (kAll) {
    const double bf = sums.b[g] * f;
    out.a += af;
    out.t += bf;
    out.tt += sums.c[g] * f;
    out.dt += bf * group.order;
  }
}

template <bool kAll>
ResidualDerivatives evaluate_terms(const MixtureModel& model, const TauSums& sums, double delta) {
  std::array<double, kMaxDensityPower + 1> power;
  fill_powers(delta, model.max_density_power, power);
  FactorValues v;
  factor_values(model, delta, power, v);
  // Two interleaved partial sums: half the chain of dependent additions.
  ResidualDerivatives even;
  ResidualDerivatives odd;
  const TermGroup* group = model.groups.data();
  const std::size_t groups = model.groups.size();
  const std::size_t polynomial = model.polynomial_group_count;
  std::size_t g = 0;
  // Written as g + 1 < polynomial because polynomial - 1 would wrap around when there are no such
  // groups.
  for (; g + 1 < polynomial; g += 2) {
    add_polynomial_group<kAll>(group[g], power, sums, g, even);
    add_polynomial_group<kAll>(group[g + 1], power, sums, g + 1, odd);
  }
  // With 5 polynomial groups, the pairs are 0-1 and 2-3, and group 4 is taken here. The next loop
  // must start exactly at the first group with a factor.
  if (g < polynomial) {
    add_polynomial_group<kAll>(group[g], power, sums, g, even);
    ++g;
  }
  for (; g + 1 < groups; g += 2) {
    add_group<kAll>(group[g], v, power, sums, g, even);
    add_group<kAll>(group[g + 1], v, power, sums, g + 1, odd);
  }
  if (g < groups) add_group<kAll>(group[g], v, power, sums, g, even);
  ResidualDerivatives out;
  out.d = even.d + odd.d;
  out.dd = even.dd + odd.dd;
  out.ddd = even.ddd + odd.ddd;
  if constexpr (kAll) {
    out.a = even.a + odd.a;
    out.t = even.t + odd.t;
    out.tt = even.tt + odd.tt;
    out.dt = even.dt + odd.dt;
  }
  return out;
}

}  // namespace

// The sums can be reused for any number of densities at the same tau.
ResidualDerivatives evaluate(const MixtureModel& model, const TauSums& sums, double delta) {
  return evaluate_terms<true>(model, sums, delta);
}

// Enough for pressure and its density derivatives, and cheaper per group than the full record.
ResidualDerivatives evaluate_density_derivatives(const MixtureModel& model, const TauSums& sums,
                                                 double delta) {
  return evaluate_terms<false>(model, sums, delta);
}

// Repeats the temperature work on each call, so it suits a single density per temperature.
ResidualDerivatives evaluate(const MixtureModel& model, double tau, double delta) {
  TauSums sums;
  prepare_tau(model, tau, sums);
  return evaluate(model, sums, delta);
}

// At low density Z = 1 + virial_b delta + virial_c delta^2 + ..., so dividing by rho_r and rho_r^2
// gives the second and third virial coefficients. prepare_tau has already formed both sums, hence
// the unused model.
ReducedVirial reduced_virial(const MixtureModel&, const TauSums& sums) {
  return {sums.virial_b, sums.virial_c};
}

}  // namespace gascomp::thermo
