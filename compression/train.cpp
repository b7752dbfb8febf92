/*
 * Runs a compressor train from suction to final discharge. The input is checked first and every
 * stage's discharge pressure is fixed before any stage runs; the stages then run in order, each
 * taking its suction pressure and temperature from the stage or cooler before it. Heads, powers,
 * losses and findings add up in one result along the way. A failure ends the run at once but hands
 * back what was finished until then.
 */
#include "compression/train.h"

#include <cmath>
#include <cstdio>

#include "compression/bracketed_root.h"
#include "compression/findings.h"
#include "compression/gas_states.h"
#include "compression/ideal_gas.h"
#include "compression/stage.h"
#include "compression/water_saturation.h"
#include "thermo/components.h"

namespace gascomp::compression {
namespace {

bool positive(double x) {
  return std::isfinite(x) && x > 0;
}

// The default `partial` serves failures before the first stage; later ones move the train's result
// in, so finished stages, coolers and sums stay readable beside the error.
TrainResult refuse(Status status, std::string message, TrainResult&& partial = {}) {
  partial.status = status;
  partial.message = std::move(message);
  return partial;
}

std::string numbered(const char* what, std::size_t i) {
  return std::string(what) + " " + std::to_string(i + 1);
}

// The last stage's discharge for a common ratio r; a suction at or below
// zero on the way gives -infinity (the ratio is too low).
double last_discharge(double r, double p1, const std::vector<double>& drops) {
  double suction = p1;
  for (double drop : drops) {
    suction = r * suction - drop;
    // Written as a negated comparison so that NaN counts as too low as well.
    if (!(suction > 0)) return -INFINITY;
  }
  return r * suction;
}

std::string input_error(const TrainInput& in) {
  if (in.stages.empty()) return "the train needs at least one stage";
  // A single stage therefore takes no intercooler: one cooler would need two stages.
  if (!in.intercoolers.empty() && in.intercoolers.size() + 1 != in.stages.size()) {
    return "the train needs one intercooler between each two stages, or none";
  }
  if (!in.stage_discharge_pressures_Pa.empty() &&
      in.stage_discharge_pressures_Pa.size() + 1 != in.stages.size()) {
    return "the train needs a discharge pressure for each stage but the last";
  }
  for (std::size_t i = 0; i < in.intercoolers.size(); ++i) {
    const Cooler& c = in.intercoolers[i];
    if (!positive(c.outlet_temperature_K)) {
      return "the outlet temperature of " + numbered("intercooler", i) + " must be positive";
    }
    if (!std::isfinite(c.pressure_drop_Pa) || c.pressure_drop_Pa < 0) {
      return "the pressure drop of " + numbered("intercooler", i) + " must be zero or positive";
    }
  }
  if (in.driver_power_W && !positive(*in.driver_power_W)) {
    return "the driver rating must be positive";
  }
  return {};
}

// Each stage's suction and discharge pressure: from the given discharge
// pressures or the common ratio.
struct Pressures {
  std::vector<double> discharge;  // of each stage
  double ratio = 0;
  std::string error;
};

// Needs input that passed input_error: with no stages, the size minus one below would wrap around.
// A non-empty `error` means `discharge` may be incomplete.
Pressures stage_pressures(const TrainInput& in) {
  Pressures out;
  // Without coolers each stage starts where the one before ended.
  std::vector<double> drops(in.stages.size() - 1, 0.0);
  for (std::size_t i = 0; i < in.intercoolers.size(); ++i)
    drops[i] = in.intercoolers[i].pressure_drop_Pa;
  if (in.stage_discharge_pressures_Pa.empty()) {
    const std::optional<double> r =
        equal_stage_ratio(in.suction_pressure_Pa, in.discharge_pressure_Pa, drops);
    if (!r) {
      out.error = "no common stage pressure ratio reaches the discharge pressure";
      return out;
    }
    out.ratio = *r;
    double suction = in.suction_pressure_Pa;
    for (std::size_t i = 0; i < in.stages.size(); ++i) {
      const bool last = i + 1 == in.stages.size();
      // The last stage gets the requested pressure itself, so the solver's rounding never reaches
      // the train's end. From 100 kPa to 400 kPa in two stages without drops, r is 2 and the
      // discharges are 200 and 400 kPa.
      out.discharge.push_back(last ? in.discharge_pressure_Pa : *r * suction);
      if (!last) suction = out.discharge.back() - drops[i];
    }
    return out;
  }
  // With given pressures the ratio stays 0; the train's own discharge pressure completes the list.
  out.discharge = in.stage_discharge_pressures_Pa;
  out.discharge.push_back(in.discharge_pressure_Pa);
  double suction = in.suction_pressure_Pa;
  for (std::size_t i = 0; i < out.discharge.size(); ++i) {
    // The negated comparison also refuses an equal pressure, so each stage has to compress.
    if (!std::isfinite(out.discharge[i]) || !(out.discharge[i] > suction)) {
      out.error = "the discharge pressure of " + numbered("stage", i) +
                  " must be above its suction pressure";
      return out;
    }
    // `drops` is one shorter than `discharge`, as no cooler follows the last stage.
    if (i < drops.size()) suction = out.discharge[i] - drops[i];
    if (!(suction > 0)) {
      out.error = "the pressure drop of " + numbered("intercooler", i) +
                  " leaves no positive suction pressure";
      return out;
    }
  }
  return out;
}

std::optional<thermo::ComponentIndex> water_index() {
  return thermo::find_component("water");
}

// The cooler's outlet state (and its enthalpy relative to the inlet's
// frame), the duty and the water check.
struct CoolerOutcome {
  CoolerResult result;
  Status status = Status::ok;
  std::string message;
  int states = 0;
};

// Works on a finished stage: the cooler's inlet is that stage's discharge point. On failure the
// status is set and the result holds no outlet or duty.
CoolerOutcome cool(const TrainInput& in, const StageResult& stage, const Cooler& c, std::size_t i) {
  CoolerOutcome out;
  CoolerResult& r = out.result;
  r.inlet = stage.discharge;
  const double p = stage.discharge.pressure_Pa - c.pressure_drop_Pa;
  if (in.gas.mixture == nullptr) {
    const IdealGas& g = in.gas.ideal;
    const double R = kMolarGasConstant / g.molar_mass_kg_per_mol;
    // Constant heat capacity Z R k / (k - 1) per kilogram; k = 1.4 and Z = 1 give 3.5 R.
    const double cp = g.compressibility * R * g.isentropic_exponent / (g.isentropic_exponent - 1);
    // Fields not set below keep the inlet's values.
    r.outlet = r.inlet;
    r.outlet.pressure_Pa = p;
    r.outlet.temperature_K = c.outlet_temperature_K;
    r.outlet.density_kg_per_m3 = p / (g.compressibility * R * c.outlet_temperature_K);
    r.outlet.enthalpy_J_per_kg =
        r.inlet.enthalpy_J_per_kg + cp * (c.outlet_temperature_K - r.inlet.temperature_K);
    // The pressure term is subtracted, and p is at most the inlet pressure, so a drop raises the
    // entropy while cooling lowers it.
    r.outlet.entropy_J_per_kg_K = r.inlet.entropy_J_per_kg_K +
                                  cp * std::log(c.outlet_temperature_K / r.inlet.temperature_K) -
                                  g.compressibility * R * std::log(p / r.inlet.pressure_Pa);
  } else {
    const std::string what = "the outlet of " + numbered("intercooler", i);
    const GasState s = state_at(*in.gas.mixture, c.outlet_temperature_K, p, what.c_str());
    out.states = s.states;
    if (!s.ok()) {
      out.status = s.status;
      out.message = s.message;
      return out;
    }
    r.outlet = point_of(s.state);
    r.outlet.pressure_Pa = p;
    const std::optional<thermo::ComponentIndex> water = water_index();
    // A component table without water counts as a dry gas, which skips the whole water check.
    const double y = water ? in.gas.mixture->composition.mole_fractions[*water] : 0;
    if (y > 0) {
      r.water_dew_point_K = water_dew_point_K(y * p);
      const std::optional<double> saturation = water_saturation_pressure_Pa(c.outlet_temperature_K);
      // Decided on pressures rather than on the dew point, which is empty above the critical
      // pressure. With y = 0.01 at 1 MPa the partial pressure is 10 kPa, above the roughly 3.5 kPa
      // of saturation at 300 K, so water condenses.
      r.water_condenses = saturation && y * p >= *saturation;
    }
  }
  r.duty_W = in.mass_flow_kg_per_s * (r.inlet.enthalpy_J_per_kg - r.outlet.enthalpy_J_per_kg);
  return out;
}

}  // namespace

std::optional<double> equal_stage_ratio(double p1, double p2, const std::vector<double>& drops) {
  if (!(positive(p1) && std::isfinite(p2) && p2 > p1)) return std::nullopt;
  const double n = static_cast<double>(drops.size() + 1);
  // The optional is the form passed to bracketed_root; it always holds a value here, so the direct
  // dereferences below are valid.
  auto miss = [&](double r) -> std::optional<double> { return last_discharge(r, p1, drops) - p2; };
  // Without drops the ratio is (p2/p1)^(1/N); drops only raise it.
  double lo = std::pow(p2 / p1, 1 / n);
  double f_lo = *miss(lo);
  if (f_lo >= 0) return lo;
  double hi = lo;
  double f_hi = f_lo;
  // Doubles until the target is passed, keeping the last ratio that fell short as `lo`. For 100 to
  // 400 kPa with one 10 kPa drop, r = 2 ends at 380 kPa and r = 4 at 1560 kPa, so the root, about
  // 2.05, lies between 2 and 4.
  for (int i = 0; i < 200 && f_hi < 0; ++i) {
    lo = hi;
    f_lo = f_hi;
    hi *= 2;
    f_hi = *miss(hi);
  }
  // An infinite miss at `lo` gives the root finder no usable value there. With p1 = 100, a drop of
  // 500 and p2 = 400 kPa, doubling ends at 4 and 8; the midpoints 6 (too high) and 5 (suction
  // zero) lead to 5.5, which ends at 275 kPa, a finite miss.
  if (!(f_hi >= 0) || !std::isfinite(f_lo)) {
    // A ratio whose suctions all stay positive lies between: bisect to it.
    for (int i = 0; i < 200 && !std::isfinite(f_lo); ++i) {
      const double mid = (lo + hi) / 2;
      const double f = *miss(mid);
      if (f >= 0) {
        hi = mid;
        f_hi = f;
      } else if (std::isfinite(f)) {
        lo = mid;
        f_lo = f;
      } else {
        // `f_lo` stays infinite here, so the bisection goes on.
        lo = mid;
      }
    }
    if (!std::isfinite(f_lo) || !(f_hi >= 0)) return std::nullopt;
  }
  // The tolerance scales with the ratio, close to the resolution of a double.
  const RootResult root = bracketed_root(miss, lo, f_lo, hi, f_hi, 1e-15 * hi, 200);
  if (!root.converged) return std::nullopt;
  return root.x;
}

TrainResult run_train(const TrainInput& in) {
  if (std::string error = input_error(in); !error.empty()) {
    return refuse(Status::invalid_input, std::move(error));
  }
  const Pressures pressures = stage_pressures(in);
  if (!pressures.error.empty()) return refuse(Status::invalid_input, pressures.error);
  TrainResult out;
  out.stage_pressure_ratio = pressures.ratio;
  double suction_p = in.suction_pressure_Pa;
  double suction_T = in.suction_temperature_K;
  for (std::size_t i = 0; i < in.stages.size(); ++i) {
    const TrainStage& given = in.stages[i];
    StageInput stage;
    stage.gas = in.gas;
    stage.suction_pressure_Pa = suction_p;
    stage.suction_temperature_K = suction_T;
    stage.discharge_pressure_Pa = pressures.discharge[i];
    stage.mass_flow_kg_per_s = in.mass_flow_kg_per_s;
    stage.efficiency = given.efficiency;
    stage.method = given.method;
    stage.losses = given.losses;
    stage.limits.discharge_temperature_K = given.discharge_temperature_limit_K;
    StageResult s = run_stage(stage);
    // Added before the check, so a failed stage's count is included.
    out.states += s.states;
    if (!s.ok()) {
      const std::string message = numbered("stage", i) + ": " + s.message;
      return refuse(s.status, message, std::move(out));
    }
    // Copies each finding: the prefix goes into the train's list, while the stage's own findings
    // stay as they were.
    for (Finding f : s.findings) {
      f.message = numbered("stage", i) + ": " + f.message;
      out.findings.push_back(std::move(f));
    }
    out.isentropic_head_J_per_kg += s.isentropic_head_J_per_kg;
    out.polytropic_head_J_per_kg += s.polytropic_head_J_per_kg;
    out.gas_power_W += s.gas_power_W;
    out.mechanical_losses_W += s.mechanical_losses_W;
    out.shaft_power_W += s.shaft_power_W;
    // `s` is moved from here on; later code reads the stage through out.stages.back().
    out.stages.push_back(std::move(s));
    // Leaves before the cooler step, since `intercoolers` has no entry for the last stage.
    if (i + 1 == in.stages.size()) break;
    if (in.intercoolers.empty()) {
      suction_p = out.stages.back().discharge.pressure_Pa;
      suction_T = out.stages.back().discharge.temperature_K;
      continue;
    }
    CoolerOutcome c = cool(in, out.stages.back(), in.intercoolers[i], i);
    out.states += c.states;
    if (c.status != Status::ok) return refuse(c.status, c.message, std::move(out));
    if (c.result.water_condenses) {
      char buffer[200];
      std::snprintf(buffer, sizeof buffer,
                    "%s: the outlet at %.2f K is at or below the water dew point %.2f K: water "
                    "condenses",
                    numbered("intercooler", i).c_str(), c.result.outlet.temperature_K,
                    c.result.water_dew_point_K.value_or(0));
      // The dew point can be empty although water condenses, hence the NaN fallback.
      out.findings.push_back({"water_condensation", buffer, c.result.outlet.temperature_K,
                              c.result.water_dew_point_K.value_or(NAN)});
    }
    suction_p = c.result.outlet.pressure_Pa;
    suction_T = c.result.outlet.temperature_K;
    // Moved only after the next suction has been read from it.
    out.coolers.push_back(std::move(c.result));
  }
  // Runs after the loop, because the rating is compared with the whole train's shaft power.
  check_driver_power(out.shaft_power_W, in.driver_power_W, "the train's total ", out.findings);
  return out;
}

}  // namespace gascomp::compression
