// The library's compressor stages and trains in C++: each method on the
// examples' gases gives exactly compression/'s own results, as do a
// cooled two-stage train and the measured stage; the measured stage gives
// back the efficiency that predicted its discharge; the ideal gas follows
// the textbook closed forms; and every refusal is a status with a message.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "compression/stage.h"
#include "compression/train.h"
#include "gascomp/gascomp.hpp"
#include "thermo/composition.h"
#include "thermo/mixture.h"

namespace gascomp {
namespace {

// Every ordered comparison with NaN is false, so a range check written as "refuse if x <= 0" would
// let it through. The refusal tables use it to catch that.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Builds the mixture with thermo/'s own parser, apart from the library's read_gas_composition, so
// that the two routes can be compared. EXPECT is used because gtest's ASSERT macros need a
// function returning void.
thermo::Mixture thermo_mixture(std::string_view text) {
  const thermo::CompositionResult composition = thermo::parse_composition_text(text);
  EXPECT_TRUE(composition.ok()) << composition.message;
  return thermo::make_mixture(composition.composition);
}

// The examples' gases at suction states near the examples' own.
struct GasCase {
  const char* name;
  const char* composition;
  double suction_pressure_Pa;
  double suction_temperature_K;
  double discharge_pressure_Pa;
};

// Pressure ratios are about 1.75, 2.13 and 1.67. Tests pick gases by position: [0] is the natural
// gas for the refusals and the train, [2] the CO2 on which the methods must differ. Keep the order
// when adding a row.
constexpr GasCase kGasCases[] = {
    {"natural gas", "methane=0.9,ethane=0.05,propane=0.02,nitrogen=0.01,carbon dioxide=0.02",
     2.0684e6, 299.82, 3.62e6},
    {"hydrogen", "hydrogen=0.995,methane=0.005", 20e5, 308.15, 42.5e5},
    {"CO2", "carbon dioxide=0.99,nitrogen=0.008,oxygen=0.002", 1.5e6, 303.15, 2.5e6},
};

// Pairs the library's method and efficiency kind with those that compression/ must be given for
// the same calculation.
struct MethodCase {
  CompressionMethod method;
  EfficiencyKind kind;
  compression::Method compression_method;
  compression::EfficiencyKind compression_kind;
};

// compression/ is asked for the isentropic calculation through the efficiency kind, so that row
// carries schultz as its method. The refusal tests take [1] and [2] and need both to be
// polytropic, so the order matters here as well.
constexpr MethodCase kMethods[] = {
    {CompressionMethod::isentropic, EfficiencyKind::isentropic, compression::Method::schultz,
     compression::EfficiencyKind::isentropic},
    {CompressionMethod::reference, EfficiencyKind::polytropic, compression::Method::reference,
     compression::EfficiencyKind::polytropic},
    {CompressionMethod::schultz, EfficiencyKind::polytropic, compression::Method::schultz,
     compression::EfficiencyKind::polytropic},
    {CompressionMethod::huntington, EfficiencyKind::polytropic, compression::Method::huntington,
     compression::EfficiencyKind::polytropic},
    {CompressionMethod::sandberg_colby, EfficiencyKind::polytropic,
     compression::Method::sandberg_colby, compression::EfficiencyKind::polytropic},
    {CompressionMethod::mallen_saville, EfficiencyKind::polytropic,
     compression::Method::mallen_saville, compression::EfficiencyKind::polytropic},
};

// The flow, efficiency, losses and limits are written out again in compression_input. Change a
// number in both places, or the exact comparisons fail.
StageInputs stage_inputs(const GasCase& c, const MethodCase& m) {
  StageInputs inputs;
  inputs.gas = equation_of_state_gas(read_gas_composition(c.composition));
  inputs.suction_pressure_Pa = c.suction_pressure_Pa;
  inputs.suction_temperature_K = c.suction_temperature_K;
  inputs.discharge_pressure_Pa = c.discharge_pressure_Pa;
  inputs.mass_flow_kg_per_s = 6.3;
  inputs.efficiency_kind = m.kind;
  inputs.efficiency = 0.78;
  inputs.method = m.method;
  // Nonzero losses, so that the mechanical losses and the shaft power are really tested.
  inputs.losses = {0.015, 2500};
  // Low enough to be exceeded: both findings appear.
  inputs.discharge_temperature_limit_K = 310;
  // At 6.3 kg/s an enthalpy rise of only 159 J/kg already takes 1000 W.
  inputs.driver_power_W = 1000;
  return inputs;
}

// The same stage as compression/ takes it.
compression::StageInput compression_input(const thermo::Mixture& mixture, const GasCase& c,
                                          const MethodCase& m) {
  // Filled by hand from the same case rather than converted from StageInputs, so a mistake in the
  // library's own conversion shows up as a difference.
  compression::StageInput in;
  in.gas = compression::real_gas(mixture);
  in.suction_pressure_Pa = c.suction_pressure_Pa;
  in.suction_temperature_K = c.suction_temperature_K;
  in.discharge_pressure_Pa = c.discharge_pressure_Pa;
  in.mass_flow_kg_per_s = 6.3;
  in.efficiency = {m.compression_kind, 0.78};
  in.method = m.compression_method;
  in.losses = {0.015, 2500};
  in.limits.discharge_temperature_K = 310;
  in.limits.driver_power_W = 1000;
  return in;
}

// Exact equality on purpose: the library should hand over compression/'s numbers untouched, and a
// tolerance could hide a second calculation or a unit conversion on the way.
void expect_same_point(const CompressionPoint& got, const compression::Point& want) {
  EXPECT_EQ(got.pressure_Pa, want.pressure_Pa);
  EXPECT_EQ(got.temperature_K, want.temperature_K);
  EXPECT_EQ(got.compressibility, want.compressibility);
  EXPECT_EQ(got.density_kg_per_m3, want.density_kg_per_m3);
  EXPECT_EQ(got.isentropic_exponent, want.isentropic_exponent);
  EXPECT_EQ(got.enthalpy_J_per_kg, want.enthalpy_J_per_kg);
  EXPECT_EQ(got.entropy_J_per_kg_K, want.entropy_J_per_kg_K);
}

// Compares in order, so the same findings in another sequence count as a difference.
void expect_same_findings(const std::vector<CompressionFinding>& got,
                          const std::vector<compression::Finding>& want) {
  // Guards the indexing below. A failed ASSERT leaves only this helper; the calling test goes on.
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].code, want[i].code);
    EXPECT_EQ(got[i].message, want[i].message);
    // The value and the limit as found; NaN for a finding that has none.
    EXPECT_TRUE(got[i].value == want[i].value ||
                (std::isnan(got[i].value) && std::isnan(want[i].value)));
    EXPECT_TRUE(got[i].limit == want[i].limit ||
                (std::isnan(got[i].limit) && std::isnan(want[i].limit)));
    // For these two codes the value must lie above the limit, which catches the two being swapped
    // on both sides alike.
    if (got[i].code == "discharge_temperature_limit" || got[i].code == "driver_power_limit") {
      EXPECT_GT(got[i].value, got[i].limit) << got[i].message;
    }
  }
}

// compression/'s own result is checked first, so a case that it refuses is reported as such and
// not as a mismatch in the library.
void expect_same_stage(const StageResult& got, const compression::StageResult& want) {
  ASSERT_TRUE(want.ok()) << want.message;
  ASSERT_TRUE(got.ok()) << got.message;
  expect_same_point(got.suction, want.suction);
  expect_same_point(got.discharge, want.discharge);
  expect_same_point(got.isentropic_discharge, want.isentropic_discharge);
  EXPECT_EQ(got.inlet_volume_flow_m3_per_s, want.inlet_volume_flow_m3_per_s);
  EXPECT_EQ(got.isentropic_head_J_per_kg, want.isentropic_head_J_per_kg);
  EXPECT_EQ(got.polytropic_head_J_per_kg, want.polytropic_head_J_per_kg);
  EXPECT_EQ(got.isentropic_efficiency, want.isentropic_efficiency);
  EXPECT_EQ(got.polytropic_efficiency, want.polytropic_efficiency);
  EXPECT_EQ(got.polytropic_exponent, want.polytropic_exponent);
  EXPECT_EQ(got.schultz_factor, want.schultz_factor);
  EXPECT_EQ(got.mass_flow_kg_per_s, want.mass_flow_kg_per_s);
  EXPECT_EQ(got.gas_power_W, want.gas_power_W);
  EXPECT_EQ(got.mechanical_losses_W, want.mechanical_losses_W);
  EXPECT_EQ(got.shaft_power_W, want.shaft_power_W);
  expect_same_findings(got.findings, want.findings);
}

// Runs the three gases through the six methods, 18 stages in all, and compares each field by
// field.
TEST(CompressorLibrary, EachMethodIsCompressionsStage) {
  for (const GasCase& c : kGasCases) {
    const thermo::Mixture mixture = thermo_mixture(c.composition);
    for (const MethodCase& m : kMethods) {
      // The loops share their check lines, so without this trace a failure would not tell which
      // gas and method it belongs to.
      SCOPED_TRACE(std::string(c.name) + ", method " + std::to_string(int(m.method)));
      const StageResult got = run_stage(stage_inputs(c, m));
      expect_same_stage(got, compression::run_stage(compression_input(mixture, c, m)));
      // One finding for the 310 K limit and one for the 1000 W driver. Without this count, two
      // empty lists would also compare as equal.
      EXPECT_EQ(got.findings.size(), 2u);
    }
  }
}

// Predicts a discharge temperature, then gives it back as if it had been measured. The evaluation
// must match compression/'s exactly and must return the efficiency that the prediction started
// from.
TEST(CompressorLibrary, MeasuredStageIsCompressionsAndGivesTheEfficiencyBack) {
  for (const GasCase& c : kGasCases) {
    const thermo::Mixture mixture = thermo_mixture(c.composition);
    for (const MethodCase& m : kMethods) {
      SCOPED_TRACE(std::string(c.name) + ", method " + std::to_string(int(m.method)));
      const StageInputs inputs = stage_inputs(c, m);
      const StageResult forward = run_stage(inputs);
      ASSERT_TRUE(forward.ok()) << forward.message;
      // The unrounded prediction is passed on; a rounded temperature would not bring the
      // efficiency back to within 1e-9.
      const double T2 = forward.discharge.temperature_K;
      const StageResult back = evaluate_measured_stage(inputs, T2);
      expect_same_stage(back,
                        compression::evaluate_measured_stage(compression_input(mixture, c, m), T2));
      // The efficiency kind tells which of the two was an input; the other was derived, and is
      // compared with the forward run below.
      const double given = m.kind == EfficiencyKind::isentropic ? back.isentropic_efficiency
                                                                : back.polytropic_efficiency;
      EXPECT_NEAR(given, 0.78, 1e-9);
      EXPECT_NEAR(back.isentropic_efficiency, forward.isentropic_efficiency, 1e-9);
      EXPECT_NEAR(back.polytropic_efficiency, forward.polytropic_efficiency, 1e-9);
    }
  }
}

TEST(CompressorLibrary, MethodsDifferOnTheRealGas) {
  // The mapping of each method reaches a different calculation.
  const GasCase& c = kGasCases[2];
  // Discharge temperatures of the methods run so far. Each new one is compared with all of them,
  // which makes 10 pairs for the five polytropic methods.
  std::vector<double> discharge;
  for (const MethodCase& m : kMethods) {
    // Its 0.78 is an isentropic efficiency, so its temperature would differ for that reason alone
    // and prove nothing about the mapping.
    if (m.kind == EfficiencyKind::isentropic) continue;
    const StageResult r = run_stage(stage_inputs(c, m));
    ASSERT_TRUE(r.ok()) << r.message;
    for (double seen : discharge)
      EXPECT_NE(r.discharge.temperature_K, seen) << "method " << int(m.method);
    discharge.push_back(r.discharge.temperature_K);
  }
}

// The natural-gas booster's train: two stages at a common ratio, the
// intercooler at 110 degF with a 5 psi drop.
TrainInputs booster_train() {
  // The overall pressure ratio is exactly 3, which the check on the common stage ratio relies on.
  TrainInputs inputs;
  inputs.gas = equation_of_state_gas(read_gas_composition(kGasCases[0].composition));
  inputs.suction_pressure_Pa = 2068427.1864;
  inputs.suction_temperature_K = 299.81666666666666;
  inputs.discharge_pressure_Pa = 6205281.5592;
  inputs.mass_flow_kg_per_s = 6.2999;
  inputs.stages = 2;
  // 110 degF is (110 - 32) / 1.8 + 273.15 = 316.4833 K, and 5 psi is 5 * 6894.757 = 34473.79 Pa.
  inputs.intercoolers = {{316.48333333333335, 34473.786}};
  inputs.efficiency = 0.78;
  inputs.method = CompressionMethod::schultz;
  inputs.losses = {0.015, 0};
  // Set low enough for both stages to exceed it; with the driver's rating below, that gives the
  // three findings the train test counts.
  inputs.discharge_temperature_limit_K = 330;
  inputs.driver_power_W = 1e6;
  return inputs;
}

// Suction, discharge, flow and interstage pressures come from the inputs, so the function serves
// both variants of the train. Efficiency, method, losses, cooler and limits are repeated from
// booster_train and must be kept in step with it.
compression::TrainInput compression_train(const thermo::Mixture& mixture,
                                          const TrainInputs& inputs) {
  compression::TrainInput in;
  in.gas = compression::real_gas(mixture);
  in.suction_pressure_Pa = inputs.suction_pressure_Pa;
  in.suction_temperature_K = inputs.suction_temperature_K;
  in.discharge_pressure_Pa = inputs.discharge_pressure_Pa;
  in.mass_flow_kg_per_s = inputs.mass_flow_kg_per_s;
  compression::TrainStage stage;
  stage.efficiency = {compression::EfficiencyKind::polytropic, 0.78};
  stage.method = compression::Method::schultz;
  stage.losses = {0.015, 0};
  stage.discharge_temperature_limit_K = 330;
  // compression/ describes each stage separately, while the library gives one efficiency and
  // method for the whole train; two equal copies express the same thing.
  in.stages.assign(2, stage);
  in.intercoolers = {{316.48333333333335, 34473.786}};
  // Empty for the train with a common ratio; the second variant puts one pressure here.
  in.stage_discharge_pressures_Pa = inputs.interstage_pressures_Pa;
  in.driver_power_W = 1e6;
  return in;
}

// Compares the stages, the coolers and then the totals. The train's two efficiencies have no
// counterpart to compare with, so they are worked out here from compression/'s heads and enthalpy
// rises.
void expect_same_train(const TrainResult& got, const compression::TrainResult& want) {
  ASSERT_TRUE(want.ok()) << want.message;
  ASSERT_TRUE(got.ok()) << got.message;
  ASSERT_EQ(got.stages.size(), want.stages.size());
  for (std::size_t i = 0; i < got.stages.size(); ++i) {
    SCOPED_TRACE("stage " + std::to_string(i + 1));
    expect_same_stage(got.stages[i], want.stages[i]);
  }
  ASSERT_EQ(got.intercoolers.size(), want.coolers.size());
  for (std::size_t i = 0; i < got.intercoolers.size(); ++i) {
    expect_same_point(got.intercoolers[i].inlet, want.coolers[i].inlet);
    expect_same_point(got.intercoolers[i].outlet, want.coolers[i].outlet);
    EXPECT_EQ(got.intercoolers[i].duty_W, want.coolers[i].duty_W);
    EXPECT_EQ(got.intercoolers[i].water_dew_point_K, want.coolers[i].water_dew_point_K);
    EXPECT_EQ(got.intercoolers[i].water_condenses, want.coolers[i].water_condenses);
  }
  EXPECT_EQ(got.stage_pressure_ratio, want.stage_pressure_ratio);
  EXPECT_EQ(got.isentropic_head_J_per_kg, want.isentropic_head_J_per_kg);
  EXPECT_EQ(got.polytropic_head_J_per_kg, want.polytropic_head_J_per_kg);
  EXPECT_EQ(got.gas_power_W, want.gas_power_W);
  EXPECT_EQ(got.mechanical_losses_W, want.mechanical_losses_W);
  EXPECT_EQ(got.shaft_power_W, want.shaft_power_W);
  expect_same_findings(got.findings, want.findings);
  // Sums the enthalpy rise of each stage by itself. Taking last discharge minus first suction
  // would wrongly subtract the heat removed in the cooler.
  double rise = 0;
  for (const compression::StageResult& s : want.stages)
    rise += s.discharge.enthalpy_J_per_kg - s.suction.enthalpy_J_per_kg;
  // The quotient is recomputed here, so a few units in the last place are allowed where the copied
  // fields must match exactly.
  EXPECT_DOUBLE_EQ(got.isentropic_efficiency, want.isentropic_head_J_per_kg / rise);
  EXPECT_DOUBLE_EQ(got.polytropic_efficiency, want.polytropic_head_J_per_kg / rise);
}

// Runs the same train twice: first with the ratio left to the solver, then with the pressure
// between the stages given.
TEST(CompressorLibrary, CooledTwoStageTrainIsCompressionsTrain) {
  const thermo::Mixture mixture = thermo_mixture(kGasCases[0].composition);
  TrainInputs inputs = booster_train();
  const TrainResult equal_ratios = run_train(inputs);
  expect_same_train(equal_ratios, compression::run_train(compression_train(mixture, inputs)));
  // The second stage starts at the cooler's outlet; the ratio is common.
  ASSERT_EQ(equal_ratios.stages.size(), 2u);
  // Exact, because the cooler's outlet temperature is an input and must reach the next stage
  // unchanged.
  EXPECT_EQ(equal_ratios.stages[1].suction.temperature_K, 316.48333333333335);
  // Without the cooler's pressure drop each ratio would be sqrt(3) = 1.7321. The drop is 1/60 of
  // the suction pressure, so r * (r - 1/60) = 3, which gives r of about 1.7404.
  EXPECT_GT(equal_ratios.stage_pressure_ratio, std::sqrt(3.0));
  // Positive duty means heat taken out of the gas.
  EXPECT_GT(equal_ratios.intercoolers[0].duty_W, 0);
  // Both stages over their limit, the total over the driver's rating.
  EXPECT_EQ(equal_ratios.findings.size(), 3u);
  // In a train's findings the message starts with the number of the stage it concerns.
  EXPECT_NE(equal_ratios.findings[0].message.find("stage 1: "), std::string::npos);

  // One pressure between stages means two stages, which still fits the single cooler.
  inputs.interstage_pressures_Pa = {3.6e6};
  inputs.stages = 0;  // from the pressures
  const TrainResult given = run_train(inputs);
  expect_same_train(given, compression::run_train(compression_train(mixture, inputs)));
  EXPECT_EQ(given.stages[0].discharge.pressure_Pa, 3.6e6);
  // With given pressures the stages need not share a ratio, and 0 says that there is none.
  EXPECT_EQ(given.stage_pressure_ratio, 0);
}

TEST(CompressorLibrary, IdealGasFollowsTheClosedForms) {
  // Hs = Z R T1 k/(k-1) [r^((k-1)/k) - 1], T2 = T1 [1 + (r^((k-1)/k) - 1)/eta_s];
  // (n-1)/n = (k-1)/(k eta_p), Hp = Z R T1 n/(n-1) [r^((n-1)/n) - 1], T2 = T1 r^((n-1)/n).
  const double k = 1.4, M = 0.02896, Z = 0.995, T1 = 308.15, p1 = 91010, r = 2.7;
  // Gas constant per kilogram: 8.314472 / 0.02896 is about 287.1 J/(kg K).
  const double R = 8.314472 / M;
  // The isentropic temperature ratio, 2.7^(0.4/1.4), about 1.3281.
  const double x = std::pow(r, (k - 1) / k);
  StageInputs inputs;
  inputs.gas = ideal_gas(k, M, Z);
  inputs.suction_pressure_Pa = p1;
  inputs.suction_temperature_K = T1;
  inputs.discharge_pressure_Pa = p1 * r;
  inputs.mass_flow_kg_per_s = 2;
  // The efficiency kind is left at its default, and the checks that follow need that to be
  // polytropic.
  inputs.efficiency = 0.8;

  inputs.method = CompressionMethod::mallen_saville;  // every polytropic method: the same
  const StageResult polytropic = run_stage(inputs);
  ASSERT_TRUE(polytropic.ok()) << polytropic.message;
  // 0.4 / (1.4 * 0.8) = 0.35714, so T2 is 308.15 * 2.7^0.35714, about 439.4 K.
  const double m = (k - 1) / (k * 0.8);  // (n-1)/n
  EXPECT_NEAR(polytropic.discharge.temperature_K, T1 * std::pow(r, m), 1e-12 * T1);
  EXPECT_NEAR(polytropic.polytropic_head_J_per_kg, Z * R * T1 / m * (std::pow(r, m) - 1),
              1e-12 * polytropic.polytropic_head_J_per_kg);
  EXPECT_NEAR(polytropic.isentropic_head_J_per_kg, Z * R * T1 * k / (k - 1) * (x - 1),
              1e-12 * polytropic.isentropic_head_J_per_kg);
  // n = 1 / (1 - 0.35714), about 1.5556.
  EXPECT_NEAR(polytropic.polytropic_exponent, 1 / (1 - m), 1e-12);
  // Exactly 1: an ideal gas needs no correction to the polytropic head.
  EXPECT_EQ(polytropic.schultz_factor, 1);
  EXPECT_NEAR(polytropic.suction.density_kg_per_m3, p1 / (Z * R * T1), 1e-12);
  // With constant Z the heat capacity is Z R k/(k-1), about 999.8 J/(kg K); the leading 2 is the
  // mass flow.
  EXPECT_NEAR(polytropic.gas_power_W,
              2 * Z * R * k / (k - 1) * (polytropic.discharge.temperature_K - T1),
              1e-9 * polytropic.gas_power_W);
  inputs.method = CompressionMethod::reference;
  // Compared exactly, since for an ideal gas the choice of polytropic method must not change the
  // calculation at all.
  EXPECT_EQ(run_stage(inputs).discharge.temperature_K, polytropic.discharge.temperature_K);

  // Kind and method are changed together; a stage that mixes an isentropic efficiency with a
  // polytropic method is refused.
  inputs.efficiency_kind = EfficiencyKind::isentropic;
  inputs.method = CompressionMethod::isentropic;
  const StageResult isentropic = run_stage(inputs);
  ASSERT_TRUE(isentropic.ok()) << isentropic.message;
  // 308.15 * (1 + 0.3281 / 0.8) is about 434.5 K, lower than the 439.4 K that the same 0.8 gives
  // as a polytropic efficiency.
  EXPECT_NEAR(isentropic.discharge.temperature_K, T1 * (1 + (x - 1) / 0.8), 1e-12 * T1);
  EXPECT_NEAR(isentropic.isentropic_discharge.temperature_K, T1 * x, 1e-12 * T1);

  // Measured: both efficiencies back.
  const StageResult back = evaluate_measured_stage(inputs, isentropic.discharge.temperature_K);
  ASSERT_TRUE(back.ok()) << back.message;
  EXPECT_NEAR(back.isentropic_efficiency, 0.8, 1e-12);
  EXPECT_NEAR(back.polytropic_efficiency, isentropic.polytropic_efficiency, 1e-12);
}

// Checks how the train is put together without comparing it to compression/: the pressures and
// temperatures handed from stage to stage, the common ratio and the totals.
TEST(CompressorLibrary, IdealGasTrainCoolsToTheOutletTemperature) {
  TrainInputs inputs;
  inputs.gas = ideal_gas(1.4, 0.02896);
  inputs.suction_pressure_Pa = 91010;
  inputs.suction_temperature_K = 308.15;
  inputs.discharge_pressure_Pa = 790828;
  inputs.mass_flow_kg_per_s = 1.5;
  inputs.stages = 3;
  // The two pressure drops differ, so a cooler used in the wrong place would show.
  inputs.intercoolers = {{313.71, 10342}, {313.71, 13790}};
  inputs.efficiency = 0.8;
  const TrainResult t = run_train(inputs);
  ASSERT_TRUE(t.ok()) << t.message;
  ASSERT_EQ(t.stages.size(), 3u);
  ASSERT_EQ(t.intercoolers.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    // A cooler's outlet is the suction of the stage after it, hence i + 1.
    EXPECT_EQ(t.stages[i + 1].suction.temperature_K, 313.71);
    EXPECT_NEAR(t.stages[i + 1].suction.pressure_Pa,
                t.stages[i].discharge.pressure_Pa - inputs.intercoolers[i].pressure_drop_Pa, 1e-6);
    EXPECT_NEAR(t.stages[i].discharge.pressure_Pa / t.stages[i].suction.pressure_Pa,
                t.stage_pressure_ratio, 1e-12);
  }
  // A looser tolerance than for the first two stages: the last discharge is held to the given
  // pressure, so any remainder from solving for the common ratio ends up here.
  EXPECT_NEAR(t.stages[2].discharge.pressure_Pa / t.stages[2].suction.pressure_Pa,
              t.stage_pressure_ratio, 1e-9);
  EXPECT_EQ(t.stages[2].discharge.pressure_Pa, 790828);
  double shaft = 0;
  for (const StageResult& s : t.stages)
    shaft += s.shaft_power_W;
  EXPECT_NEAR(t.shaft_power_W, shaft, 1e-9 * shaft);
  // Each stage's polytropic head is 0.8 of its enthalpy rise, so the ratio of the sums is 0.8 too.
  // The isentropic efficiency has no such simple rule.
  EXPECT_NEAR(t.polytropic_efficiency, 0.8, 1e-12);
}

// One fault and the refusal it must cause.
struct StageRefusal {
  const char* what;
  // A plain function pointer, so the lambdas in the table cannot capture anything.
  void (*change)(StageInputs&);
  CompressionStatus status;
  // A part of the expected text, looked for anywhere in the message.
  const char* message;
  bool efficiency_only = false;  // the measured stage does not use it
};

// Each row spoils one thing in a stage that otherwise runs, so the message can be tied to that
// fault. The discharge of 1e6 Pa, for example, lies below the suction of 2.0684e6 Pa. The last row
// is different: 800 K is acceptable as an input, and it is the state calculation that fails.
const StageRefusal kStageRefusals[] = {
    {"unknown component",
     [](StageInputs& s) { s.gas = equation_of_state_gas(read_gas_composition("metane=1")); },
     CompressionStatus::invalid_input, "the composition cannot be used: "},
    {"composition never set up", [](StageInputs& s) { s.gas = equation_of_state_gas({}); },
     CompressionStatus::invalid_input, "the composition is not set up"},
    {"ideal gas k = 1", [](StageInputs& s) { s.gas = ideal_gas(1, 0.029); },
     CompressionStatus::invalid_input, "isentropic exponent must be above 1"},
    {"ideal gas NaN molar mass", [](StageInputs& s) { s.gas = ideal_gas(1.4, kNaN); },
     CompressionStatus::invalid_input, "molar mass must be positive"},
    {"NaN suction pressure", [](StageInputs& s) { s.suction_pressure_Pa = kNaN; },
     CompressionStatus::invalid_input, "the suction pressure must be positive"},
    {"NaN suction temperature", [](StageInputs& s) { s.suction_temperature_K = kNaN; },
     CompressionStatus::invalid_input, "the suction temperature must be positive"},
    {"discharge below suction", [](StageInputs& s) { s.discharge_pressure_Pa = 1e6; },
     CompressionStatus::invalid_input, "the discharge pressure must be above"},
    {"negative flow", [](StageInputs& s) { s.mass_flow_kg_per_s = -1; },
     CompressionStatus::invalid_input, "the mass flow must be"},
    {"efficiency above 1", [](StageInputs& s) { s.efficiency = 1.2; },
     CompressionStatus::invalid_input, "the efficiency must lie in (0, 1]", true},
    {"NaN efficiency", [](StageInputs& s) { s.efficiency = kNaN; },
     CompressionStatus::invalid_input, "the efficiency must lie in (0, 1]", true},
    {"NaN losses", [](StageInputs& s) { s.losses.fixed_W = kNaN; },
     CompressionStatus::invalid_input, "mechanical losses"},
    {"zero driver rating", [](StageInputs& s) { s.driver_power_W = 0; },
     CompressionStatus::invalid_input, "the driver rating must be positive"},
    {"isentropic efficiency, polytropic method",
     [](StageInputs& s) { s.efficiency_kind = EfficiencyKind::isentropic; },
     CompressionStatus::invalid_input, "an isentropic efficiency goes with the isentropic method"},
    {"polytropic efficiency, isentropic method",
     [](StageInputs& s) { s.method = CompressionMethod::isentropic; },
     CompressionStatus::invalid_input, "a polytropic efficiency goes with a polytropic method"},
    {"unknown method", [](StageInputs& s) { s.method = static_cast<CompressionMethod>(17); },
     CompressionStatus::invalid_input, "unknown method"},
    {"suction beyond the equation of state", [](StageInputs& s) { s.suction_temperature_K = 800; },
     CompressionStatus::state_failed, "the suction state"},
};

TEST(CompressorLibrary, StageRefusalsAreStatusesWithMessages) {
  for (const StageRefusal& refusal : kStageRefusals) {
    SCOPED_TRACE(refusal.what);
    // Fresh inputs for each row, so faults do not add up. [2] is a polytropic method with a
    // polytropic efficiency, which the two mismatch rows need as their starting point.
    StageInputs inputs = stage_inputs(kGasCases[0], kMethods[2]);
    refusal.change(inputs);
    const StageResult predicted = run_stage(inputs);
    // 360 K is a possible discharge for this stage, so rows that spoil only the efficiency must
    // succeed here.
    const StageResult measured = evaluate_measured_stage(inputs, 360);
    // The prediction is refused in each row; the measured result joins it unless the fault lies in
    // the efficiency, which that calculation finds for itself.
    std::vector<const StageResult*> refused = {&predicted};
    if (refusal.efficiency_only) {
      EXPECT_TRUE(measured.ok()) << measured.message;
    } else {
      refused.push_back(&measured);
    }
    for (const StageResult* r : refused) {
      EXPECT_EQ(r->status, refusal.status);
      EXPECT_NE(r->message.find(refusal.message), std::string::npos) << r->message;
      // A refused result carries no values: the temperature stays 0 and there are no findings, so
      // nothing half computed can be mistaken for an answer.
      EXPECT_EQ(r->discharge.temperature_K, 0);
      EXPECT_TRUE(r->findings.empty());
    }
  }
}

// No real compression ends colder than the isentropic one to the same pressure, since that would
// mean an efficiency above 1.
TEST(CompressorLibrary, MeasuredTemperatureBelowTheIsentropicIsRefused) {
  const StageInputs inputs = stage_inputs(kGasCases[0], kMethods[1]);
  // 300 K is only 0.18 K above the suction, far too little for a pressure ratio of 1.75. NaN and a
  // negative value must be refused with the same status.
  for (double T2 : {300.0, kNaN, -5.0}) {
    const StageResult r = evaluate_measured_stage(inputs, T2);
    EXPECT_EQ(r.status, CompressionStatus::invalid_input) << T2;
    EXPECT_NE(r.message.find("discharge temperature"), std::string::npos) << r.message;
  }
}

// Like StageRefusal, but without the efficiency flag, as trains are only predicted here.
struct TrainRefusal {
  const char* what;
  void (*change)(TrainInputs&);
  CompressionStatus status;
  const char* message;
};

// The rows start from booster_train, which has two stages and one cooler. Faults inside a stage
// are reported with that stage's number in front, as "stage 1: " in the bad gas row.
const TrainRefusal kTrainRefusals[] = {
    {"no stages", [](TrainInputs& t) { t.stages = 0; }, CompressionStatus::invalid_input,
     "the number of stages must be from 1 to 1000"},
    {"too many stages", [](TrainInputs& t) { t.stages = 1001; }, CompressionStatus::invalid_input,
     "the number of stages must be from 1 to 1000"},
    {"pressures for another count",
     [](TrainInputs& t) {
       // Two pressures between stages mean three stages, while the count still says 2.
       t.interstage_pressures_Pa = {3e6, 4e6};
       // The second cooler fits three stages, so the disagreement over the count is the one fault
       // left to report.
       t.intercoolers.push_back({316, 0});
     },
     CompressionStatus::invalid_input, "the interstage pressures give 3 stages, not 2"},
    {"interstage pressure below suction", [](TrainInputs& t) { t.interstage_pressures_Pa = {1e6}; },
     CompressionStatus::invalid_input, "the discharge pressure of stage 1 must be above"},
    {"one intercooler for three stages",
     [](TrainInputs& t) {
       // Three stages would need two coolers, and the train still has one.
       t.stages = 3;
       // Makes sure the number of stages is taken from the count above.
       t.interstage_pressures_Pa.clear();
     },
     CompressionStatus::invalid_input, "one intercooler between each two stages, or none"},
    {"NaN cooler temperature",
     [](TrainInputs& t) { t.intercoolers[0].outlet_temperature_K = kNaN; },
     CompressionStatus::invalid_input, "the outlet temperature of intercooler 1 must be positive"},
    {"bad gas", [](TrainInputs& t) { t.gas = ideal_gas(0.5, 0.029); },
     CompressionStatus::invalid_input, "stage 1: the ideal gas's isentropic exponent"},
    {"polytropic efficiency, isentropic method",
     [](TrainInputs& t) { t.method = CompressionMethod::isentropic; },
     CompressionStatus::invalid_input, "a polytropic efficiency goes with a polytropic method"},
    {"second suction beyond the equation of state",
     [](TrainInputs& t) { t.intercoolers[0].outlet_temperature_K = 750; },
     CompressionStatus::state_failed, "the outlet of intercooler 1"},
};

TEST(CompressorLibrary, TrainRefusalsAreStatusesWithMessages) {
  for (const TrainRefusal& refusal : kTrainRefusals) {
    SCOPED_TRACE(refusal.what);
    // Built anew for each row, because the change is made in place.
    TrainInputs inputs = booster_train();
    refusal.change(inputs);
    const TrainResult r = run_train(inputs);
    EXPECT_EQ(r.status, refusal.status);
    EXPECT_NE(r.message.find(refusal.message), std::string::npos) << r.message;
    EXPECT_EQ(r.shaft_power_W, 0);
    // Holds for the last row too, where the first stage runs before the cooler's outlet fails.
    EXPECT_TRUE(r.findings.empty());
  }
}

// When a train fails partway, the stages already computed stay in the result, so the caller can
// see how far it got.
TEST(CompressorLibrary, RefusedTrainKeepsTheStagesBefore) {
  TrainInputs inputs = booster_train();
  inputs.intercoolers[0].outlet_temperature_K = 750;  // outside the equation of state
  const TrainResult r = run_train(inputs);
  EXPECT_EQ(r.status, CompressionStatus::state_failed);
  // Also protects the access to stages[0] below.
  ASSERT_EQ(r.stages.size(), 1u);
  EXPECT_TRUE(r.stages[0].ok());
  EXPECT_GT(r.stages[0].discharge.temperature_K, inputs.suction_temperature_K);
  // The cooler whose outlet state failed is not recorded, not even with its inlet.
  EXPECT_TRUE(r.intercoolers.empty());
}

}  // namespace
}  // namespace gascomp
