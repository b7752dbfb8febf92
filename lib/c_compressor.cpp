// The C interface's compressor stages and trains over the C++ ones. Every
// argument is checked; nothing here throws or aborts across the boundary.
#include <cstddef>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gascomp/gascomp.h"
#include "gascomp/gascomp.hpp"
#include "lib/c_gas_handle.h"
#include "lib/c_text.h"

// Turns the plain C structs into the C++ stage and train inputs, runs the calculation, and keeps
// the C++ result on the heap behind an opaque handle. A run first checks its pointers and nulls
// the caller's handle, then translates the option codes, and only then builds inputs and computes;
// an exception from that last step becomes GASCOMP_FAILED. A handle is made only for a result
// whose status is ok, so the reading functions do not look at the status again. They copy numbers
// out, but lend pointers to the finding texts, which die with the handle.
struct gascomp_stage_result {
  gascomp::StageResult result;
};

// Holds the whole result by value, so one delete releases the stages, intercoolers and findings
// together with every text pointer lent from them.
struct gascomp_train_result {
  gascomp::TrainResult result;
};

namespace {

using gascomp::copy_cut;

// The C settings in C++ terms; false for an unknown kind or method.
bool efficiency_kind_of(int code, gascomp::EfficiencyKind& kind) {
  // An unknown code leaves `kind` as it was; the caller must go by the return value.
  switch (code) {
    case GASCOMP_EFFICIENCY_ISENTROPIC:
      kind = gascomp::EfficiencyKind::isentropic;
      return true;
    case GASCOMP_EFFICIENCY_POLYTROPIC:
      kind = gascomp::EfficiencyKind::polytropic;
      return true;
    default:
      return false;
  }
}

struct MethodCode {
  int code;
  gascomp::CompressionMethod method;
};

// A linear search by code reads this table, so the order of the rows does not matter, but a method
// added to the C enum is refused as unknown until it has a row here.
constexpr MethodCode kMethodCodes[] = {
    {GASCOMP_METHOD_ISENTROPIC, gascomp::CompressionMethod::isentropic},
    {GASCOMP_METHOD_REFERENCE, gascomp::CompressionMethod::reference},
    {GASCOMP_METHOD_SCHULTZ, gascomp::CompressionMethod::schultz},
    {GASCOMP_METHOD_HUNTINGTON, gascomp::CompressionMethod::huntington},
    {GASCOMP_METHOD_SANDBERG_COLBY, gascomp::CompressionMethod::sandberg_colby},
    {GASCOMP_METHOD_MALLEN_SAVILLE, gascomp::CompressionMethod::mallen_saville},
};

// For example, code 2 matches the third row and gives schultz, while 6 or -1 matches none and
// returns false with `method` unchanged.
bool method_of(int code, gascomp::CompressionMethod& method) {
  for (const MethodCode& known : kMethodCodes) {
    if (known.code == code) {
      method = known.method;
      return true;
    }
  }
  return false;
}

// A C limit: 0 is none; anything else (NaN included) is passed on for
// the stage to check.
std::optional<double> limit_of(double value) {
  // Negative zero compares equal to 0 and so also means no limit; NaN compares unequal to
  // everything and so goes through as a value.
  if (value == 0) return std::nullopt;
  return value;
}

// The composition pointer alone picks the model: when it is set, the exponent, molar mass and
// compressibility beside it are ignored, whatever they hold.
gascomp::CompressorGas gas_of(const gascomp_compressor_gas& gas) {
  if (gas.composition == nullptr) {
    return gascomp::ideal_gas(gas.isentropic_exponent, gas.molar_mass_kg_per_mol,
                              gas.compressibility);
  }
  // The composition is passed by value, so the inputs own a copy that shares the set-up model
  // through its shared_ptr, and nothing keeps the caller's pointer.
  return gascomp::equation_of_state_gas(gas.composition->composition);
}

// The translated option codes, worked out before any inputs are built. The defaults never reach a
// calculation, because settings_of either overwrites both or returns a status that ends the call.
struct Settings {
  gascomp::EfficiencyKind kind = gascomp::EfficiencyKind::polytropic;
  gascomp::CompressionMethod method = gascomp::CompressionMethod::schultz;
};

// GASCOMP_OK, or the status of an unknown kind or method.
int settings_of(const gascomp_stage_settings& stage, Settings& settings) {
  // The kind is checked first, so its status wins when both codes are unknown. Whether the kind
  // and the method go together is not decided here; the pair is passed on as given.
  if (!efficiency_kind_of(stage.efficiency_kind, settings.kind)) {
    return GASCOMP_UNKNOWN_EFFICIENCY_KIND;
  }
  if (!method_of(stage.method, settings.method)) return GASCOMP_UNKNOWN_METHOD;
  return GASCOMP_OK;
}

// The switch has no default, which lets a compiler warn when a new enumerator is not handled.
// `failed`, and any value outside the enum, ends at the GASCOMP_FAILED below it.
int status_code(gascomp::CompressionStatus status) {
  switch (status) {
    case gascomp::CompressionStatus::ok:
      return GASCOMP_OK;
    case gascomp::CompressionStatus::invalid_input:
      return GASCOMP_STAGE_INVALID_INPUT;
    case gascomp::CompressionStatus::state_failed:
      return GASCOMP_STAGE_STATE_FAILED;
    case gascomp::CompressionStatus::no_solution:
      return GASCOMP_STAGE_NO_SOLUTION;
    case gascomp::CompressionStatus::not_converged:
      return GASCOMP_STAGE_NOT_CONVERGED;
    case gascomp::CompressionStatus::failed:
      break;
  }
  return GASCOMP_FAILED;
}

gascomp::StageInputs stage_inputs(const gascomp_stage_input& in, const Settings& settings) {
  gascomp::StageInputs inputs;
  inputs.gas = gas_of(in.gas);
  inputs.suction_pressure_Pa = in.suction_pressure_Pa;
  inputs.suction_temperature_K = in.suction_temperature_K;
  inputs.discharge_pressure_Pa = in.discharge_pressure_Pa;
  inputs.mass_flow_kg_per_s = in.mass_flow_kg_per_s;
  inputs.efficiency_kind = settings.kind;
  inputs.efficiency = in.stage.efficiency;
  inputs.method = settings.method;
  // The order is the share first, then the fixed power. With 0.02 and 500 W, a gas power of 100000
  // W loses 2000 + 500 = 2500 W.
  inputs.losses = {in.stage.losses_fraction_of_gas_power, in.stage.losses_fixed_W};
  inputs.discharge_temperature_limit_K = limit_of(in.stage.discharge_temperature_limit_K);
  inputs.driver_power_W = limit_of(in.driver_power_W);
  return inputs;
}

gascomp::TrainInputs train_inputs(const gascomp_train_input& in, const Settings& settings) {
  gascomp::TrainInputs inputs;
  inputs.gas = gas_of(in.gas);
  inputs.suction_pressure_Pa = in.suction_pressure_Pa;
  inputs.suction_temperature_K = in.suction_temperature_K;
  inputs.discharge_pressure_Pa = in.discharge_pressure_Pa;
  inputs.mass_flow_kg_per_s = in.mass_flow_kg_per_s;
  // Past the C++ limit either way: refused there with its message.
  inputs.stages = in.stages > 1000 ? 1001 : static_cast<int>(in.stages);
  // With a count of 0 the pointer may be null: null plus 0 is a valid empty range.
  // gascomp_train_run has already refused null with any other count, and the loop over the
  // intercoolers relies on the same check.
  inputs.interstage_pressures_Pa.assign(in.interstage_pressures_Pa,
                                        in.interstage_pressures_Pa + in.interstage_pressure_count);
  for (std::size_t i = 0; i < in.intercooler_count; ++i)
    inputs.intercoolers.push_back(
        {in.intercoolers[i].outlet_temperature_K, in.intercoolers[i].pressure_drop_Pa});
  inputs.efficiency_kind = settings.kind;
  inputs.efficiency = in.stage.efficiency;
  inputs.method = settings.method;
  inputs.losses = {in.stage.losses_fraction_of_gas_power, in.stage.losses_fixed_W};
  inputs.discharge_temperature_limit_K = limit_of(in.stage.discharge_temperature_limit_K);
  inputs.driver_power_W = limit_of(in.driver_power_W);
  return inputs;
}

gascomp_point c_point(const gascomp::CompressionPoint& p) {
  // Filled by position, and every member is a double, so a swapped pair would still compile. The
  // order must follow the declaration of gascomp_point.
  return {p.pressure_Pa,         p.temperature_K,     p.compressibility,   p.density_kg_per_m3,
          p.isentropic_exponent, p.enthalpy_J_per_kg, p.entropy_J_per_kg_K};
}

gascomp_stage_values c_values(const gascomp::StageResult& s) {
  // Starts uninitialised, so each member of the C struct needs its assignment below; one added to
  // the header and forgotten here would reach the caller as garbage.
  gascomp_stage_values v;
  v.suction = c_point(s.suction);
  v.discharge = c_point(s.discharge);
  v.isentropic_discharge = c_point(s.isentropic_discharge);
  v.inlet_volume_flow_m3_per_s = s.inlet_volume_flow_m3_per_s;
  v.isentropic_head_J_per_kg = s.isentropic_head_J_per_kg;
  v.polytropic_head_J_per_kg = s.polytropic_head_J_per_kg;
  v.isentropic_efficiency = s.isentropic_efficiency;
  v.polytropic_efficiency = s.polytropic_efficiency;
  v.polytropic_exponent = s.polytropic_exponent;
  v.schultz_factor = s.schultz_factor;
  v.mass_flow_kg_per_s = s.mass_flow_kg_per_s;
  v.gas_power_W = s.gas_power_W;
  v.mechanical_losses_W = s.mechanical_losses_W;
  v.shaft_power_W = s.shaft_power_W;
  return v;
}

// Hands a computed result to the caller as a new handle, or its refusal
// as a status and message.
template <class Handle, class Result>
int hand_over(Result&& computed, Handle** result, char* message, std::size_t message_size) {
  // The status and the message are read before the result is moved into the handle; afterwards its
  // message could be empty.
  const int status = status_code(computed.status);
  copy_cut(computed.message, message, message_size);
  // On a refusal `*result` keeps the null its caller stored. The computed result is dropped here,
  // including any stages a train finished before it stopped.
  if (status != GASCOMP_OK) return status;
  *result = new Handle{std::forward<Result>(computed)};
  return GASCOMP_OK;
}

int finding_of(const std::vector<gascomp::CompressionFinding>& findings, std::size_t index,
               const char** code, const char** message) {
  if (code == nullptr || message == nullptr) return GASCOMP_NULL_ARGUMENT;
  // The index is unsigned, so this one comparison is enough, and an empty list refuses index 0
  // too.
  if (index >= findings.size()) return GASCOMP_INDEX_OUT_OF_RANGE;
  *code = findings[index].code.c_str();
  *message = findings[index].message.c_str();
  return GASCOMP_OK;
}

// A stage call: checks the arguments, then `compute` gives the C++ result.
template <class Compute>
int stage_call(const gascomp_stage_input* input, gascomp_stage_result** result, char* message,
               std::size_t message_size, Compute compute) {
  if (input == nullptr || result == nullptr) return GASCOMP_NULL_ARGUMENT;
  *result = nullptr;
  Settings settings;
  // Returns before anything is computed or allocated, with the handle null and the message buffer
  // not written.
  if (const int status = settings_of(input->stage, settings); status != GASCOMP_OK) return status;
  // Covers building the inputs as well as the run and the new handle, since copying a composition
  // can also run out of memory. If `new` throws, `*result` has not been assigned and stays null.
  try {
    return hand_over(compute(stage_inputs(*input, settings)), result, message, message_size);
  } catch (...) {
    return GASCOMP_FAILED;
  }
}

}  // namespace

extern "C" {

int gascomp_stage_run(const gascomp_stage_input* input, gascomp_stage_result** result,
                      char* message, size_t message_size) {
  return stage_call(input, result, message, message_size,
                    [](const gascomp::StageInputs& inputs) { return gascomp::run_stage(inputs); });
}

int gascomp_stage_evaluate_measured(const gascomp_stage_input* input,
                                    double discharge_temperature_K, gascomp_stage_result** result,
                                    char* message, size_t message_size) {
  // Capturing by reference is enough because stage_call uses the lambda only before it returns.
  return stage_call(input, result, message, message_size, [&](const gascomp::StageInputs& inputs) {
    return gascomp::evaluate_measured_stage(inputs, discharge_temperature_K);
  });
}

void gascomp_stage_result_free(gascomp_stage_result* result) {
  // Deleting null does nothing. Finding texts obtained from this handle dangle from here on.
  delete result;
}

int gascomp_stage_values_of(const gascomp_stage_result* result, gascomp_stage_values* values) {
  if (result == nullptr || values == nullptr) return GASCOMP_NULL_ARGUMENT;
  *values = c_values(result->result);
  return GASCOMP_OK;
}

int gascomp_stage_finding_count(const gascomp_stage_result* result, size_t* count) {
  if (result == nullptr || count == nullptr) return GASCOMP_NULL_ARGUMENT;
  *count = result->result.findings.size();
  return GASCOMP_OK;
}

int gascomp_stage_finding(const gascomp_stage_result* result, size_t index, const char** code,
                          const char** message) {
  if (result == nullptr) return GASCOMP_NULL_ARGUMENT;
  // finding_of checks `code` and `message`, so only the handle is checked here.
  return finding_of(result->result.findings, index, code, message);
}

int gascomp_train_run(const gascomp_train_input* input, gascomp_train_result** result,
                      char* message, size_t message_size) {
  if (input == nullptr || result == nullptr) return GASCOMP_NULL_ARGUMENT;
  *result = nullptr;
  // A null array is accepted only with a count of 0. This must come before train_inputs, which
  // reads both arrays without looking for null.
  if ((input->interstage_pressures_Pa == nullptr && input->interstage_pressure_count != 0) ||
      (input->intercoolers == nullptr && input->intercooler_count != 0)) {
    return GASCOMP_NULL_ARGUMENT;
  }
  Settings settings;
  if (const int status = settings_of(input->stage, settings); status != GASCOMP_OK) return status;
  try {
    // Takes the same path as a stage: hand_over deduces the train handle from `result`, and the
    // finished train is moved into it, not copied.
    return hand_over(gascomp::run_train(train_inputs(*input, settings)), result, message,
                     message_size);
  } catch (...) {
    return GASCOMP_FAILED;
  }
}

void gascomp_train_result_free(gascomp_train_result* result) {
  delete result;
}

int gascomp_train_stage_count(const gascomp_train_result* result, size_t* count) {
  if (result == nullptr || count == nullptr) return GASCOMP_NULL_ARGUMENT;
  *count = result->result.stages.size();
  return GASCOMP_OK;
}

int gascomp_train_stage_values(const gascomp_train_result* result, size_t index,
                               gascomp_stage_values* values) {
  if (result == nullptr || values == nullptr) return GASCOMP_NULL_ARGUMENT;
  // A train of 3 stages accepts 0 to 2; a refused index leaves `*values` untouched.
  if (index >= result->result.stages.size()) return GASCOMP_INDEX_OUT_OF_RANGE;
  *values = c_values(result->result.stages[index]);
  return GASCOMP_OK;
}

int gascomp_train_intercooler_values(const gascomp_train_result* result, size_t index,
                                     gascomp_intercooler_values* values) {
  if (result == nullptr || values == nullptr) return GASCOMP_NULL_ARGUMENT;
  // The bound is the number of intercoolers stored in the result, not one worked out from the
  // stages.
  if (index >= result->result.intercoolers.size()) return GASCOMP_INDEX_OUT_OF_RANGE;
  const gascomp::IntercoolerResult& c = result->result.intercoolers[index];
  values->inlet = c_point(c.inlet);
  values->outlet = c_point(c.outlet);
  values->duty_W = c.duty_W;
  // The flag is what tells a missing dew point from a number, since the value itself is then set
  // to 0.
  values->has_water_dew_point = c.water_dew_point_K ? 1 : 0;
  values->water_dew_point_K = c.water_dew_point_K.value_or(0);
  values->water_condenses = c.water_condenses ? 1 : 0;
  return GASCOMP_OK;
}

int gascomp_train_totals_of(const gascomp_train_result* result, gascomp_train_totals* totals) {
  if (result == nullptr || totals == nullptr) return GASCOMP_NULL_ARGUMENT;
  // The totals below are also filled by position from doubles, so their order must follow
  // gascomp_train_totals.
  const gascomp::TrainResult& t = result->result;
  *totals = {t.stage_pressure_ratio,     t.isentropic_head_J_per_kg,
             t.polytropic_head_J_per_kg, t.isentropic_efficiency,
             t.polytropic_efficiency,    t.gas_power_W,
             t.mechanical_losses_W,      t.shaft_power_W};
  return GASCOMP_OK;
}

int gascomp_train_finding_count(const gascomp_train_result* result, size_t* count) {
  if (result == nullptr || count == nullptr) return GASCOMP_NULL_ARGUMENT;
  *count = result->result.findings.size();
  return GASCOMP_OK;
}

int gascomp_train_finding(const gascomp_train_result* result, size_t index, const char** code,
                          const char** message) {
  if (result == nullptr) return GASCOMP_NULL_ARGUMENT;
  // Reads the train's own list. The lists inside its single stages are not reachable through the C
  // functions, so what a stage found is seen only as far as this list repeats it.
  return finding_of(result->result.findings, index, code, message);
}

}  // extern "C"
