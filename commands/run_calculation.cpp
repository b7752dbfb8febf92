/*
 * Computes a parsed case from inlet flow to train totals. calculate_run picks the gas model,
 * convert_flow finds the mass flow, train_input copies the case into the form
 * compression::run_train takes, and apply_measurement then replaces the last stage if a discharge
 * temperature was measured. The order matters: the train needs the mass flow, the measured stage
 * needs the suction that the train found, and the total is summed from the stages that remain.
 * Refusals travel as a status and message in the result, next to the stages computed before them.
 */
#include "commands/run_calculation.h"

#include <cmath>
#include <optional>
#include <utility>

#include "compression/findings.h"
#include "compression/ideal_gas.h"
#include "compression/stage.h"
#include "thermo/mixture.h"
#include "thermo/state.h"

namespace gascomp::commands {
namespace {

using compression::StageResult;
using compression::TrainResult;

// The kinds that break out of the switch share the return below it, as does a value outside the
// enumeration.
compression::Method method_of(casefile::Method method) {
  switch (method) {
    case casefile::Method::reference:
      return compression::Method::reference;
    case casefile::Method::huntington:
      return compression::Method::huntington;
    case casefile::Method::sandberg_colby:
      return compression::Method::sandberg_colby;
    case casefile::Method::mallen_saville:
      return compression::Method::mallen_saville;
    case casefile::Method::schultz:
    case casefile::Method::isentropic:  // the efficiency's kind decides; Schultz is reported
    case casefile::Method::textbook_ideal_gas:  // every method is the same on the ideal gas
      break;
  }
  return compression::Method::schultz;
}

// The case's losses are of the whole machine: a share of the shaft power
// (L = f S with S = G + L, so L = f / (1 - f) of the gas power) or a
// fixed power, shared equally by the stages.
compression::MechanicalLosses stage_losses(const casefile::MechanicalLosses& losses, int stages) {
  // A fixed power is divided, 30 kW over three stages giving 10 kW each. A fraction is not: it
  // applies to each stage's own gas power, so 0.02 becomes 0.02 / 0.98 = 0.0204 for each of them.
  // The fraction must stay below 1.
  if (losses.kind == casefile::LossKind::fixed) return {0, losses.power_W / stages};
  return {losses.fraction / (1 - losses.fraction), 0};
}

// Only an actual volume flow can fill `error`; a refused standard state leaves a note in `flow`
// and the calculation goes on.
struct FlowOutcome {
  FlowConversion flow;
  std::string error;  // the inlet state the equation of state refused
};

// A null `mixture` selects the ideal gas, here and for the molar mass.
FlowOutcome convert_flow(const casefile::CaseInput& in, const thermo::Mixture* mixture) {
  FlowOutcome out;
  FlowConversion& f = out.flow;
  f.molar_mass_kg_per_mol = mixture != nullptr ? mixture->composition.molar_mass_g_per_mol / 1e3
                                               : in.gas.ideal_gas.molar_mass_kg_per_mol;
  const casefile::Flow& flow = in.inlet.flow;
  switch (flow.kind) {
    case casefile::FlowKind::mass:
      f.mass_flow_kg_per_s = flow.value;
      break;
    case casefile::FlowKind::standard_volume: {
      if (mixture != nullptr) {
        const thermo::StateResult state = thermo::state_at_temperature_pressure(
            *mixture, flow.standard_temperature_K, flow.standard_pressure_Pa);
        if (state.ok()) {
          f.standard_Z = state.state.compressibility;
          f.standard_Z_from_gas = true;
        } else {
          // Z keeps its default of 1, so a mass flow still results.
          f.note = state.message;
        }
      }
      // Dividing by Z turns the ideal-gas molar flow into the real one: 100 mol/s at Z = 0.998 is
      // 100.2 mol/s, and at 0.016 kg/mol that makes 1.603 kg/s.
      f.mass_flow_kg_per_s =
          casefile::standard_molar_flow_mol_per_s(flow) / f.standard_Z * f.molar_mass_kg_per_mol;
      break;
    }
    case casefile::FlowKind::actual_volume:
      if (mixture != nullptr) {
        const thermo::StateResult state = thermo::state_at_temperature_pressure(
            *mixture, in.inlet.temperature_K, in.inlet.pressure_Pa);
        // There is no fallback density here, so the mass flow stays 0 and the caller must look at
        // `error` before using it.
        if (!state.ok()) {
          out.error = "the inlet state, for the actual volume flow: " + state.message;
          return out;
        }
        f.inlet_density_kg_per_m3 = state.state.density_kg_per_m3;
      } else {
        // As the stage computes its suction density, for the same flow back.
        const casefile::IdealGas& g = in.gas.ideal_gas;
        // Density is p M / (Z R T): 101325 Pa, 0.02896 kg/mol, Z = 1 and 288.15 K give about 1.22
        // kg/m3.
        f.inlet_density_kg_per_m3 = in.inlet.pressure_Pa * g.molar_mass_kg_per_mol /
                                    (g.z * compression::kMolarGasConstant * in.inlet.temperature_K);
      }
      f.mass_flow_kg_per_s = flow.value * f.inlet_density_kg_per_m3;
      break;
  }
  return out;
}

compression::TrainInput train_input(const casefile::CaseInput& in, const compression::Gas& gas,
                                    double mass_flow_kg_per_s) {
  compression::TrainInput t;
  t.gas = gas;
  t.suction_pressure_Pa = in.inlet.pressure_Pa;
  t.suction_temperature_K = in.inlet.temperature_K;
  t.discharge_pressure_Pa = in.discharge_pressure_Pa;
  t.mass_flow_kg_per_s = mass_flow_kg_per_s;
  compression::TrainStage stage;
  stage.efficiency = {in.efficiency.kind == casefile::EfficiencyKind::isentropic
                          ? compression::EfficiencyKind::isentropic
                          : compression::EfficiencyKind::polytropic,
                      in.efficiency.fraction};
  stage.method = method_of(in.method);
  stage.losses = stage_losses(in.mechanical_losses, in.stages);
  stage.discharge_temperature_limit_K = in.limits.discharge_temperature_K;
  // Every stage is a copy of the same one, so efficiency, method, losses and temperature limit are
  // equal throughout; the losses were already shared out by the number of stages.
  t.stages.assign(static_cast<std::size_t>(in.stages), stage);
  for (const casefile::Cooler& c : in.coolers)
    t.intercoolers.push_back({c.outlet_temperature_K, c.pressure_drop_Pa});
  t.stage_discharge_pressures_Pa = in.interstage_pressures_Pa;
  t.driver_power_W = in.limits.driver_power_W;
  return t;
}

std::string stage_name(std::size_t i) {
  return "stage " + std::to_string(i + 1);
}

// The sums and the findings of a train from its stages and coolers, in the
// train's order: each stage's (named), its cooler's, then the driver's.
// `cooler_findings` are the coolers' own, in order.
void gather(TrainResult& train, const std::vector<compression::Finding>& cooler_findings,
            std::optional<double> driver_power_W) {
  // Everything is summed again from zero because the last stage may have been replaced; adding to
  // the old sums would count it twice.
  train.isentropic_head_J_per_kg = train.polytropic_head_J_per_kg = 0;
  train.gas_power_W = train.mechanical_losses_W = train.shaft_power_W = 0;
  train.findings.clear();
  std::size_t next_cooler_finding = 0;
  for (std::size_t i = 0; i < train.stages.size(); ++i) {
    const StageResult& s = train.stages[i];
    train.isentropic_head_J_per_kg += s.isentropic_head_J_per_kg;
    train.polytropic_head_J_per_kg += s.polytropic_head_J_per_kg;
    train.gas_power_W += s.gas_power_W;
    train.mechanical_losses_W += s.mechanical_losses_W;
    train.shaft_power_W += s.shaft_power_W;
    // Each finding is copied, so the stage's name goes into the train's list only and the stage
    // keeps its own message unchanged.
    for (compression::Finding f : s.findings) {
      f.message = stage_name(i) + ": " + f.message;
      train.findings.push_back(std::move(f));
    }
    // Cooler findings carry no index here. They are matched by order: each cooler that condenses
    // water takes the next one, and the others take none.
    if (i < train.coolers.size() && train.coolers[i].water_condenses &&
        next_cooler_finding < cooler_findings.size()) {
      train.findings.push_back(cooler_findings[next_cooler_finding++]);
    }
  }
  // Checked only for a complete train, since the sum over some of the stages would understate the
  // power the driver must give.
  if (train.ok())
    compression::check_driver_power(train.shaft_power_W, driver_power_W, "the train's total ",
                                    train.findings);
}

// Must run before gather, which clears the list these are picked from.
std::vector<compression::Finding> cooler_findings_of(const TrainResult& train) {
  std::vector<compression::Finding> found;
  for (const compression::Finding& f : train.findings)
    if (f.code == "water_condensation") found.push_back(f);
  return found;
}

// The last stage from the measured discharge temperature, in place of the
// one the efficiency gave (or could not give).
void apply_measurement(const compression::TrainInput& in, double discharge_temperature_K,
                       RunCalculation& run) {
  TrainResult& train = run.train;
  // Needs at least one stage; with none the subtraction would wrap around.
  const std::size_t last = in.stages.size() - 1;
  const bool cooled = !in.intercoolers.empty();
  // The last stage can be evaluated if its suction is known. With three cooled stages, a refusal
  // in the third leaves two stages and two coolers, which is enough; two stages and one cooler
  // mean that the second cooler failed, and the train keeps that refusal.
  const bool reached_last =
      train.ok() || (train.stages.size() == last && (!cooled || train.coolers.size() == last));
  if (!reached_last) return;
  run.measured = true;
  const std::vector<compression::Finding> cooler_findings = cooler_findings_of(train);
  // Drops the stage computed from the efficiency. If that stage was refused, there are already
  // `last` entries and nothing changes.
  train.stages.resize(last);
  compression::StageInput stage;
  stage.gas = in.gas;
  if (last == 0) {
    stage.suction_pressure_Pa = in.suction_pressure_Pa;
    stage.suction_temperature_K = in.suction_temperature_K;
  } else {
    // This reference points into the train, so it is read before any stage is pushed back.
    const compression::Point& from =
        cooled ? train.coolers.back().outlet : train.stages.back().discharge;
    stage.suction_pressure_Pa = from.pressure_Pa;
    stage.suction_temperature_K = from.temperature_K;
  }
  stage.discharge_pressure_Pa = in.discharge_pressure_Pa;
  stage.mass_flow_kg_per_s = in.mass_flow_kg_per_s;
  const compression::TrainStage& given = in.stages[last];
  stage.efficiency = given.efficiency;
  stage.method = given.method;
  stage.losses = given.losses;
  stage.limits.discharge_temperature_K = given.discharge_temperature_limit_K;
  StageResult s = compression::evaluate_measured_stage(stage, discharge_temperature_K);
  // Added to the count so far, which still includes the work on the stage just dropped.
  train.states += s.states;
  if (s.ok()) {
    // Clears a refusal left by the efficiency calculation, since the measurement now completes the
    // train.
    train.status = compression::Status::ok;
    train.message.clear();
    train.stages.push_back(std::move(s));
  } else {
    train.status = s.status;
    train.message = stage_name(last) + ": " + s.message;
  }
  // Runs after a refusal too, so the sums match the stages kept; the status must be set first
  // because the driver check depends on it.
  gather(train, cooler_findings, in.driver_power_W);
}

// Needs at least one stage, which calculate_run checks.
StageResult total_of(const TrainResult& train) {
  StageResult t;
  const StageResult& first = train.stages.front();
  t.suction = first.suction;
  t.discharge = train.stages.back().discharge;
  t.mass_flow_kg_per_s = first.mass_flow_kg_per_s;
  t.inlet_volume_flow_m3_per_s = first.inlet_volume_flow_m3_per_s;
  double enthalpy_rise = 0;
  // Rises are summed stage by stage because coolers remove enthalpy between them. Rises of 150 and
  // 140 kJ/kg make 290, and a polytropic head of 232 then gives an efficiency of 0.80; last
  // discharge minus first suction would leave out what was cooled away.
  for (const StageResult& s : train.stages)
    enthalpy_rise += s.discharge.enthalpy_J_per_kg - s.suction.enthalpy_J_per_kg;
  t.isentropic_head_J_per_kg = train.isentropic_head_J_per_kg;
  t.polytropic_head_J_per_kg = train.polytropic_head_J_per_kg;
  t.isentropic_efficiency = train.isentropic_head_J_per_kg / enthalpy_rise;
  t.polytropic_efficiency = train.polytropic_head_J_per_kg / enthalpy_rise;
  t.polytropic_exponent = NAN;  // not defined for a train
  t.schultz_factor = NAN;
  t.gas_power_W = train.gas_power_W;
  t.mechanical_losses_W = train.mechanical_losses_W;
  t.shaft_power_W = train.shaft_power_W;
  t.findings = train.findings;
  t.states = train.states;
  return t;
}

}  // namespace

RunCalculation calculate_run(const casefile::CaseInput& in) {
  std::optional<thermo::Mixture> mixture;
  if (in.gas.model == casefile::GasModel::composition) {
    mixture = thermo::make_mixture(in.gas.composition);
  }
  // The mixture is a local here, so it outlives the calculation that receives its address.
  return calculate_run(in, mixture ? &*mixture : nullptr);
}

RunCalculation calculate_run(const casefile::CaseInput& in,
                             const thermo::Mixture* mixture_pointer) {
  RunCalculation run;
  run.stage_count = static_cast<std::size_t>(in.stages);
  const casefile::IdealGas& ideal = in.gas.ideal_gas;
  const compression::Gas gas =
      mixture_pointer ? compression::real_gas(*mixture_pointer)
                      : compression::ideal_gas(ideal.k, ideal.molar_mass_kg_per_mol, ideal.z);
  FlowOutcome flow = convert_flow(in, mixture_pointer);
  run.flow = flow.flow;
  // The inlet is the first stage's suction, so the refusal is reported under stage 1 and no train
  // is run.
  if (!flow.error.empty()) {
    run.train.status = compression::Status::state_failed;
    run.train.message = stage_name(0) + ": " + flow.error;
    return run;
  }
  const compression::TrainInput train = train_input(in, gas, run.flow.mass_flow_kg_per_s);
  run.train = compression::run_train(train);
  if (in.measured.discharge_temperature_K) {
    apply_measurement(train, *in.measured.discharge_temperature_K, run);
  }
  // Comes after the measurement so that the total covers the replaced stage; for a refused train
  // it keeps its defaults.
  if (run.train.ok() && !run.train.stages.empty()) run.total = total_of(run.train);
  return run;
}

}  // namespace gascomp::commands
