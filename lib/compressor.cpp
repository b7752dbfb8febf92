// The C++ interface's compressor stages and trains: the public inputs
// turned into compression/ inputs, its results into the public records.
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "compression/inputs.h"
#include "compression/stage.h"
#include "compression/train.h"
#include "gascomp/gascomp.hpp"
#include "lib/gas_model.h"
#include "platform/float_environment.h"

namespace gascomp {
namespace {

// Applies to both ways of giving the stages in stage_count. The error texts there spell out 1000,
// so they must change with it.
constexpr int kMaxStages = 1000;

// A value that matches no case becomes `failed`, the same status guarded gives for an exception.
CompressionStatus public_status(compression::Status status) {
  switch (status) {
    case compression::Status::ok:
      return CompressionStatus::ok;
    case compression::Status::invalid_input:
      return CompressionStatus::invalid_input;
    case compression::Status::state_failed:
      return CompressionStatus::state_failed;
    case compression::Status::no_solution:
      return CompressionStatus::no_solution;
    case compression::Status::not_converged:
      return CompressionStatus::not_converged;
  }
  return CompressionStatus::failed;
}

// The gas as compression/ takes it; an empty message when usable. The
// mixture stays owned by `gas`, which outlives the calculation.
struct GasOutcome {
  // Meaningful only while `error` is empty; otherwise it is still default-made.
  compression::Gas gas;
  std::string error;
};

// Only the model kind and the state of the composition are checked here. The numbers of an ideal
// gas are passed on as given.
GasOutcome compression_gas(const CompressorGas& gas) {
  GasOutcome out;
  switch (gas.model) {
    case GasModelKind::equation_of_state:
      // Both tests are needed: the model pointer is dereferenced below, and a composition marked
      // ok could still hold a null one.
      if (!gas.composition.ok || gas.composition.model == nullptr) {
        out.error = gas.composition.message.empty()
                        ? "the composition is not set up"
                        : "the composition cannot be used: " + gas.composition.message;
      } else {
        out.gas = compression::real_gas(gas.composition.model->mixture);
      }
      return out;
    case GasModelKind::ideal_gas:
      out.gas = compression::ideal_gas(gas.isentropic_exponent, gas.molar_mass_kg_per_mol,
                                       gas.compressibility);
      return out;
  }
  // Reached when the kind holds a value outside the enumerators, which a cast can produce.
  out.error = "unknown gas model";
  return out;
}

// The efficiency and method as compression/ takes them: an isentropic
// efficiency with the isentropic method (Schultz's polytropic values), a
// polytropic one with a polytropic method.
struct MethodOutcome {
  compression::Efficiency efficiency;
  compression::Method method = compression::Method::schultz;
  std::string error;
};

// Checks that the efficiency kind and the method belong together, not that the efficiency's value
// is in range. On an error the other fields may be only partly set.
MethodOutcome compression_method(EfficiencyKind kind, double efficiency, CompressionMethod method) {
  MethodOutcome out;
  out.efficiency.value = efficiency;
  // The method field is not assigned in this branch, so it keeps its schultz default, which
  // supplies the polytropic values reported beside an isentropic efficiency.
  if (kind == EfficiencyKind::isentropic) {
    out.efficiency.kind = compression::EfficiencyKind::isentropic;
    if (method != CompressionMethod::isentropic) {
      out.error = "an isentropic efficiency goes with the isentropic method";
    }
    return out;
  }
  if (kind != EfficiencyKind::polytropic) {
    out.error = "unknown efficiency kind";
    return out;
  }
  // From here the kind is known to be polytropic, so the switch has only to accept the five
  // polytropic methods and refuse the isentropic one.
  out.efficiency.kind = compression::EfficiencyKind::polytropic;
  switch (method) {
    case CompressionMethod::reference:
      out.method = compression::Method::reference;
      return out;
    case CompressionMethod::schultz:
      out.method = compression::Method::schultz;
      return out;
    case CompressionMethod::huntington:
      out.method = compression::Method::huntington;
      return out;
    case CompressionMethod::sandberg_colby:
      out.method = compression::Method::sandberg_colby;
      return out;
    case CompressionMethod::mallen_saville:
      out.method = compression::Method::mallen_saville;
      return out;
    case CompressionMethod::isentropic:
      out.error =
          "a polytropic efficiency goes with a polytropic method (reference, schultz, huntington, "
          "sandberg_colby or mallen_saville)";
      return out;
  }
  out.error = "unknown method";
  return out;
}

// Filled by position, so the order here must follow the order in which CompressionPoint declares
// its fields.
CompressionPoint public_point(const compression::Point& p) {
  return {p.pressure_Pa,         p.temperature_K,     p.compressibility,   p.density_kg_per_m3,
          p.isentropic_exponent, p.enthalpy_J_per_kg, p.entropy_J_per_kg_K};
}

std::vector<CompressionFinding> public_findings(const std::vector<compression::Finding>& found) {
  std::vector<CompressionFinding> out;
  out.reserve(found.size());
  for (const compression::Finding& f : found)
    out.push_back({f.code, f.message, f.value, f.limit});
  return out;
}

StageResult public_stage(const compression::StageResult& s) {
  StageResult out;
  out.status = public_status(s.status);
  out.message = s.message;
  // A failed stage carries only its status and message. The remaining fields keep their defaults,
  // so callers must look at the status before using the numbers.
  if (!s.ok()) return out;
  out.suction = public_point(s.suction);
  out.discharge = public_point(s.discharge);
  out.isentropic_discharge = public_point(s.isentropic_discharge);
  out.inlet_volume_flow_m3_per_s = s.inlet_volume_flow_m3_per_s;
  out.isentropic_head_J_per_kg = s.isentropic_head_J_per_kg;
  out.polytropic_head_J_per_kg = s.polytropic_head_J_per_kg;
  out.isentropic_efficiency = s.isentropic_efficiency;
  out.polytropic_efficiency = s.polytropic_efficiency;
  out.polytropic_exponent = s.polytropic_exponent;
  out.schultz_factor = s.schultz_factor;
  out.mass_flow_kg_per_s = s.mass_flow_kg_per_s;
  out.gas_power_W = s.gas_power_W;
  out.mechanical_losses_W = s.mechanical_losses_W;
  out.shaft_power_W = s.shaft_power_W;
  out.findings = public_findings(s.findings);
  return out;
}

// Also filled by position; the order must match the declaration of IntercoolerResult.
IntercoolerResult public_cooler(const compression::CoolerResult& c) {
  return {public_point(c.inlet), public_point(c.outlet), c.duty_W, c.water_dew_point_K,
          c.water_condenses};
}

// Builds a result with just a status and a message, for any record that has those two members;
// here StageResult and TrainResult.
template <class Result>
Result refused(CompressionStatus status, std::string message) {
  Result out;
  out.status = status;
  out.message = std::move(message);
  return out;
}

// Runs `compute` with the library's floating-point settings; a failure to
// allocate (or any other exception) becomes a status. The messages fit
// the short-string buffer, so making them allocates nothing.
template <class Result, class Compute>
Result guarded(Compute compute) {
  try {
    // Must stay a named local: a temporary would end at the semicolon, before `compute` runs. It
    // lasts until the result is built, and is also destroyed when an exception leaves the block.
    const FloatGuard float_guard;
    return compute();
  } catch (const std::bad_alloc&) {
    return refused<Result>(CompressionStatus::failed, "out of memory");
  } catch (...) {
    return refused<Result>(CompressionStatus::failed, "internal error");
  }
}

struct StageInputOutcome {
  compression::StageInput input;
  std::string error;
};

// Shared by run_stage and evaluate_measured_stage. The input is filled in even when an error was
// found, so both callers must test `error` before using it.
StageInputOutcome stage_input(const StageInputs& inputs) {
  StageInputOutcome out;
  GasOutcome gas = compression_gas(inputs.gas);
  MethodOutcome method =
      compression_method(inputs.efficiency_kind, inputs.efficiency, inputs.method);
  // The gas error wins: with an unknown gas model and a mismatched method, the caller is told only
  // about the gas. The method error is taken when the gas has none, and may itself be empty.
  out.error = !gas.error.empty() ? std::move(gas.error) : std::move(method.error);
  compression::StageInput& in = out.input;
  in.gas = gas.gas;
  in.suction_pressure_Pa = inputs.suction_pressure_Pa;
  in.suction_temperature_K = inputs.suction_temperature_K;
  in.discharge_pressure_Pa = inputs.discharge_pressure_Pa;
  in.mass_flow_kg_per_s = inputs.mass_flow_kg_per_s;
  in.efficiency = method.efficiency;
  in.method = method.method;
  in.losses = {inputs.losses.fraction_of_gas_power, inputs.losses.fixed_W};
  // The limits travel with the input, but nothing here compares them with a result.
  in.limits.discharge_temperature_K = inputs.discharge_temperature_limit_K;
  in.limits.driver_power_W = inputs.driver_power_W;
  return out;
}

// The number of stages a train inputs asks for; 0 with `error` set if none.
int stage_count(const TrainInputs& inputs, std::string& error) {
  // Pressures between stages fix the count by themselves: 2 pressures mean 3 stages. A `stages` of
  // 0 then means "take it from the pressures", 3 agrees, and 4 is refused.
  if (!inputs.interstage_pressures_Pa.empty()) {
    // The comparison is >= because one more stage than pressures is needed: 999 pressures give the
    // 1000 allowed, 1000 would give 1001. Testing first also keeps the cast to int below within
    // range.
    if (inputs.interstage_pressures_Pa.size() >= kMaxStages) {
      error = "a train has at most 1000 stages";
      return 0;
    }
    const int count = static_cast<int>(inputs.interstage_pressures_Pa.size()) + 1;
    if (inputs.stages != 0 && inputs.stages != count) {
      error = "the interstage pressures give " + std::to_string(count) + " stages, not " +
              std::to_string(inputs.stages);
      return 0;
    }
    return count;
  }
  // Without interstage pressures the number must be given, so 0 is an error here though it is
  // accepted above.
  if (inputs.stages < 1 || inputs.stages > kMaxStages) {
    error = "the number of stages must be from 1 to 1000";
    return 0;
  }
  return inputs.stages;
}

// Checks the gas, then the method, then the stage count, and returns at the first error, before
// any calculation starts. It relies on run_train to wrap it in guarded, as it catches nothing
// itself.
TrainResult train(const TrainInputs& inputs) {
  GasOutcome gas = compression_gas(inputs.gas);
  if (!gas.error.empty()) return refused<TrainResult>(CompressionStatus::invalid_input, gas.error);
  MethodOutcome method =
      compression_method(inputs.efficiency_kind, inputs.efficiency, inputs.method);
  if (!method.error.empty()) {
    return refused<TrainResult>(CompressionStatus::invalid_input, method.error);
  }
  std::string error;
  const int count = stage_count(inputs, error);
  // A valid count is at least 1, so 0 can serve as the sign that `error` was set.
  if (count == 0) return refused<TrainResult>(CompressionStatus::invalid_input, error);

  compression::TrainInput in;
  in.gas = gas.gas;
  in.suction_pressure_Pa = inputs.suction_pressure_Pa;
  in.suction_temperature_K = inputs.suction_temperature_K;
  in.discharge_pressure_Pa = inputs.discharge_pressure_Pa;
  in.mass_flow_kg_per_s = inputs.mass_flow_kg_per_s;
  compression::TrainStage stage;
  stage.efficiency = method.efficiency;
  stage.method = method.method;
  stage.losses = {inputs.losses.fraction_of_gas_power, inputs.losses.fixed_W};
  stage.discharge_temperature_limit_K = inputs.discharge_temperature_limit_K;
  // Every stage gets the same efficiency, method, losses and temperature limit. The fixed loss is
  // thus handed to each stage: 1000 W over 3 stages is given three times, not shared out.
  in.stages.assign(static_cast<std::size_t>(count), stage);
  // Passed on in order; their number is not compared with the stage count here.
  for (const Intercooler& c : inputs.intercoolers)
    in.intercoolers.push_back({c.outlet_temperature_K, c.pressure_drop_Pa});
  // Stays empty when the caller gave only a number of stages.
  in.stage_discharge_pressures_Pa = inputs.interstage_pressures_Pa;
  in.driver_power_W = inputs.driver_power_W;

  const compression::TrainResult t = compression::run_train(in);
  TrainResult out;
  out.status = public_status(t.status);
  out.message = t.message;
  // Stages and coolers are copied before the status is tested, so a train that failed still
  // returns those the calculation recorded, each stage with its own status and message.
  for (const compression::StageResult& s : t.stages)
    out.stages.push_back(public_stage(s));
  for (const compression::CoolerResult& c : t.coolers)
    out.intercoolers.push_back(public_cooler(c));
  // The totals below are filled in only for a train that succeeded; otherwise they keep their
  // defaults.
  if (!t.ok()) return out;
  out.stage_pressure_ratio = t.stage_pressure_ratio;
  // Sums the rise over each stage, leaving out the heat removed between them. Stages going from
  // 100 to 150 and from 110 to 165 kJ/kg give 50 + 55 = 105, whereas last discharge less first
  // suction would give only 65.
  double enthalpy_rise = 0;
  for (const compression::StageResult& s : t.stages)
    enthalpy_rise += s.discharge.enthalpy_J_per_kg - s.suction.enthalpy_J_per_kg;
  out.isentropic_head_J_per_kg = t.isentropic_head_J_per_kg;
  out.polytropic_head_J_per_kg = t.polytropic_head_J_per_kg;
  // Train efficiency is total head over total enthalpy rise, not a mean of the stage values: a
  // head of 84 kJ/kg over a rise of 105 gives 0.8. Both terms are in J/kg, so the ratio has no
  // unit.
  out.isentropic_efficiency = t.isentropic_head_J_per_kg / enthalpy_rise;
  out.polytropic_efficiency = t.polytropic_head_J_per_kg / enthalpy_rise;
  out.gas_power_W = t.gas_power_W;
  out.mechanical_losses_W = t.mechanical_losses_W;
  out.shaft_power_W = t.shaft_power_W;
  out.findings = public_findings(t.findings);
  return out;
}

}  // namespace

StageResult run_stage(const StageInputs& inputs) {
  // The conversion of the inputs runs inside the guard too, so an exception while building the
  // input or an error text also becomes a status.
  return guarded<StageResult>([&] {
    const StageInputOutcome in = stage_input(inputs);
    if (!in.error.empty()) return refused<StageResult>(CompressionStatus::invalid_input, in.error);
    return public_stage(compression::run_stage(in.input));
  });
}

// The measured temperature is passed beside the usual inputs. These go through the same
// stage_input, so a mismatched efficiency kind and method is refused here as well.
StageResult evaluate_measured_stage(const StageInputs& inputs, double discharge_temperature_K) {
  return guarded<StageResult>([&] {
    StageInputOutcome in = stage_input(inputs);
    if (!in.error.empty()) return refused<StageResult>(CompressionStatus::invalid_input, in.error);
    return public_stage(compression::evaluate_measured_stage(in.input, discharge_temperature_K));
  });
}

TrainResult run_train(const TrainInputs& inputs) {
  // Captures by reference, which holds because guarded calls the lambda before returning.
  return guarded<TrainResult>([&] { return train(inputs); });
}

}  // namespace gascomp
