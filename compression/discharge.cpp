/*
 * Goes between a stage's efficiency and its discharge state in both directions, starting from the
 * suction state s1 and the isentropic discharge s2s. The isentropic case needs one enthalpy flash.
 * The polytropic cases either integrate the reference path or search for a root, first widening an
 * interval until the residual changes sign and then handing it to bracketed_root. Failures travel
 * back as a status and message rather than exceptions, and the count of evaluated states is
 * carried along on success and refusal alike.
 */
#include "compression/discharge.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "compression/bracketed_root.h"
#include "compression/gas_states.h"
#include "compression/polytropic_methods.h"
#include "compression/reference_path.h"

namespace gascomp::compression {
namespace {

constexpr double kHighestK = 700;  // the top of the equation of state's range
// Bounds only the calls made inside bracketed_root; the evaluations spent on finding the bracket
// come on top.
constexpr int kMaxRootEvaluations = 80;

std::string efficiency_text(double eta) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.6g", eta);
  return buffer;
}

// The state at (T, p2) and the efficiency by the method there; the last
// state evaluated is kept so that the root's own state is not recomputed.
struct DischargeProbe {
  // The probe holds references to the mixture and both states, so it must not outlive the call
  // that made it.
  const thermo::Mixture& mixture;
  Method method;
  const thermo::State& s1;
  const thermo::State& s2s;
  double eta;
  int states = 0;
  GasState last;
  std::string failure;
  Status failure_status = Status::ok;

  std::optional<double> operator()(double T) {
    // The previous density serves as the guess for the next state, as successive temperatures lie
    // close together. The test on states tells a filled `last` from the default one, for which 0
    // is passed.
    const double guess = last.ok() && last.states > 0 ? last.state.density_mol_per_m3 : 0;
    GasState at = state_at(mixture, T, s2s.pressure_Pa, "the discharge state", guess);
    ++states;
    if (!at.ok()) {
      failure_status = at.status;
      failure = at.message;
      return std::nullopt;
    }
    const PolytropicValues v = polytropic_from_states(mixture, method, s1, s2s, at.state);
    states += v.states;
    if (!v.ok()) {
      failure_status = v.status;
      failure = v.message;
      return std::nullopt;
    }
    // Stored only after both the state and the method succeeded, so a failed call leaves the
    // earlier good state in place. The residual is positive while T is too low, since the
    // efficiency falls as T rises.
    last = std::move(at);
    return v.efficiency - eta;
  }
};

DischargeResult refuse(Status status, std::string message, int states) {
  DischargeResult out;
  out.status = status;
  out.message = std::move(message);
  out.states = states;
  return out;
}

DischargeResult root_discharge(const thermo::Mixture& mixture, Method method,
                               const thermo::State& s1, const thermo::State& s2s, double eta) {
  DischargeProbe probe{mixture, method, s1, s2s, eta, 0, {}, {}, Status::ok};
  const double T2s = s2s.temperature_K;
  // With eta at 1 or above, f_lo below would be zero or negative and no sign change could be found
  // above T2s, so the isentropic state itself is the answer and its enthalpy rise the head.
  if (eta >= 1) {
    DischargeResult out;
    out.discharge = s2s;
    out.polytropic_head_J_per_kg = s2s.enthalpy_J_per_kg - s1.enthalpy_J_per_kg;
    return out;
  }
  // At T2s every method gives eta_p = 1; above it eta_p falls. The ideal-gas
  // estimate ln(T2/T1) = ln(T2s/T1) / eta_p starts the search.
  double lo = T2s, f_lo = 1 - eta;
  // For example, T1 = 300 K, T2s = 400 K and eta = 0.8 give 300 * (4/3)^1.25, about 429.8 K. f_lo
  // needs no evaluation because the efficiency at T2s is taken as 1.
  double hi = std::fmin(s1.temperature_K * std::pow(T2s / s1.temperature_K, 1 / eta), kHighestK);
  std::optional<double> f_hi;
  for (;;) {
    f_hi = probe(hi);
    if (!f_hi) return refuse(probe.failure_status, probe.failure, probe.states);
    if (*f_hi <= 0) break;
    if (hi >= kHighestK) {
      return refuse(Status::no_solution,
                    "no discharge temperature below 700 K gives the polytropic efficiency " +
                        efficiency_text(eta),
                    probe.states);
    }
    // The residual is still positive at hi, so hi becomes the lower end and its distance from T2s
    // doubles: with T2s = 400 K, 430 K is followed by 460 K and 520 K, up to the cap.
    lo = hi;
    f_lo = *f_hi;
    hi = std::fmin(hi + (hi - T2s), kHighestK);
  }
  // The probe is passed as an lvalue and so used by reference; its `last` and failure fields are
  // therefore current after the search. The tolerance is relative to hi, about 4.3e-9 K at 430 K.
  const RootResult root =
      bracketed_root(probe, lo, f_lo, hi, *f_hi, 1e-11 * hi, kMaxRootEvaluations);
  if (root.failed) return refuse(probe.failure_status, probe.failure, probe.states);
  if (!root.converged) {
    return refuse(Status::not_converged,
                  "the discharge temperature for the polytropic efficiency " +
                      efficiency_text(eta) + " did not converge",
                  probe.states);
  }
  // bracketed_root returns the end with the smaller residual, which need not be the point it
  // evaluated last, so the state is computed again when the temperatures differ.
  if (root.x != probe.last.state.temperature_K) probe(root.x);
  if (!probe.last.ok()) return refuse(probe.failure_status, probe.failure, probe.states);
  // The probe keeps only the efficiency residual, so the method runs once more here to obtain the
  // head.
  const PolytropicValues v = polytropic_from_states(mixture, method, s1, s2s, probe.last.state);
  DischargeResult out;
  out.discharge = probe.last.state;
  out.polytropic_head_J_per_kg = v.head_J_per_kg;
  out.states = probe.states + v.states;
  return out;
}

}  // namespace

DischargeResult discharge_for_isentropic_efficiency(const thermo::Mixture& mixture,
                                                    const thermo::State& s1,
                                                    const thermo::State& s2s, double eta) {
  // Worked in molar units because state_at_enthalpy takes J/mol: h1 = 10000, h2s = 13000 and eta =
  // 0.75 give h2 = 14000. The polytropic head stays 0 on this route.
  const double h2 = s1.enthalpy_J_per_mol + (s2s.enthalpy_J_per_mol - s1.enthalpy_J_per_mol) / eta;
  GasState s2 = state_at_enthalpy(mixture, s2s.pressure_Pa, h2, "the discharge state");
  if (!s2.ok()) return refuse(s2.status, s2.message, s2.states);
  DischargeResult out;
  out.discharge = s2.state;
  out.states = s2.states;
  return out;
}

DischargeResult discharge_for_polytropic_efficiency(const thermo::Mixture& mixture, Method method,
                                                    const thermo::State& s1,
                                                    const thermo::State& s2s, double eta) {
  // The reference path needs only the pressure of s2s, while the root search also uses its
  // temperature as the lower end of the bracket.
  if (method != Method::reference) return root_discharge(mixture, method, s1, s2s, eta);
  PathResult path = reference_path(mixture, s1, s2s.pressure_Pa, eta);
  if (!path.ok()) return refuse(path.status, path.message, path.states);
  DischargeResult out;
  out.discharge = path.discharge;
  out.polytropic_head_J_per_kg = path.head_J_per_kg;
  out.states = path.states;
  return out;
}

EfficiencyResult polytropic_efficiency_of_discharge(const thermo::Mixture& mixture, Method method,
                                                    const thermo::State& s1,
                                                    const thermo::State& s2s,
                                                    const thermo::State& s2) {
  EfficiencyResult out;
  if (method != Method::reference) {
    const PolytropicValues v = polytropic_from_states(mixture, method, s1, s2s, s2);
    out.efficiency = v.efficiency;
    out.head_J_per_kg = v.head_J_per_kg;
    out.status = v.status;
    out.message = v.message;
    out.states = v.states;
    return out;
  }
  const double T2 = s2.temperature_K;
  const double dh = s2.enthalpy_J_per_kg - s1.enthalpy_J_per_kg;
  // A discharge no hotter than the isentropic one would need an efficiency of 1 or more, beyond
  // the search's upper end, so it is reported as 1 with the whole enthalpy rise as head.
  if (T2 <= s2s.temperature_K) {
    out.efficiency = 1;
    out.head_J_per_kg = dh;
    return out;
  }
  // The path's discharge temperature falls as eta_p rises: T(eta) - T2.
  std::string failure;
  Status failure_status = Status::ok;
  // A positive value means the path ended too hot, so eta is too low. Each call integrates a whole
  // path, and its states are counted even when it is refused.
  auto miss = [&](double eta) -> std::optional<double> {
    const PathResult path = reference_path(mixture, s1, s2.pressure_Pa, eta);
    out.states += path.states;
    if (!path.ok()) {
      failure_status = path.status;
      failure = path.message;
      return std::nullopt;
    }
    return path.discharge.temperature_K - T2;
  };
  // Start from Schultz's value, which lies within about 1e-2 of the root.
  const double start = schultz(s1, s2s, s2).efficiency;
  double a = std::fmin(std::fmax(start, 1e-3), 1.0);
  std::optional<double> fa = miss(a);
  if (!fa) {
    out.status = failure_status;
    out.message = failure;
    return out;
  }
  // Step away from `a` towards the root, doubling, until the sign changes;
  // a path refused on the hot side (small eta) halves the step instead.
  double step = 2e-3;
  double b = a;
  std::optional<double> fb = fa;
  // From 0.800 with a path that ends too hot, the tries are 0.802, 0.806 and 0.814, each step
  // measured from the latest `a`. An exact hit at the start skips the loop, and bracketed_root
  // then returns `a` at once.
  for (int tries = 0; tries < 60 && (*fb > 0) == (*fa > 0) && *fb != 0; ++tries) {
    const double towards = *fa > 0 ? 1 : -1;  // too hot: raise eta
    double next = std::fmin(std::fmax(a + towards * step, 1e-3), 1.0);
    std::optional<double> f_next = miss(next);
    if (!f_next) {
      step /= 2;
      continue;
    }
    if ((*f_next > 0) == (*fa > 0) && *f_next != 0) {
      a = next;
      fa = f_next;
      // The exact comparisons hold because the clamp assigns these very constants; at either end
      // there is nowhere further to step.
      if (next == 1.0 || next == 1e-3) break;
      step *= 2;
    } else {
      b = next;
      fb = f_next;
    }
  }
  // Reached without a sign change when the search hit an end of [1e-3, 1] or used up its tries,
  // for instance on refused paths.
  if ((*fb > 0) == (*fa > 0) && *fb != 0) {
    out.status = Status::no_solution;
    out.message =
        "no polytropic efficiency of the reference path ends at the discharge temperature";
    return out;
  }
  const RootResult root = bracketed_root(miss, a, *fa, b, *fb, 1e-12, kMaxRootEvaluations);
  if (root.failed || !root.converged) {
    out.status = root.failed ? failure_status : Status::not_converged;
    out.message = root.failed ? failure
                              : "the reference path's efficiency for the discharge temperature "
                                "did not converge";
    return out;
  }
  out.efficiency = root.x;
  // The head is the efficiency's share of the actual enthalpy rise: 0.8 of 100000 J/kg is 80000
  // J/kg.
  out.head_J_per_kg = root.x * dh;
  return out;
}

}  // namespace gascomp::compression
