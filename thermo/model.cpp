/*
 * Turns a composition into the flat term lists the evaluation runs over. build_model mixes the
 * reducing density and temperature, then passes the pure-fluid and departure terms through a
 * Builder, which merges terms of equal exponents and numbers factors and groups in order of first
 * use. order_factors and order_groups renumber them so that like kinds lie together, and the tau
 * terms are sorted to follow their groups. The cumulative ends and virial parts depend on the
 * final group numbers, so they are taken only after that. The ideal-gas coefficients come last,
 * followed by their table.
 */
#include "thermo/model.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <tuple>

#include "thermo/gerg2008_tables.h"
#include "thermo/ideal.h"
#include "thermo/reference_state.h"

namespace gascomp::thermo {
namespace {

using tables::kComponents;

// Each map sends a key to an index in model.factors, model.groups or model.tau_terms, so equal
// keys share one entry. The indices hold only until order_factors and order_groups renumber; a
// term added after that would mix old and new numbers. Keys compare doubles exactly, so exponents
// differing in the last bit stay apart.
struct Builder {
  MixtureModel& model;
  std::map<std::tuple<int, int>, int> group_of;  // (d, factor)
  std::map<std::tuple<int, double, double, double, double>, int> factor_of;
  std::map<std::tuple<int, double>, std::size_t> term_of;  // (group, t)

  int factor(DensityFactor f) {
    f.eta_steps = f.beta_steps = -1;
    if (f.kind == FactorKind::gaussian && f.epsilon == kGaussianCentre &&
        f.gamma == kGaussianCentre) {
      // Both steps are powers of two, so these divisions are exact and comparing with floor is a
      // sound test for whole multiples. For example eta = 1 gives 8 steps and beta = 1 gives 4.
      // The upper bound keeps the counts inside the power arrays of factor_values; a Gaussian that
      // fails the test keeps -1 and gets its own exp.
      const double eta_steps = f.eta / kEtaStep;
      const double beta_steps = f.beta / kBetaStep;
      if (eta_steps == std::floor(eta_steps) && beta_steps == std::floor(beta_steps) &&
          eta_steps <= kMaxGaussianSteps && beta_steps <= kMaxGaussianSteps && eta_steps >= 0 &&
          beta_steps >= 0) {
        f.eta_steps = static_cast<int>(eta_steps);
        f.beta_steps = static_cast<int>(beta_steps);
        model.max_eta_steps = std::max(model.max_eta_steps, f.eta_steps);
        model.max_beta_steps = std::max(model.max_beta_steps, f.beta_steps);
      }
    }
    // Gaussians use -1 in place of c, so they cannot collide with an exp(-delta^c) entry, whose
    // other four fields are zero.
    const auto key = std::make_tuple(f.kind == FactorKind::gaussian ? -1 : f.c, f.eta, f.epsilon,
                                     f.beta, f.gamma);
    const auto [at, inserted] = factor_of.emplace(key, static_cast<int>(model.factors.size()));
    if (inserted) model.factors.push_back(f);
    return at->second;
  }

  int group(int d, int factor_index) {
    const auto [at, inserted] =
        group_of.emplace(std::make_tuple(d, factor_index), static_cast<int>(model.groups.size()));
    if (inserted) {
      // The factor near delta = 0: e0 (1 + slope delta + ...), and h = delta e'/e.
      double at_zero = 1;
      double slope = 0;
      if (factor_index >= 0) {
        const DensityFactor& f = model.factors[static_cast<std::size_t>(factor_index)];
        if (f.kind == FactorKind::gaussian) {
          // The exponent at delta = 0 is -eta epsilon^2 + beta gamma, and its derivative there is
          // 2 eta epsilon - beta. For exp(-delta^c) the value is 1, and the slope is -1 for c = 1
          // but 0 for higher c, which starts at delta^2 or above.
          at_zero = std::exp(-f.eta * f.epsilon * f.epsilon + f.beta * f.gamma);
          slope = 2 * f.eta * f.epsilon - f.beta;
        } else if (f.c == 1) {
          slope = -1;
        }
      }
      // delta^d e (d + h): d = 1 gives e0 (delta + 2 slope delta^2), d = 2 gives 2 e0 delta^2.
      const double first = d == 1 ? at_zero : 0;
      // With exp(-delta) and d = 1, delta (1 - delta) (1 - delta) starts as delta - 2 delta^2, so
      // first = 1 and second = -2. Groups with d above 2 contribute to neither order.
      const double second = d == 1 ? 2 * slope * at_zero : d == 2 ? 2 * at_zero : 0;
      // The slot and the two polynomial constants are placeholders here; order_factors and
      // order_groups set them.
      model.groups.push_back(
          {d, factor_index, static_cast<double>(d), factor_index, 0, 0, at_zero, first, second});
    }
    if (d > model.max_density_power) model.max_density_power = d;
    return at->second;
  }

  // A repeated (group, t) only adds its coefficient. Two components with x = 0.6 and 0.4 that
  // share d, c and t, with n = 1 and 2, end as one term with n = 0.6 + 0.8 = 1.4.
  void add(int group_index, double t, double n) {
    const auto [at, inserted] = term_of.emplace(std::make_tuple(group_index, t), 0);
    if (!inserted) {
      model.tau_terms[at->second].n += n;
      return;
    }
    at->second = model.tau_terms.size();
    // floor rather than truncation keeps the fraction in [0, 1) for negative t as well: t = -0.5
    // becomes tau^-1 tau^(4/8).
    const double whole = std::floor(t);
    const double part = t - whole;
    int fraction = static_cast<int>(std::lround(part * 8));
    // t = 1.125 passes as eighth 1. For t = 0.35, 2.8 rounds to 3, but 3/8 misses by 0.025, so it
    // becomes twentieth 7 and index 15.
    if (std::fabs(fraction / 8.0 - part) > 1e-12) {
      fraction = 8 + static_cast<int>(std::lround(part * 20));
      model.needs_twentieths = true;
    }
    const int power = static_cast<int>(whole);
    if (power > model.max_integer_power) model.max_integer_power = power;
    // The stored power is shifted by one because the table in prepare_tau starts at tau^-1. nt and
    // ntt stay zero until merging is over, since n may still grow.
    model.tau_terms.push_back({n, 0, 0, power + 1, fraction, group_index, t});
  }
};

// The exp(-delta^c) factors first (their exponentials are computed in a
// loop of their own), the coefficients of h, q1, q2, and each group's slot.
void order_factors(MixtureModel& model) {
  // old_of lists the old indices in their new order, and new_of is its inverse, used to redirect
  // the groups.
  std::vector<int> old_of;
  for (int pass = 0; pass < 2; ++pass) {
    const FactorKind kind = pass == 0 ? FactorKind::power_exponential : FactorKind::gaussian;
    for (std::size_t f = 0; f < model.factors.size(); ++f) {
      if (model.factors[f].kind == kind) old_of.push_back(static_cast<int>(f));
    }
    if (pass == 0) model.power_factor_count = old_of.size();
  }
  std::vector<DensityFactor> ordered;
  std::vector<int> new_of(model.factors.size());
  for (const int f : old_of) {
    new_of[static_cast<std::size_t>(f)] = static_cast<int>(ordered.size());
    DensityFactor factor = model.factors[static_cast<std::size_t>(f)];
    if (factor.kind == FactorKind::power_exponential) {
      const double c = factor.c;
      // Applying delta d/d(delta) to delta^c multiplies it by c, hence -c, -c^2, -c^3. In the
      // Gaussian branch the delta^2 part doubles each time while the linear part stays the same,
      // so one linear coefficient serves h, q1 and q2.
      factor.h_coefficient = -c;
      factor.q1_coefficient = -c * c;
      factor.q2_coefficient = -c * c * c;
      factor.linear = 0;
    } else {
      factor.h_coefficient = -2 * factor.eta;
      factor.q1_coefficient = -4 * factor.eta;
      factor.q2_coefficient = -8 * factor.eta;
      factor.linear = 2 * factor.eta * factor.epsilon - factor.beta;
    }
    ordered.push_back(factor);
  }
  model.factors = std::move(ordered);
  for (TermGroup& group : model.groups) {
    if (group.factor >= 0) group.factor = new_of[static_cast<std::size_t>(group.factor)];
    // A group without a factor points one past the last factor, where factor_values stores e = 1
    // and h = 0, so the slot is a valid index for every group.
    group.slot = group.factor >= 0 ? group.factor : static_cast<int>(model.factors.size());
  }
}

// The groups without a density factor first, with their constant
// delta^2 f''/f and delta^3 f'''/f; the terms follow their groups.
void order_groups(MixtureModel& model) {
  std::vector<int> old_of;
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t g = 0; g < model.groups.size(); ++g) {
      if ((model.groups[g].factor < 0) == (pass == 0)) old_of.push_back(static_cast<int>(g));
    }
    if (pass == 0) model.polynomial_group_count = old_of.size();
  }
  std::vector<TermGroup> ordered;
  std::vector<int> new_of(model.groups.size());
  for (const int g : old_of) {
    new_of[static_cast<std::size_t>(g)] = static_cast<int>(ordered.size());
    TermGroup group = model.groups[static_cast<std::size_t>(g)];
    const double q = group.order;
    group.polynomial_s = q * (q - 1);
    // This is q (q - 1) (q - 2): d = 3 gives s = 6 and r = 18 - 12 = 6. Groups with a factor get
    // these values too, but add_group does not read them.
    group.polynomial_r = q * group.polynomial_s - 2 * group.polynomial_s;
    ordered.push_back(group);
  }
  model.groups = std::move(ordered);
  for (TauTerm& term : model.tau_terms)
    term.group = new_of[static_cast<std::size_t>(term.group)];
}

}  // namespace

MixtureModel build_model(const std::array<double, kComponentCount>& x) {
  MixtureModel model;
  Builder builder{model, {}, {}, {}};

  // Reducing functions (Kunz and Wagner eqs. 7.9, 7.10).
  double inverse_density = 0;
  double temperature = 0;
  for (std::size_t i = 0; i < kComponentCount; ++i) {
    if (x[i] == 0) continue;
    // For a pure component the pair sum below adds nothing, so the reducing density and
    // temperature equal the critical ones.
    inverse_density += x[i] * x[i] / kComponents[i].critical_density;
    temperature += x[i] * x[i] * kComponents[i].critical_temperature;
    model.molar_mass_g_per_mol += x[i] * kComponents[i].molar_mass;
  }
  for (const tables::PairData& pair : tables::kPairs) {
    const double xi = x[static_cast<std::size_t>(pair.i)];
    const double xj = x[static_cast<std::size_t>(pair.j)];
    // With both fractions zero the quotient below would be 0/0 and turn the sums into NaN. The
    // order of i and j matters as well, because beta^2 multiplies only xi in the denominator.
    if (xi == 0 || xj == 0) continue;
    const tables::ComponentData& ci = kComponents[static_cast<std::size_t>(pair.i)];
    const tables::ComponentData& cj = kComponents[static_cast<std::size_t>(pair.j)];
    const double cube_roots =
        1 / std::cbrt(ci.critical_density) + 1 / std::cbrt(cj.critical_density);
    inverse_density += 2 * xi * xj * pair.beta_v * pair.gamma_v * (xi + xj) /
                       (pair.beta_v * pair.beta_v * xi + xj) * cube_roots * cube_roots *
                       cube_roots / 8;
    temperature += 2 * xi * xj * pair.beta_t * pair.gamma_t * (xi + xj) /
                   (pair.beta_t * pair.beta_t * xi + xj) *
                   std::sqrt(ci.critical_temperature * cj.critical_temperature);
  }
  model.reducing_density_mol_dm3 = 1 / inverse_density;
  model.reducing_temperature_K = temperature;

  // Pure-fluid terms, weighted by x_i (eq. 7.8).
  for (std::size_t i = 0; i < kComponentCount; ++i) {
    if (x[i] == 0) continue;
    const tables::ComponentData& c = kComponents[i];
    for (int k = 0; k < c.term_count; ++k) {
      const tables::PureTerm& term = tables::kPureTerms[static_cast<std::size_t>(c.first_term + k)];
      const int factor = term.c == 0 ? -1
                                     : builder.factor({FactorKind::power_exponential, term.c, 0, 0,
                                                       0, 0, -1, -1, 0, 0, 0, 0});
      builder.add(builder.group(term.d, factor), term.t, x[i] * term.n);
    }
  }
  // Departure functions of the pairs present, weighted by x_i x_j F_ij (eq. 7.8).
  for (const tables::PairData& pair : tables::kPairs) {
    const double xi = x[static_cast<std::size_t>(pair.i)];
    const double xj = x[static_cast<std::size_t>(pair.j)];
    if (pair.departure == 0 || pair.F == 0 || xi == 0 || xj == 0) continue;
    for (const tables::DepartureFunction& f : tables::kDepartureFunctions) {
      if (f.number != pair.departure) continue;
      for (int k = 0; k < f.term_count; ++k) {
        const tables::DepartureTerm& term =
            tables::kDepartureTerms[static_cast<std::size_t>(f.first_term + k)];
        // The first polynomial_terms entries of a departure function carry no exponential; the
        // rest are Gaussians.
        const int factor = k < f.polynomial_terms
                               ? -1
                               : builder.factor({FactorKind::gaussian, 0, term.eta, term.epsilon,
                                                 term.beta, term.gamma, -1, -1, 0, 0, 0, 0});
        builder.add(builder.group(term.d, factor), term.t, xi * xj * pair.F * term.n);
      }
    }
  }
  // Factors go first, so that the groups already hold their new factor indices when they are
  // moved. No term may be added through the builder from here on.
  order_factors(model);
  order_groups(model);
  // Terms of a group next to each other: the tau sums accumulate in turn.
  std::stable_sort(model.tau_terms.begin(), model.tau_terms.end(),
                   [](const TauTerm& a, const TauTerm& b) { return a.group < b.group; });
  model.group_end.assign(model.groups.size(), 0);
  for (TauTerm& term : model.tau_terms) {
    // tau times the tau-derivative of n tau^t is n t tau^t, and the second derivative times tau^2
    // gives n t (t - 1) tau^t.
    term.nt = term.n * term.t;
    term.ntt = term.nt * (term.t - 1);
    ++model.group_end[static_cast<std::size_t>(term.group)];
  }
  // Counts become ends: groups with 3, 2 and 4 terms give 3, 5, 9.
  for (std::size_t g = 1; g < model.group_end.size(); ++g) {
    model.group_end[g] += model.group_end[g - 1];
  }
  for (std::size_t g = 0; g < model.groups.size(); ++g) {
    const TermGroup& group = model.groups[g];
    if (group.first_order != 0 || group.second_order != 0) {
      model.virial_parts.push_back({static_cast<int>(g), group.first_order, group.second_order});
    }
  }
  // The evaluation indexes fixed-size arrays without checking, so this is where their limits are
  // enforced, in builds without assertions too.
  if (model.groups.size() > kMaxGroups || model.factors.size() > kMaxFactors ||
      model.max_integer_power >= kMaxIntegerPower || model.max_density_power > kMaxDensityPower) {
    std::abort();  // the tables changed beyond the fixed capacities
  }

  // Ideal part (reference state h = s = 0 at T0, p0): constants, 1/T and ln T
  // coefficients, hyperbolic terms.
  const double r = tables::kGasConstantIdeal / tables::kGasConstant;
  for (std::size_t i = 0; i < kComponentCount; ++i) {
    // Besides saving work, this avoids 0 * log(0), which is NaN.
    if (x[i] == 0) continue;
    const tables::ComponentData& c = kComponents[i];
    model.ideal_constant += x[i] * (std::log(x[i]) + r * c.ideal_n[0]);
    // A term b/T adds b/T both to alpha0 and to tau alpha0_tau, so it cancels in the entropy. The
    // second part shifts tau alpha0_tau by r - 1 at T0.
    model.ideal_inverse_T += x[i] * (r * c.ideal_n[1] + (r - 1) * kReferenceTemperature_K);
    model.ideal_log_T -= x[i] * r * (c.ideal_n[2] - 1);
    for (std::size_t k = 0; k < 4; ++k) {
      if (c.ideal_theta[k] == 0 || c.ideal_n[3 + k] == 0) continue;
      const double n = x[i] * r * c.ideal_n[3 + k];
      model.hyperbolic.push_back({n, c.ideal_theta[k], k % 2 == 0});
      // ln sinh y = y + ln(1 - exp(-2y)) - ln 2, and cosh has a plus sign inside the logarithm.
      // The cosh term enters with -n, so its constant has the opposite sign.
      model.ideal_constant += (k % 2 == 0 ? -n : n) * std::log(2.0);  // of ln(sinh), ln(cosh)
    }
  }
  build_ideal_table(model);
  return model;
}

}  // namespace gascomp::thermo
