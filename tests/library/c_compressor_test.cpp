// The library's compressor stages and trains through the C interface:
// the same values as the C++ calls for each method, a cooled train and
// the measured stage, and every bad argument or refused state a status
// (with its message, cut to the buffer), never a crash.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "gascomp/gascomp.h"
#include "gascomp/gascomp.hpp"

namespace gascomp {
namespace {

// NaN makes every ordered comparison false, so a check written as "reject if x <= 0" would let it
// through. The refusal tests below use it for that reason.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr char kNaturalGas[] =
    "methane=0.9,ethane=0.05,propane=0.02,nitrogen=0.01,carbon dioxide=0.02";

// A composition handle for the test's lifetime.
class CGas {
 public:
  // The length is passed along with the text. EXPECT is used because the fatal ASSERT macros
  // return from the function and cannot be used in a constructor; after a failure the test goes on
  // and reports further errors.
  explicit CGas(const char* text) {
    char message[200];
    EXPECT_EQ(gascomp_gas_create(text, std::strlen(text), &gas_, message, sizeof message),
              GASCOMP_OK)
        << message;
  }
  ~CGas() { gascomp_gas_free(gas_); }
  // The object owns its handle. A copy would hold the same pointer and free it a second time.
  CGas(const CGas&) = delete;
  CGas& operator=(const CGas&) = delete;
  const gascomp_gas* get() const { return gas_; }

 private:
  // Null until creation succeeds, so the destructor passes null to the free function if no handle
  // was made.
  gascomp_gas* gas_ = nullptr;
};

// Every number here must match cpp_stage, since the tests compare the two results exactly. A
// change to one function needs the same change in the other.
gascomp_stage_input c_stage(const gascomp_gas* gas, int kind, int method) {
  // The empty braces zero all fields, so the ideal-gas values stay zero when a composition is
  // given.
  gascomp_stage_input in{};
  in.gas.composition = gas;
  in.suction_pressure_Pa = 2.0684e6;
  in.suction_temperature_K = 299.82;
  in.discharge_pressure_Pa = 3.62e6;
  in.mass_flow_kg_per_s = 6.3;
  // The order is efficiency kind, efficiency, method, loss as a fraction of gas power, fixed loss
  // in watts, and discharge temperature limit in kelvins.
  in.stage = {kind, 0.78, method, 0.015, 2500, 310};
  in.driver_power_W = 0;  // none
  return in;
}

// This is the C++ twin of c_stage. The driver rating is simply not set here, where the C structure
// says the same with a zero.
StageInputs cpp_stage(EfficiencyKind kind, CompressionMethod method) {
  StageInputs inputs;
  inputs.gas = equation_of_state_gas(read_gas_composition(kNaturalGas));
  inputs.suction_pressure_Pa = 2.0684e6;
  inputs.suction_temperature_K = 299.82;
  inputs.discharge_pressure_Pa = 3.62e6;
  inputs.mass_flow_kg_per_s = 6.3;
  inputs.efficiency_kind = kind;
  inputs.efficiency = 0.78;
  inputs.method = method;
  inputs.losses = {0.015, 2500};
  inputs.discharge_temperature_limit_K = 310;
  return inputs;
}

// The comparisons are exact on purpose. A tolerance could hide a value that was converted or
// recomputed on its way through the C interface.
void expect_same_point(const gascomp_point& c, const CompressionPoint& cpp) {
  EXPECT_EQ(c.pressure_Pa, cpp.pressure_Pa);
  EXPECT_EQ(c.temperature_K, cpp.temperature_K);
  EXPECT_EQ(c.compressibility, cpp.compressibility);
  EXPECT_EQ(c.density_kg_per_m3, cpp.density_kg_per_m3);
  EXPECT_EQ(c.isentropic_exponent, cpp.isentropic_exponent);
  EXPECT_EQ(c.enthalpy_J_per_kg, cpp.enthalpy_J_per_kg);
  EXPECT_EQ(c.entropy_J_per_kg_K, cpp.entropy_J_per_kg_K);
}

// A failed ASSERT in here leaves only this helper, not the test that called it, so the caller
// carries on with its next step.
void expect_same_values(const gascomp_stage_values& c, const StageResult& cpp) {
  ASSERT_TRUE(cpp.ok()) << cpp.message;
  expect_same_point(c.suction, cpp.suction);
  expect_same_point(c.discharge, cpp.discharge);
  expect_same_point(c.isentropic_discharge, cpp.isentropic_discharge);
  EXPECT_EQ(c.inlet_volume_flow_m3_per_s, cpp.inlet_volume_flow_m3_per_s);
  EXPECT_EQ(c.isentropic_head_J_per_kg, cpp.isentropic_head_J_per_kg);
  EXPECT_EQ(c.polytropic_head_J_per_kg, cpp.polytropic_head_J_per_kg);
  EXPECT_EQ(c.isentropic_efficiency, cpp.isentropic_efficiency);
  EXPECT_EQ(c.polytropic_efficiency, cpp.polytropic_efficiency);
  EXPECT_EQ(c.polytropic_exponent, cpp.polytropic_exponent);
  EXPECT_EQ(c.schultz_factor, cpp.schultz_factor);
  EXPECT_EQ(c.mass_flow_kg_per_s, cpp.mass_flow_kg_per_s);
  EXPECT_EQ(c.gas_power_W, cpp.gas_power_W);
  EXPECT_EQ(c.mechanical_losses_W, cpp.mechanical_losses_W);
  EXPECT_EQ(c.shaft_power_W, cpp.shaft_power_W);
}

// The C side holds plain integers, as the C structures do, next to the C++ enumerators they have
// to correspond to.
struct MethodPair {
  int kind;
  int method;
  EfficiencyKind cpp_kind;
  CompressionMethod cpp_method;
};

// The isentropic method goes with the isentropic efficiency and the five others with the
// polytropic one. Crossing them is refused as invalid input, as kRefusals shows for one such pair.
constexpr MethodPair kMethods[] = {
    {GASCOMP_EFFICIENCY_ISENTROPIC, GASCOMP_METHOD_ISENTROPIC, EfficiencyKind::isentropic,
     CompressionMethod::isentropic},
    {GASCOMP_EFFICIENCY_POLYTROPIC, GASCOMP_METHOD_REFERENCE, EfficiencyKind::polytropic,
     CompressionMethod::reference},
    {GASCOMP_EFFICIENCY_POLYTROPIC, GASCOMP_METHOD_SCHULTZ, EfficiencyKind::polytropic,
     CompressionMethod::schultz},
    {GASCOMP_EFFICIENCY_POLYTROPIC, GASCOMP_METHOD_HUNTINGTON, EfficiencyKind::polytropic,
     CompressionMethod::huntington},
    {GASCOMP_EFFICIENCY_POLYTROPIC, GASCOMP_METHOD_SANDBERG_COLBY, EfficiencyKind::polytropic,
     CompressionMethod::sandberg_colby},
    {GASCOMP_EFFICIENCY_POLYTROPIC, GASCOMP_METHOD_MALLEN_SAVILLE, EfficiencyKind::polytropic,
     CompressionMethod::mallen_saville},
};

void expect_same_findings(const gascomp_stage_result* c, const StageResult& cpp) {
  // Starting from 99 shows that the call really writes the count; starting from zero would look
  // right even if it wrote nothing for a result without findings.
  size_t count = 99;
  ASSERT_EQ(gascomp_stage_finding_count(c, &count), GASCOMP_OK);
  ASSERT_EQ(count, cpp.findings.size());
  for (size_t i = 0; i < count; ++i) {
    const char* code = nullptr;
    const char* message = nullptr;
    ASSERT_EQ(gascomp_stage_finding(c, i, &code, &message), GASCOMP_OK);
    EXPECT_EQ(code, cpp.findings[i].code);
    EXPECT_EQ(message, cpp.findings[i].message);
  }
}

TEST(CCompressor, EachMethodAndTheMeasuredStageAreTheCppOnes) {
  const CGas gas(kNaturalGas);
  for (const MethodPair& m : kMethods) {
    // The trace adds the method's number to each failure inside the loop, including those raised
    // in the helpers, which do not know which method is running.
    SCOPED_TRACE("method " + std::to_string(m.method));
    const gascomp_stage_input in = c_stage(gas.get(), m.kind, m.method);
    const StageInputs inputs = cpp_stage(m.cpp_kind, m.cpp_method);
    // The buffer starts with text so that the check below can show a successful run clears it
    // rather than leaving an old message behind.
    char message[200] = "left over";
    gascomp_stage_result* result = nullptr;
    ASSERT_EQ(gascomp_stage_run(&in, &result, message, sizeof message), GASCOMP_OK) << message;
    EXPECT_STREQ(message, "");
    const StageResult cpp = run_stage(inputs);
    gascomp_stage_values values;
    ASSERT_EQ(gascomp_stage_values_of(result, &values), GASCOMP_OK);
    expect_same_values(values, cpp);
    expect_same_findings(result, cpp);
    EXPECT_EQ(cpp.findings.size(), 1u);  // over the 310 K limit; no driver rating
    // The handle must be freed before the variable is used for the next call, which overwrites it;
    // the first result would otherwise leak.
    gascomp_stage_result_free(result);

    // The computed discharge temperature goes back in as if it had been measured. Evaluating it
    // must recover the efficiency of 0.78 that produced it, which closes the loop between the two
    // calls.
    const double T2 = values.discharge.temperature_K;
    ASSERT_EQ(gascomp_stage_evaluate_measured(&in, T2, &result, message, sizeof message),
              GASCOMP_OK)
        << message;
    ASSERT_EQ(gascomp_stage_values_of(result, &values), GASCOMP_OK);
    expect_same_values(values, evaluate_measured_stage(inputs, T2));
    // The efficiency to compare is the one that was given as input. The other kind has a different
    // value for the same stage.
    const double given = m.kind == GASCOMP_EFFICIENCY_ISENTROPIC ? values.isentropic_efficiency
                                                                 : values.polytropic_efficiency;
    EXPECT_NEAR(given, 0.78, 1e-9);
    gascomp_stage_result_free(result);
  }
}

TEST(CCompressor, IdealGasStageWithoutAComposition) {
  gascomp_stage_input in = c_stage(nullptr, GASCOMP_EFFICIENCY_POLYTROPIC, GASCOMP_METHOD_SCHULTZ);
  // A null composition selects the ideal gas, described by k, the molar mass in kg/mol and the
  // compressibility, in that order.
  in.gas = {nullptr, 1.4, 0.02896, 1};
  in.suction_pressure_Pa = 91010;
  in.suction_temperature_K = 308.15;
  // The ratio is 2.7, so the expected discharge is 308.15 * 2.7^0.3663, about 443.4 K.
  in.discharge_pressure_Pa = 2.7 * 91010;
  gascomp_stage_result* result = nullptr;
  // A caller that wants no message may pass a null buffer of size zero.
  ASSERT_EQ(gascomp_stage_run(&in, &result, nullptr, 0), GASCOMP_OK);
  gascomp_stage_values values;
  ASSERT_EQ(gascomp_stage_values_of(result, &values), GASCOMP_OK);
  // T2 = T1 r^((k-1)/(k eta_p)).
  EXPECT_NEAR(values.discharge.temperature_K, 308.15 * std::pow(2.7, 0.4 / (1.4 * 0.78)), 1e-10);
  gascomp_stage_result_free(result);
}

// The numbers must match c_train and kCooler digit for digit, because the results are compared
// exactly. The total pressure ratio is 3.
TrainInputs cpp_train() {
  TrainInputs inputs;
  inputs.gas = equation_of_state_gas(read_gas_composition(kNaturalGas));
  inputs.suction_pressure_Pa = 2068427.1864;
  inputs.suction_temperature_K = 299.81666666666666;
  inputs.discharge_pressure_Pa = 6205281.5592;
  inputs.mass_flow_kg_per_s = 6.2999;
  inputs.stages = 2;
  // One cooler for two stages, given as outlet temperature in kelvins and pressure drop in
  // pascals.
  inputs.intercoolers = {{316.48333333333335, 34473.786}};
  // The efficiency's kind is left at its default here, while c_train names the polytropic one. The
  // two trains agree only as long as that is the default.
  inputs.efficiency = 0.78;
  inputs.method = CompressionMethod::huntington;
  inputs.losses = {0.015, 100};
  inputs.discharge_temperature_limit_K = 330;
  inputs.driver_power_W = 1e6;
  return inputs;
}

// The C structure keeps a pointer to the cooler. It lives at namespace scope because a local
// variable of c_train would be gone by the time the returned structure is used.
const gascomp_intercooler kCooler = {316.48333333333335, 34473.786};

gascomp_train_input c_train(const gascomp_gas* gas) {
  gascomp_train_input in{};
  in.gas.composition = gas;
  in.suction_pressure_Pa = 2068427.1864;
  in.suction_temperature_K = 299.81666666666666;
  in.discharge_pressure_Pa = 6205281.5592;
  in.mass_flow_kg_per_s = 6.2999;
  in.stages = 2;
  in.intercoolers = &kCooler;
  // The count belongs to the pointer above, and the two must change together.
  in.intercooler_count = 1;
  // One set of settings serves all stages, so the temperature limit of 330 K applies to each of
  // them.
  in.stage = {GASCOMP_EFFICIENCY_POLYTROPIC, 0.78, GASCOMP_METHOD_HUNTINGTON, 0.015, 100, 330};
  in.driver_power_W = 1e6;
  return in;
}

TEST(CCompressor, CooledTrainIsTheCppTrain) {
  const CGas gas(kNaturalGas);
  const gascomp_train_input in = c_train(gas.get());
  gascomp_train_result* result = nullptr;
  char message[200];
  ASSERT_EQ(gascomp_train_run(&in, &result, message, sizeof message), GASCOMP_OK) << message;
  // The C++ train runs once and supplies the expected value for every accessor that follows.
  const TrainResult cpp = run_train(cpp_train());
  ASSERT_TRUE(cpp.ok()) << cpp.message;

  size_t count = 0;
  ASSERT_EQ(gascomp_train_stage_count(result, &count), GASCOMP_OK);
  ASSERT_EQ(count, 2u);
  for (size_t i = 0; i < count; ++i) {
    gascomp_stage_values values;
    ASSERT_EQ(gascomp_train_stage_values(result, i, &values), GASCOMP_OK);
    expect_same_values(values, cpp.stages[i]);
  }
  gascomp_intercooler_values cooler;
  ASSERT_EQ(gascomp_train_intercooler_values(result, 0, &cooler), GASCOMP_OK);
  expect_same_point(cooler.inlet, cpp.intercoolers[0].inlet);
  expect_same_point(cooler.outlet, cpp.intercoolers[0].outlet);
  EXPECT_EQ(cooler.duty_W, cpp.intercoolers[0].duty_W);
  // C has no optional value, so a flag tells whether the dew point field holds anything.
  EXPECT_EQ(cooler.has_water_dew_point, 0);  // no water in the gas
  EXPECT_EQ(cooler.water_condenses, 0);

  gascomp_train_totals totals;
  ASSERT_EQ(gascomp_train_totals_of(result, &totals), GASCOMP_OK);
  EXPECT_EQ(totals.stage_pressure_ratio, cpp.stage_pressure_ratio);
  EXPECT_EQ(totals.isentropic_head_J_per_kg, cpp.isentropic_head_J_per_kg);
  EXPECT_EQ(totals.polytropic_head_J_per_kg, cpp.polytropic_head_J_per_kg);
  EXPECT_EQ(totals.isentropic_efficiency, cpp.isentropic_efficiency);
  EXPECT_EQ(totals.polytropic_efficiency, cpp.polytropic_efficiency);
  EXPECT_EQ(totals.gas_power_W, cpp.gas_power_W);
  EXPECT_EQ(totals.mechanical_losses_W, cpp.mechanical_losses_W);
  EXPECT_EQ(totals.shaft_power_W, cpp.shaft_power_W);

  ASSERT_EQ(gascomp_train_finding_count(result, &count), GASCOMP_OK);
  ASSERT_EQ(count, cpp.findings.size());
  // Requiring two findings makes sure the loop below reads past index 0, so an accessor that
  // ignored its index could be caught.
  EXPECT_GE(count, 2u);
  for (size_t i = 0; i < count; ++i) {
    const char* code = nullptr;
    const char* text = nullptr;
    ASSERT_EQ(gascomp_train_finding(result, i, &code, &text), GASCOMP_OK);
    EXPECT_EQ(code, cpp.findings[i].code);
    EXPECT_EQ(text, cpp.findings[i].message);
  }
  gascomp_train_result_free(result);

  // The same train at a given interstage pressure.
  gascomp_train_input given = in;
  // The input stores only the address, so this variable has to stay alive until the run has
  // returned.
  const double interstage = 3.6e6;
  // With a pressure given the number of stages follows from it: one interstage pressure means two
  // stages. Zero leaves the count to that rule, though with no pressures it would be refused.
  given.stages = 0;
  given.interstage_pressures_Pa = &interstage;
  given.interstage_pressure_count = 1;
  ASSERT_EQ(gascomp_train_run(&given, &result, message, sizeof message), GASCOMP_OK) << message;
  gascomp_stage_values first;
  ASSERT_EQ(gascomp_train_stage_values(result, 0, &first), GASCOMP_OK);
  EXPECT_EQ(first.discharge.pressure_Pa, 3.6e6);
  gascomp_train_result_free(result);
}

// Errors in the call itself, such as a null pointer, an unknown enumerator or an index past the
// end, have their own statuses, apart from the ones for inputs and states that the calculation
// refuses.
TEST(CCompressor, BadArgumentsAreNegativeStatuses) {
  const CGas gas(kNaturalGas);
  const gascomp_stage_input in =
      c_stage(gas.get(), GASCOMP_EFFICIENCY_POLYTROPIC, GASCOMP_METHOD_SCHULTZ);
  gascomp_stage_result* result = nullptr;
  char message[64];
  EXPECT_EQ(gascomp_stage_run(nullptr, &result, message, sizeof message), GASCOMP_NULL_ARGUMENT);
  EXPECT_EQ(gascomp_stage_run(&in, nullptr, message, sizeof message), GASCOMP_NULL_ARGUMENT);
  EXPECT_EQ(gascomp_stage_evaluate_measured(nullptr, 350, &result, nullptr, 0),
            GASCOMP_NULL_ARGUMENT);
  EXPECT_EQ(gascomp_stage_evaluate_measured(&in, 350, nullptr, nullptr, 0), GASCOMP_NULL_ARGUMENT);

  // The expected status says which of the two settings is at fault; in each case the other one is
  // valid.
  struct BadSetting {
    int kind;
    int method;
    int status;
  };
  for (const BadSetting& b :
       {BadSetting{7, GASCOMP_METHOD_SCHULTZ, GASCOMP_UNKNOWN_EFFICIENCY_KIND},
        BadSetting{-1, GASCOMP_METHOD_SCHULTZ, GASCOMP_UNKNOWN_EFFICIENCY_KIND},
        BadSetting{GASCOMP_EFFICIENCY_POLYTROPIC, 6, GASCOMP_UNKNOWN_METHOD},
        BadSetting{GASCOMP_EFFICIENCY_POLYTROPIC, -1, GASCOMP_UNKNOWN_METHOD}}) {
    const int kind = b.kind, method = b.method, status = b.status;
    gascomp_stage_input bad = in;
    bad.stage.efficiency_kind = kind;
    bad.stage.method = method;
    static char sentinel;
    // The address only has to differ from null and is not dereferenced. Starting from null could
    // not show that a failing call clears the caller's handle.
    result = reinterpret_cast<gascomp_stage_result*>(&sentinel);  // overwritten with null
    EXPECT_EQ(gascomp_stage_run(&bad, &result, nullptr, 0), status);
    EXPECT_EQ(result, nullptr);
    // The same wrong setting goes through the train call, which must answer with the same status
    // as the stage call.
    gascomp_train_input train = c_train(gas.get());
    train.stage.efficiency_kind = kind;
    train.stage.method = method;
    gascomp_train_result* train_result = nullptr;
    EXPECT_EQ(gascomp_train_run(&train, &train_result, nullptr, 0), status);
  }

  // Accessors: null handles, null outputs, indexes past the end.
  ASSERT_EQ(gascomp_stage_run(&in, &result, nullptr, 0), GASCOMP_OK);
  // The result now holds a real handle, so in the checks below the null argument is the one thing
  // wrong.
  gascomp_stage_values values;
  size_t count = 0;
  const char* code = nullptr;
  const char* text = nullptr;
  EXPECT_EQ(gascomp_stage_values_of(nullptr, &values), GASCOMP_NULL_ARGUMENT);
  EXPECT_EQ(gascomp_stage_values_of(result, nullptr), GASCOMP_NULL_ARGUMENT);
  EXPECT_EQ(gascomp_stage_finding_count(nullptr, &count), GASCOMP_NULL_ARGUMENT);
  EXPECT_EQ(gascomp_stage_finding_count(result, nullptr), GASCOMP_NULL_ARGUMENT);
  EXPECT_EQ(gascomp_stage_finding(nullptr, 0, &code, &text), GASCOMP_NULL_ARGUMENT);
  EXPECT_EQ(gascomp_stage_finding(result, 0, nullptr, &text), GASCOMP_NULL_ARGUMENT);
  EXPECT_EQ(gascomp_stage_finding(result, 0, &code, nullptr), GASCOMP_NULL_ARGUMENT);
  ASSERT_EQ(gascomp_stage_finding_count(result, &count), GASCOMP_OK);
  // An index equal to the count is the first one past the end, the place where an off-by-one error
  // would show.
  EXPECT_EQ(gascomp_stage_finding(result, count, &code, &text), GASCOMP_INDEX_OUT_OF_RANGE);
  gascomp_stage_result_free(result);
  // Freeing null must do nothing, as with the C library's free, so that callers can clean up
  // without a test.
  gascomp_stage_result_free(nullptr);

  gascomp_train_input train = c_train(gas.get());
  gascomp_train_result* train_result = nullptr;
  EXPECT_EQ(gascomp_train_run(nullptr, &train_result, nullptr, 0), GASCOMP_NULL_ARGUMENT);
  EXPECT_EQ(gascomp_train_run(&train, nullptr, nullptr, 0), GASCOMP_NULL_ARGUMENT);
  // The count of coolers stays at 1, so the null pointer contradicts it.
  train.intercoolers = nullptr;
  EXPECT_EQ(gascomp_train_run(&train, &train_result, nullptr, 0), GASCOMP_NULL_ARGUMENT);
  // The input is rebuilt so that the missing cooler does not also cause the next refusal.
  train = c_train(gas.get());
  train.interstage_pressure_count = 1;  // with no pressures
  EXPECT_EQ(gascomp_train_run(&train, &train_result, nullptr, 0), GASCOMP_NULL_ARGUMENT);
  EXPECT_EQ(train_result, nullptr);

  train = c_train(gas.get());
  ASSERT_EQ(gascomp_train_run(&train, &train_result, nullptr, 0), GASCOMP_OK);
  gascomp_intercooler_values cooler;
  gascomp_train_totals totals;
  EXPECT_EQ(gascomp_train_stage_count(nullptr, &count), GASCOMP_NULL_ARGUMENT);
  EXPECT_EQ(gascomp_train_stage_count(train_result, nullptr), GASCOMP_NULL_ARGUMENT);
  EXPECT_EQ(gascomp_train_stage_values(nullptr, 0, &values), GASCOMP_NULL_ARGUMENT);
  EXPECT_EQ(gascomp_train_stage_values(train_result, 0, nullptr), GASCOMP_NULL_ARGUMENT);
  // The train has two stages and one cooler, so index 2 here and index 1 for the cooler below are
  // the first invalid ones.
  EXPECT_EQ(gascomp_train_stage_values(train_result, 2, &values), GASCOMP_INDEX_OUT_OF_RANGE);
  EXPECT_EQ(gascomp_train_intercooler_values(nullptr, 0, &cooler), GASCOMP_NULL_ARGUMENT);
  EXPECT_EQ(gascomp_train_intercooler_values(train_result, 0, nullptr), GASCOMP_NULL_ARGUMENT);
  EXPECT_EQ(gascomp_train_intercooler_values(train_result, 1, &cooler), GASCOMP_INDEX_OUT_OF_RANGE);
  EXPECT_EQ(gascomp_train_totals_of(nullptr, &totals), GASCOMP_NULL_ARGUMENT);
  EXPECT_EQ(gascomp_train_totals_of(train_result, nullptr), GASCOMP_NULL_ARGUMENT);
  EXPECT_EQ(gascomp_train_finding_count(nullptr, &count), GASCOMP_NULL_ARGUMENT);
  EXPECT_EQ(gascomp_train_finding_count(train_result, nullptr), GASCOMP_NULL_ARGUMENT);
  EXPECT_EQ(gascomp_train_finding(nullptr, 0, &code, &text), GASCOMP_NULL_ARGUMENT);
  EXPECT_EQ(gascomp_train_finding(train_result, 0, nullptr, &text), GASCOMP_NULL_ARGUMENT);
  ASSERT_EQ(gascomp_train_finding_count(train_result, &count), GASCOMP_OK);
  EXPECT_EQ(gascomp_train_finding(train_result, count, &code, &text), GASCOMP_INDEX_OUT_OF_RANGE);
  gascomp_train_result_free(train_result);
  gascomp_train_result_free(nullptr);
}

// Refused inputs and states: a positive status, no handle, the message.
struct Refusal {
  const char* what;
  // Each function changes the valid stage in one respect. It captures nothing, so it converts to a
  // plain function pointer.
  void (*change)(gascomp_stage_input&);
  int status;
  // A part of the message is enough. For a refused state the text continues with details after the
  // colon.
  const char* message;
};

// A NaN discharge pressure is reported as not being above the suction pressure, because it fails
// that comparison like any value that is too low. For the driver rating zero means none, but a
// negative value is an error.
const Refusal kRefusals[] = {
    {"NaN suction pressure", [](gascomp_stage_input& in) { in.suction_pressure_Pa = kNaN; },
     GASCOMP_STAGE_INVALID_INPUT, "the suction pressure must be positive"},
    {"NaN discharge pressure", [](gascomp_stage_input& in) { in.discharge_pressure_Pa = kNaN; },
     GASCOMP_STAGE_INVALID_INPUT, "the discharge pressure must be above the suction pressure"},
    {"NaN flow", [](gascomp_stage_input& in) { in.mass_flow_kg_per_s = kNaN; },
     GASCOMP_STAGE_INVALID_INPUT, "the mass flow must be zero or positive"},
    {"NaN limit", [](gascomp_stage_input& in) { in.stage.discharge_temperature_limit_K = kNaN; },
     GASCOMP_STAGE_INVALID_INPUT, "the discharge temperature limit must be positive"},
    {"negative driver rating", [](gascomp_stage_input& in) { in.driver_power_W = -1; },
     GASCOMP_STAGE_INVALID_INPUT, "the driver rating must be positive"},
    {"method against the efficiency",
     [](gascomp_stage_input& in) { in.stage.method = GASCOMP_METHOD_ISENTROPIC; },
     GASCOMP_STAGE_INVALID_INPUT, "a polytropic efficiency goes with a polytropic method"},
    {"ideal gas without Z",
     [](gascomp_stage_input& in) {
       // The compressibility has to be given for an ideal gas. A zero left from clearing the
       // structure is refused, not read as 1.
       in.gas = {nullptr, 1.4, 0.029, 0};
     },
     GASCOMP_STAGE_INVALID_INPUT, "the ideal gas's compressibility must be positive"},
    {"suction above the equation of state's range",
     [](gascomp_stage_input& in) { in.suction_temperature_K = 800; }, GASCOMP_STAGE_STATE_FAILED,
     "the suction state: "},
};

// A refused calculation must give a positive status, leave the handle null and explain itself.
// Each case goes through both the normal run and the measured one.
TEST(CCompressor, RefusalsArePositiveStatusesWithMessages) {
  const CGas gas(kNaturalGas);
  for (const Refusal& refusal : kRefusals) {
    SCOPED_TRACE(refusal.what);
    gascomp_stage_input in =
        c_stage(gas.get(), GASCOMP_EFFICIENCY_POLYTROPIC, GASCOMP_METHOD_SCHULTZ);
    // The input is built anew for each case, so the changes do not add up.
    refusal.change(in);
    gascomp_stage_result* result = nullptr;
    char message[200];
    EXPECT_EQ(gascomp_stage_run(&in, &result, message, sizeof message), refusal.status);
    EXPECT_EQ(result, nullptr);
    EXPECT_NE(std::strstr(message, refusal.message), nullptr) << message;
    // The measured temperature of 360 K is not at fault here. The same message must come back, so
    // the common inputs are judged alike on both paths.
    EXPECT_EQ(gascomp_stage_evaluate_measured(&in, 360, &result, message, sizeof message),
              refusal.status);
    EXPECT_EQ(result, nullptr);
    EXPECT_NE(std::strstr(message, refusal.message), nullptr) << message;
  }
}

TEST(CCompressor, MeasuredTemperatureRefusals) {
  const CGas gas(kNaturalGas);
  const gascomp_stage_input in =
      c_stage(gas.get(), GASCOMP_EFFICIENCY_POLYTROPIC, GASCOMP_METHOD_REFERENCE);
  // The suction is at 299.82 K, so 300 K is above it but still below the isentropic discharge for
  // a pressure ratio of 1.75. Being a plausible number is not enough.
  for (double T2 : {kNaN, 0.0, 300.0}) {
    gascomp_stage_result* result = nullptr;
    char message[200];
    EXPECT_EQ(gascomp_stage_evaluate_measured(&in, T2, &result, message, sizeof message),
              GASCOMP_STAGE_INVALID_INPUT)
        << T2;
    EXPECT_EQ(result, nullptr);
    EXPECT_NE(std::strstr(message, "discharge temperature"), nullptr) << message;
  }
}

TEST(CCompressor, TrainRefusalsNameTheirPlace) {
  const CGas gas(kNaturalGas);
  char message[200];
  gascomp_train_result* result = nullptr;
  gascomp_train_input in = c_train(gas.get());
  in.stages = 0;
  EXPECT_EQ(gascomp_train_run(&in, &result, message, sizeof message), GASCOMP_STAGE_INVALID_INPUT);
  EXPECT_STREQ(message, "the number of stages must be from 1 to 1000");
  // This is the largest value of size_t. It would become -1 if narrowed to a signed integer, and a
  // train of that size could not be allocated, so the count has to be checked first.
  in.stages = static_cast<size_t>(-1);
  EXPECT_EQ(gascomp_train_run(&in, &result, message, sizeof message), GASCOMP_STAGE_INVALID_INPUT);
  EXPECT_STREQ(message, "the number of stages must be from 1 to 1000");

  in = c_train(gas.get());
  // The input refers to this local cooler by address, so it has to outlive the run below.
  const gascomp_intercooler hot = {750, 0};  // past the equation of state's 700 K
  in.intercoolers = &hot;
  EXPECT_EQ(gascomp_train_run(&in, &result, message, sizeof message), GASCOMP_STAGE_STATE_FAILED);
  EXPECT_EQ(result, nullptr);
  // The prefix is 29 characters long. What follows is the reason for the refused state, which this
  // test leaves open.
  EXPECT_EQ(std::strncmp(message, "the outlet of intercooler 1: ", 29), 0) << message;

  in = c_train(gas.get());
  // Three stages need two coolers or none, and c_train supplies one.
  in.stages = 3;
  in.interstage_pressure_count = 0;
  EXPECT_EQ(gascomp_train_run(&in, &result, message, sizeof message), GASCOMP_STAGE_INVALID_INPUT);
  EXPECT_NE(std::strstr(message, "one intercooler between each two stages, or none"), nullptr)
      << message;
}

TEST(CCompressor, MessagesAreCutToTheBuffer) {
  const CGas gas(kNaturalGas);
  gascomp_stage_input in =
      c_stage(gas.get(), GASCOMP_EFFICIENCY_POLYTROPIC, GASCOMP_METHOD_SCHULTZ);
  in.suction_pressure_Pa = kNaN;
  gascomp_stage_result* result = nullptr;
  char buffer[16];
  std::memset(buffer, 'x', sizeof buffer);
  // Of the 8 bytes one goes to the terminating null, which leaves 7 characters: "the suc". The
  // real buffer is larger, so that a write past the given size can be seen.
  EXPECT_EQ(gascomp_stage_run(&in, &result, buffer, 8), GASCOMP_STAGE_INVALID_INPUT);
  EXPECT_STREQ(buffer, "the suc");
  EXPECT_EQ(buffer[8], 'x');  // nothing past the size given
  // With a size of 1 there is room for the terminator alone, so the message becomes empty.
  EXPECT_EQ(gascomp_stage_run(&in, &result, buffer, 1), GASCOMP_STAGE_INVALID_INPUT);
  EXPECT_STREQ(buffer, "");
  // The earlier calls have written to the buffer, so it is filled again. Otherwise the next check
  // could not tell an untouched first byte from an old terminator.
  std::memset(buffer, 'x', sizeof buffer);
  // A size of zero leaves no room even for the terminator, so nothing may be written.
  EXPECT_EQ(gascomp_stage_run(&in, &result, buffer, 0), GASCOMP_STAGE_INVALID_INPUT);
  EXPECT_EQ(buffer[0], 'x');
  // A null buffer is accepted even with a nonzero size: the caller gets the status and loses only
  // the text.
  EXPECT_EQ(gascomp_stage_run(&in, &result, nullptr, 100), GASCOMP_STAGE_INVALID_INPUT);
  EXPECT_EQ(result, nullptr);
}

}  // namespace
}  // namespace gascomp
