/*
 * Follows a polytropic path through the equation of state from the suction state to p2. One
 * function integrates ln T over ln(p/p1) and then computes the discharge state; the other
 * alternates an isentropic step with an enthalpy correction. Both count the states they ask for,
 * also when they refuse, and return a refusal as a PathResult with its status and message.
 */
#include "compression/reference_path.h"

#include <cmath>
#include <optional>

#include "compression/dormand_prince.h"
#include "compression/gas_states.h"

namespace gascomp::compression {
namespace {

constexpr int kMaxPathStates = 4000;

PathResult refuse(Status status, std::string message, int states) {
  PathResult out;
  out.status = status;
  out.message = std::move(message);
  out.states = states;
  return out;
}

}  // namespace

PathResult reference_path(const thermo::Mixture& mixture, const thermo::State& s1, double p2,
                          double eta, double tolerance) {
  const double p1 = s1.pressure_Pa;
  // Updated by every accepted slope call, so each state starts from the density of the one before.
  double density = s1.density_mol_per_m3;
  // The slope can only return an empty value to the integrator, so the reason for a refusal is
  // kept here for the caller.
  GasState failure;
  int states = 0;
  // (T/v)(dv/dT)_p = T (dp/dT)_rho / (rho (dp/drho)_T); Z R / cp = p / (rho T cp).
  auto slope = [&](double x, double y) -> std::optional<double> {
    const double T = std::exp(y);
    GasState at = state_at(mixture, T, p1 * std::exp(x), "a state on the polytropic path", density);
    ++states;
    if (!at.ok()) {
      failure = std::move(at);
      return std::nullopt;
    }
    const thermo::State& s = at.state;
    density = s.density_mol_per_m3;
    // Equals 1 for an ideal gas, where the slope reduces to R / (cp eta).
    const double expansion =
        T * s.dp_dT_rho_Pa_per_K / (s.density_mol_per_m3 * s.dp_drho_T_Pa_m3_per_mol);
    const double zr_cp = s.pressure_Pa / (s.density_mol_per_m3 * T * s.cp_J_per_mol_K);
    return zr_cp * (1 / eta - 1 + expansion);
  };
  const OdeResult ode = integrate_dormand_prince(slope, 0, std::log(s1.temperature_K),
                                                 std::log(p2 / p1), tolerance, kMaxPathStates);
  if (ode.failed) return refuse(failure.status, failure.message, states);
  if (!ode.ok) {
    return refuse(Status::not_converged, "the polytropic path integration ran out of steps",
                  states);
  }
  // Uses p2 itself, not p1 exp(x), so that the end pressure carries no rounding from the
  // logarithm.
  GasState end = state_at(mixture, std::exp(ode.y), p2, "the discharge state", density);
  ++states;
  if (!end.ok()) return refuse(end.status, end.message, states);
  PathResult out;
  out.discharge = end.state;
  out.head_J_per_kg = eta * (end.state.enthalpy_J_per_kg - s1.enthalpy_J_per_kg);
  out.states = states;
  out.steps = ode.steps;
  return out;
}

PathResult multistep_path(const thermo::Mixture& mixture, const thermo::State& s1, double p2,
                          double eta, int steps) {
  const double p1 = s1.pressure_Pa;
  thermo::State at = s1;
  double head = 0;
  int states = 0;
  for (int i = 1; i <= steps; ++i) {
    const double p = p1 * std::pow(p2 / p1, static_cast<double>(i) / steps);
    // The last step lands on p2 exactly, whatever pow rounds to. From 1 to 4 bar in two steps, the
    // pressures are 2 and 4 bar.
    const double p_next = i == steps ? p2 : p;
    const GasState s = state_at_entropy(mixture, p_next, at.entropy_J_per_mol_K,
                                        "an isentropic step of the multistep path");
    states += s.states;
    if (!s.ok()) return refuse(s.status, s.message, states);
    const double dhs = s.state.enthalpy_J_per_mol - at.enthalpy_J_per_mol;
    head += s.state.enthalpy_J_per_kg - at.enthalpy_J_per_kg;
    // The flash takes molar enthalpy, while the head is summed per unit mass. Dividing by eta adds
    // the loss at the same pressure, which raises the entropy the next step starts from.
    const GasState next = state_at_enthalpy(mixture, p_next, at.enthalpy_J_per_mol + dhs / eta,
                                            "a step of the multistep path");
    states += next.states;
    if (!next.ok()) return refuse(next.status, next.message, states);
    at = next.state;
  }
  PathResult out;
  out.discharge = at;
  out.head_J_per_kg = head;
  out.states = states;
  out.steps = steps;
  return out;
}

}  // namespace gascomp::compression
