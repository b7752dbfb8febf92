/*
 * Calculates a whole compressor stage, either from a given efficiency or from a measured discharge
 * temperature. Both entry points check the input first, then take the ideal gas branch when no
 * mixture is set. With a mixture they compute the suction state and the isentropic discharge
 * state, settle the actual discharge, and pass all three to real_result. Both branches end in
 * add_powers_and_findings, which works from the finished end points. Any refusal returns early
 * with a status, a message and the number of states computed so far.
 */
#include "compression/stage.h"

#include <cmath>
#include <optional>
#include <string>

#include "compression/discharge.h"
#include "compression/findings.h"
#include "compression/gas_states.h"
#include "compression/ideal_gas.h"
#include "compression/polytropic_methods.h"

namespace gascomp::compression {
namespace {

// The finiteness test also turns away NaN and infinity, so callers need no separate check.
bool positive(double x) {
  return std::isfinite(x) && x > 0;
}

StageResult refuse(Status status, std::string message, int states = 0) {
  StageResult out;
  out.status = status;
  out.message = std::move(message);
  out.states = states;
  return out;
}

// Empty when the input can be used; otherwise what is wrong with it.
std::string input_error(const StageInput& in, bool needs_efficiency) {
  if (!positive(in.suction_pressure_Pa)) return "the suction pressure must be positive";
  if (!positive(in.suction_temperature_K)) return "the suction temperature must be positive";
  // A ratio strictly above 1 is needed further on, where ln r and the enthalpy rise are divisors.
  if (!std::isfinite(in.discharge_pressure_Pa) ||
      !(in.discharge_pressure_Pa > in.suction_pressure_Pa)) {
    return "the discharge pressure must be above the suction pressure";
  }
  // Zero flow is accepted: the gas power is then zero and the shaft power is just the fixed loss.
  if (!std::isfinite(in.mass_flow_kg_per_s) || in.mass_flow_kg_per_s < 0) {
    return "the mass flow must be zero or positive";
  }
  // A measured stage passes false here, as its efficiency is a result and the value in the input
  // is not used.
  if (needs_efficiency && !(positive(in.efficiency.value) && in.efficiency.value <= 1)) {
    return "the efficiency must lie in (0, 1]";
  }
  const MechanicalLosses& l = in.losses;
  if (!std::isfinite(l.fraction_of_gas_power) || l.fraction_of_gas_power < 0 ||
      !std::isfinite(l.fixed_W) || l.fixed_W < 0) {
    return "the mechanical losses must be zero or positive";
  }
  if (in.limits.discharge_temperature_K && !positive(*in.limits.discharge_temperature_K)) {
    return "the discharge temperature limit must be positive";
  }
  if (in.limits.driver_power_W && !positive(*in.limits.driver_power_W)) {
    return "the driver rating must be positive";
  }
  // The ideal gas fields are checked only when they will be used. An exponent of exactly 1 would
  // make (k-1)/k zero, and the heads divide by it.
  if (in.gas.mixture == nullptr) {
    const IdealGas& g = in.gas.ideal;
    if (!std::isfinite(g.isentropic_exponent) || !(g.isentropic_exponent > 1)) {
      return "the ideal gas's isentropic exponent must be above 1";
    }
    if (!positive(g.molar_mass_kg_per_mol)) return "the ideal gas's molar mass must be positive";
    if (!positive(g.compressibility)) return "the ideal gas's compressibility must be positive";
  }
  return {};
}

// The suction and discharge points must be filled in before this call. For 2 kg/s, a rise of
// 100000 J/kg, a loss share of 0.02 and 1000 W fixed, the gas power is 200000 W, the losses 5000 W
// and the shaft power 205000 W.
void add_powers_and_findings(const StageInput& in, StageResult& out) {
  out.mass_flow_kg_per_s = in.mass_flow_kg_per_s;
  out.inlet_volume_flow_m3_per_s = in.mass_flow_kg_per_s / out.suction.density_kg_per_m3;
  out.gas_power_W =
      in.mass_flow_kg_per_s * (out.discharge.enthalpy_J_per_kg - out.suction.enthalpy_J_per_kg);
  out.mechanical_losses_W = in.losses.fraction_of_gas_power * out.gas_power_W + in.losses.fixed_W;
  out.shaft_power_W = out.gas_power_W + out.mechanical_losses_W;
  check_discharge_temperature(out.discharge.temperature_K, in.limits.discharge_temperature_K, "",
                              out.findings);
  check_driver_power(out.shaft_power_W, in.limits.driver_power_W, "", out.findings);
}

// Enthalpy and entropy are zero at (p1, T1). Z is part of cp, so the enthalpy difference agrees
// with the rise in IdealStage, and the entropy comes out as zero, within rounding, at the
// isentropic discharge. The values are given by position and must follow the field order of Point.
Point ideal_point(const IdealGas& g, double p, double T, double p1, double T1) {
  const double R = kMolarGasConstant / g.molar_mass_kg_per_mol;
  const double k = g.isentropic_exponent;
  const double cp = g.compressibility * R * k / (k - 1);
  return {p,
          T,
          g.compressibility,
          p / (g.compressibility * R * T),
          k,
          cp * (T - T1),
          cp * std::log(T / T1) - g.compressibility * R * std::log(p / p1)};
}

StageResult ideal_result(const StageInput& in, const IdealStage& v) {
  const IdealGas& g = in.gas.ideal;
  const double p1 = in.suction_pressure_Pa, T1 = in.suction_temperature_K;
  const double p2 = in.discharge_pressure_Pa;
  StageResult out;
  out.suction = ideal_point(g, p1, T1, p1, T1);
  out.discharge = ideal_point(g, p2, v.discharge_temperature_K, p1, T1);
  out.isentropic_discharge = ideal_point(g, p2, v.isentropic_discharge_temperature_K, p1, T1);
  out.isentropic_head_J_per_kg = v.isentropic_head_J_per_kg;
  out.polytropic_head_J_per_kg = v.polytropic_head_J_per_kg;
  out.isentropic_efficiency = v.isentropic_efficiency;
  out.polytropic_efficiency = v.polytropic_efficiency;
  out.polytropic_exponent = v.polytropic_exponent;
  // With constant Z and k, the constant-exponent formula gives the isentropic head exactly, so
  // there is nothing to correct.
  out.schultz_factor = 1;
  add_powers_and_findings(in, out);
  return out;
}

// A state in the extended range is still a result, so its warning becomes a finding and the status
// stays ok. There is no limit to compare with, hence the two NaN values.
void note_range(const GasState& s, std::vector<Finding>& findings) {
  if (s.extended) findings.push_back({"thermo_warning", s.message, NAN, NAN});
}

// The end states known: heads, efficiencies, exponent, factor, powers.
StageResult real_result(const StageInput& in, const GasState& s1, const GasState& s2s,
                        const GasState& s2, double polytropic_head, double polytropic_efficiency,
                        int states) {
  StageResult out;
  out.suction = point_of(s1.state);
  out.discharge = point_of(s2.state);
  out.isentropic_discharge = point_of(s2s.state);
  // The states reproduce their pressures to 1e-10; report the given ones.
  out.suction.pressure_Pa = in.suction_pressure_Pa;
  out.discharge.pressure_Pa = in.discharge_pressure_Pa;
  out.isentropic_discharge.pressure_Pa = in.discharge_pressure_Pa;
  // Evaluated whatever the method, because the exponent and the factor are reported for every real
  // gas stage. The head and efficiency from this call are not used; those come from the caller.
  const SchultzValues schultz_values = schultz(s1.state, s2s.state, s2.state);
  out.isentropic_head_J_per_kg = s2s.state.enthalpy_J_per_kg - s1.state.enthalpy_J_per_kg;
  out.isentropic_efficiency =
      out.isentropic_head_J_per_kg / (s2.state.enthalpy_J_per_kg - s1.state.enthalpy_J_per_kg);
  out.polytropic_head_J_per_kg = polytropic_head;
  out.polytropic_efficiency = polytropic_efficiency;
  out.polytropic_exponent = schultz_values.polytropic_exponent;
  out.schultz_factor = schultz_values.factor;
  out.states = states;
  note_range(s1, out.findings);
  note_range(s2s, out.findings);
  note_range(s2, out.findings);
  add_powers_and_findings(in, out);
  return out;
}

// If the suction state is refused, isentropic_discharge keeps its default ok status, so both
// members have to be tested. The count covers the two calls together, including a refused one.
struct Inlet {
  GasState suction;
  GasState isentropic_discharge;
  int states = 0;
};

// The suction state and the isentropic discharge state; empty message if
// both were found.
Inlet inlet_states(const StageInput& in) {
  Inlet out;
  const thermo::Mixture& m = *in.gas.mixture;
  out.suction = state_at(m, in.suction_temperature_K, in.suction_pressure_Pa, "the suction state");
  out.states = out.suction.states;
  // The second state needs the suction entropy, which exists only if the first was accepted.
  if (!out.suction.ok()) return out;
  out.isentropic_discharge =
      state_at_entropy(m, in.discharge_pressure_Pa, out.suction.state.entropy_J_per_mol_K,
                       "the isentropic discharge state");
  out.states += out.isentropic_discharge.states;
  return out;
}

// The refusal of a stage whose suction or isentropic discharge state the
// equation of state refused; none when both were found.
std::optional<StageResult> refused_inlet(const Inlet& inlet) {
  // Suction comes first, so its refusal is the one reported.
  for (const GasState* state : {&inlet.suction, &inlet.isentropic_discharge}) {
    if (!state->ok()) return refuse(state->status, state->message, inlet.states);
  }
  return std::nullopt;
}

// The result keeps states = 0, because the discharge solver has already counted the work behind
// this state.
GasState as_gas_state(const thermo::State& s, const char* what) {
  // Rebuilt from (T, p) only to learn the range class would cost a state:
  // the range of an accepted state follows from T and p alone.
  GasState out;
  out.state = s;
  thermo::RangeClass range = thermo::RangeClass::normal;
  std::string message;
  thermo::check_range(s.temperature_K, s.pressure_Pa, range, message);
  out.extended = range == thermo::RangeClass::extended;
  // Only an extended state gets a message, with the state's name put in front as note_range passes
  // it on unchanged.
  if (out.extended) out.message = std::string(what) + ": " + message;
  return out;
}

}  // namespace

StageResult run_stage(const StageInput& in) {
  if (std::string error = input_error(in, true); !error.empty()) {
    return refuse(Status::invalid_input, std::move(error));
  }
  const double r = in.discharge_pressure_Pa / in.suction_pressure_Pa;
  if (in.gas.mixture == nullptr) {
    return ideal_result(in, ideal_stage(in.gas.ideal, in.suction_temperature_K, r, in.efficiency));
  }
  const thermo::Mixture& m = *in.gas.mixture;
  Inlet inlet = inlet_states(in);
  if (std::optional<StageResult> refused = refused_inlet(inlet)) return std::move(*refused);
  // These references point into inlet, which must stay alive and unmoved until the result is
  // built.
  const thermo::State& s1 = inlet.suction.state;
  const thermo::State& s2s = inlet.isentropic_discharge.state;
  const double eta = in.efficiency.value;
  // An isentropic efficiency fixes the discharge without a polytropic method, so in.method is
  // ignored and Schultz supplies the polytropic head and efficiency.
  if (in.efficiency.kind == EfficiencyKind::isentropic) {
    const DischargeResult d = discharge_for_isentropic_efficiency(m, s1, s2s, eta);
    const int states = inlet.states + d.states;
    if (!d.ok()) return refuse(d.status, d.message, states);
    const SchultzValues v = schultz(s1, s2s, d.discharge);
    return real_result(in, inlet.suction, inlet.isentropic_discharge,
                       as_gas_state(d.discharge, "the discharge state"), v.head_J_per_kg,
                       v.efficiency, states);
  }
  // Here the method defines what the efficiency means, so it takes part in finding the discharge
  // state. The solver also returns the matching head, and the given eta is reported unchanged.
  const DischargeResult d = discharge_for_polytropic_efficiency(m, in.method, s1, s2s, eta);
  const int states = inlet.states + d.states;
  if (!d.ok()) return refuse(d.status, d.message, states);
  return real_result(in, inlet.suction, inlet.isentropic_discharge,
                     as_gas_state(d.discharge, "the discharge state"), d.polytropic_head_J_per_kg,
                     eta, states);
}

StageResult evaluate_measured_stage(const StageInput& in, double T2) {
  if (std::string error = input_error(in, false); !error.empty()) {
    return refuse(Status::invalid_input, std::move(error));
  }
  if (!positive(T2))
    return refuse(Status::invalid_input, "the discharge temperature must be positive");
  const double r = in.discharge_pressure_Pa / in.suction_pressure_Pa;
  if (in.gas.mixture == nullptr) {
    // The closed form runs before the temperature test because it supplies the isentropic
    // temperature to compare with. On a refusal, its other values are dropped.
    const IdealStage v = ideal_stage_measured(in.gas.ideal, in.suction_temperature_K, r, T2);
    if (!(T2 >= v.isentropic_discharge_temperature_K)) {
      return refuse(Status::invalid_input,
                    "the discharge temperature is below the isentropic discharge temperature");
    }
    return ideal_result(in, v);
  }
  const thermo::Mixture& m = *in.gas.mixture;
  Inlet inlet = inlet_states(in);
  if (std::optional<StageResult> refused = refused_inlet(inlet)) return std::move(*refused);
  const thermo::State& s1 = inlet.suction.state;
  const thermo::State& s2s = inlet.isentropic_discharge.state;
  // A temperature below this would mean an isentropic efficiency above 1. Equality is accepted,
  // and the negated form also refuses a NaN in the computed temperature.
  if (!(T2 >= s2s.temperature_K)) {
    return refuse(Status::invalid_input,
                  "the discharge temperature is below the isentropic discharge temperature",
                  inlet.states);
  }
  // The isentropic discharge has the same pressure and a similar temperature, so its density is a
  // close first guess. This state carries its own range warning and does not need as_gas_state.
  const GasState s2 =
      state_at(m, T2, in.discharge_pressure_Pa, "the discharge state", s2s.density_mol_per_m3);
  int states = inlet.states + s2.states;
  if (!s2.ok()) return refuse(s2.status, s2.message, states);
  // Follows the same rule as run_stage: with an isentropic efficiency kind, the chosen method is
  // ignored in favour of Schultz.
  const Method method =
      in.efficiency.kind == EfficiencyKind::isentropic ? Method::schultz : in.method;
  const EfficiencyResult e = polytropic_efficiency_of_discharge(m, method, s1, s2s, s2.state);
  // Added before the test so that a refusal also reports the states spent on the efficiency.
  states += e.states;
  if (!e.ok()) return refuse(e.status, e.message, states);
  return real_result(in, inlet.suction, inlet.isentropic_discharge, s2, e.head_J_per_kg,
                     e.efficiency, states);
}

}  // namespace gascomp::compression
