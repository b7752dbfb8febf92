// Trains: one stage against the single-stage run, equal ratios, the
// coolers' pressure drops and outlets, given interstage pressures, water
// condensation, and the errors.
#include "compression/train.h"

#include <gtest/gtest.h>

#include <cmath>

#include "compression/stage.h"
#include "compression/water_saturation.h"
#include "tests/compression/test_cases.h"
#include "tests/thermo/test_gases.h"

namespace gascomp::compression {
namespace {

using thermo::testing::mixture_of;

constexpr const char* kNaturalGas = "methane=0.9,ethane=0.05,propane=0.02,nitrogen=0.01,CO2=0.02";

// The suction is 20 bar and the discharge 150 bar, which is the total ratio of 7.5 that the tests
// below expect. Coolers sit between stages, so n stages get n - 1 of them; zero stages leave both
// lists empty, which the error test relies on.
TrainInput train_of(const Gas& gas, int stages, double drop_Pa, double cooler_K) {
  TrainInput in;
  in.gas = gas;
  in.suction_pressure_Pa = 20e5;
  in.suction_temperature_K = 300;
  in.discharge_pressure_Pa = 150e5;
  in.mass_flow_kg_per_s = 10;
  for (int i = 0; i < stages; ++i) {
    // The initialiser gives efficiency, method and losses in that order. The last, empty braces
    // leave the discharge temperature limit unset.
    in.stages.push_back({{EfficiencyKind::polytropic, 0.78}, Method::schultz, {0.01, 5e3}, {}});
    if (i > 0) in.intercoolers.push_back({cooler_K, drop_Pa});
  }
  return in;
}

TEST(Train, OneStageIsTheSingleStageRun) {
  const thermo::Mixture gas = mixture_of(kNaturalGas);
  const TrainInput in = train_of(real_gas(gas), 1, 0, 0);
  const TrainResult train = run_train(in);
  ASSERT_TRUE(train.ok()) << train.message;
  // The stage is copied field by field from the train's input, so any difference in the results
  // must come from the train's own handling.
  StageInput stage;
  stage.gas = in.gas;
  stage.suction_pressure_Pa = in.suction_pressure_Pa;
  stage.suction_temperature_K = in.suction_temperature_K;
  stage.discharge_pressure_Pa = in.discharge_pressure_Pa;
  stage.mass_flow_kg_per_s = in.mass_flow_kg_per_s;
  stage.efficiency = in.stages[0].efficiency;
  stage.method = in.stages[0].method;
  stage.losses = in.stages[0].losses;
  const StageResult single = run_stage(stage);
  ASSERT_TRUE(single.ok());
  ASSERT_EQ(train.stages.size(), 1u);
  EXPECT_TRUE(train.coolers.empty());
  const StageResult& s = train.stages[0];
  // These comparisons are exact: a train of one stage may not add even a rounding step to the
  // single run.
  EXPECT_EQ(s.discharge.temperature_K, single.discharge.temperature_K);
  EXPECT_EQ(s.polytropic_head_J_per_kg, single.polytropic_head_J_per_kg);
  EXPECT_EQ(train.shaft_power_W, single.shaft_power_W);
  EXPECT_EQ(train.gas_power_W, single.gas_power_W);
  EXPECT_DOUBLE_EQ(train.stage_pressure_ratio, 7.5);
}

TEST(Train, EqualRatiosMultiplyToTheTotal) {
  const thermo::Mixture gas = mixture_of(kNaturalGas);
  // A real and an ideal gas take turns, because the split into equal ratios is a matter of
  // pressures and must not depend on the gas.
  for (const Gas& g : {real_gas(gas), ideal_gas(1.3, 0.0178, 0.95)}) {
    for (int n : {2, 3}) {
      const TrainResult t = run_train(train_of(g, n, 0, 300));
      ASSERT_TRUE(t.ok()) << t.message;
      ASSERT_EQ(t.stages.size(), static_cast<std::size_t>(n));
      // The plain n-th root applies because the coolers have no pressure drop: about 2.739 for two
      // stages and 1.957 for three.
      EXPECT_NEAR(std::pow(t.stage_pressure_ratio, n), 7.5, 1e-13 * 7.5);
      double product = 1, power = 0;
      for (const StageResult& s : t.stages) {
        const double ratio = s.discharge.pressure_Pa / s.suction.pressure_Pa;
        EXPECT_NEAR(ratio, t.stage_pressure_ratio, 1e-13 * ratio);
        product *= ratio;
        power += s.shaft_power_W;
      }
      EXPECT_NEAR(product, 7.5, 1e-12);
      EXPECT_DOUBLE_EQ(t.shaft_power_W, power);
      // The last discharge must be the requested pressure itself, not the product of rounded
      // ratios, hence the exact comparison.
      EXPECT_EQ(t.stages.back().discharge.pressure_Pa, 150e5);
      if (g.mixture == nullptr) {
        // Cooled back to the suction temperature, the ideal gas's stages
        // are identical.
        EXPECT_NEAR(t.stages[1].polytropic_head_J_per_kg, t.stages[0].polytropic_head_J_per_kg,
                    1e-9 * t.stages[0].polytropic_head_J_per_kg);
      }
      // Intercooling saves work against a single stage of the same ratio.
      TrainInput single = train_of(g, 1, 0, 0);
      // The comparison takes the same gas over the same 7.5 in one stage, where nothing cools it
      // on the way.
      EXPECT_LT(t.gas_power_W, run_train(single).gas_power_W);
    }
  }
}

TEST(Train, CoolersPressureDropsAndOutletsAreAccountedFor) {
  const thermo::Mixture gas = mixture_of(kNaturalGas);
  TrainInput in = train_of(real_gas(gas), 3, 0, 0);
  // This replaces the placeholder coolers from train_of with two different ones, so a mix-up of
  // their order would show.
  in.intercoolers = {{310, 0.5e5}, {315, 1.2e5}};
  const TrainResult t = run_train(in);
  ASSERT_TRUE(t.ok()) << t.message;
  ASSERT_EQ(t.coolers.size(), 2u);
  // With these drops the ratio solves ((20 r - 0.5) r - 1.2) r = 150 in bar. That gives about
  // 1.976, against 1.957 without drops.
  const double r = t.stage_pressure_ratio;
  EXPECT_GT(r, std::cbrt(7.5));  // the drops must be made up
  for (std::size_t i = 0; i < 3; ++i) {
    const StageResult& s = t.stages[i];
    EXPECT_NEAR(s.discharge.pressure_Pa / s.suction.pressure_Pa, r, 1e-12 * r) << i;
    // The last stage has no cooler after it, so reading coolers[2] or stages[3] would run past the
    // end.
    if (i == 2) break;
    const CoolerResult& c = t.coolers[i];
    EXPECT_EQ(c.inlet.pressure_Pa, s.discharge.pressure_Pa);
    // The drop is taken from the discharge pressure of the stage before, and the next stage then
    // starts from exactly this outlet.
    EXPECT_EQ(c.outlet.pressure_Pa, s.discharge.pressure_Pa - in.intercoolers[i].pressure_drop_Pa);
    EXPECT_EQ(c.outlet.temperature_K, in.intercoolers[i].outlet_temperature_K);
    EXPECT_EQ(t.stages[i + 1].suction.pressure_Pa, c.outlet.pressure_Pa);
    EXPECT_EQ(t.stages[i + 1].suction.temperature_K, c.outlet.temperature_K);
    // The duty is the flow of 10 kg/s times the fall in enthalpy, so heat taken out of the gas
    // counts as positive.
    EXPECT_NEAR(c.duty_W, 10 * (c.inlet.enthalpy_J_per_kg - c.outlet.enthalpy_J_per_kg), 1e-6);
    EXPECT_GT(c.duty_W, 0);
    EXPECT_FALSE(c.water_dew_point_K.has_value());  // no water in this gas
  }
  EXPECT_EQ(t.stages.back().discharge.pressure_Pa, 150e5);
}

// Without coolers, each stage starts where the one before ended, at the
// common ratio (p2/p1)^(1/N): the stages run one by one give the same.
TEST(Train, StagesWithoutCoolersRunInSeries) {
  const thermo::Mixture gas = mixture_of(kNaturalGas);
  TrainInput in = train_of(real_gas(gas), 3, 0, 0);
  // From 20 to 60 bar the total ratio is 3, so each of the three stages takes its cube root, about
  // 1.442.
  in.discharge_pressure_Pa = 60e5;
  // An empty list means no cooling at all. Any other length than one less than the stages is
  // refused, as the error test shows.
  in.intercoolers.clear();
  const TrainResult train = run_train(in);
  ASSERT_TRUE(train.ok()) << train.message;
  ASSERT_EQ(train.stages.size(), 3u);
  EXPECT_TRUE(train.coolers.empty());
  EXPECT_NEAR(train.stage_pressure_ratio, std::cbrt(3.0), 1e-12);
  double p = in.suction_pressure_Pa, T = in.suction_temperature_K, shaft = 0;
  for (const StageResult& got : train.stages) {
    StageInput stage;
    stage.gas = in.gas;
    stage.suction_pressure_Pa = p;
    stage.suction_temperature_K = T;
    // Multiplying by the ratio again may differ from the train's pressures in the last digits, so
    // the checks below allow 1e-9 instead of asking for equality.
    stage.discharge_pressure_Pa = p * train.stage_pressure_ratio;
    stage.mass_flow_kg_per_s = in.mass_flow_kg_per_s;
    stage.efficiency = in.stages[0].efficiency;
    stage.method = in.stages[0].method;
    stage.losses = in.stages[0].losses;
    const StageResult alone = run_stage(stage);
    EXPECT_NEAR(got.suction.pressure_Pa, p, 1e-9 * p);
    EXPECT_NEAR(got.discharge.temperature_K, alone.discharge.temperature_K, 1e-9);
    EXPECT_NEAR(got.shaft_power_W, alone.shaft_power_W, 1e-9 * alone.shaft_power_W);
    // The next stage starts from the train's own discharge and not from the separate run, so small
    // differences do not build up along the chain.
    p = got.discharge.pressure_Pa;
    T = got.discharge.temperature_K;
    shaft += got.shaft_power_W;
  }
  EXPECT_NEAR(p, in.discharge_pressure_Pa, 1e-6);
  EXPECT_NEAR(train.shaft_power_W, shaft, 1e-9 * shaft);
}

TEST(Train, GivenInterstagePressures) {
  const thermo::Mixture gas = mixture_of(kNaturalGas);
  TrainInput in = train_of(real_gas(gas), 3, 0.3e5, 305);
  // Two pressures serve three stages, because the last stage ends at the train's discharge
  // pressure.
  in.stage_discharge_pressures_Pa = {45e5, 90e5};
  const TrainResult t = run_train(in);
  ASSERT_TRUE(t.ok()) << t.message;
  // With the pressures given there is no common ratio, and zero reports that.
  EXPECT_EQ(t.stage_pressure_ratio, 0);
  EXPECT_EQ(t.stages[0].discharge.pressure_Pa, 45e5);
  // The suction is 45 bar less the cooler's 0.3 bar. All these pressures are whole pascals, which
  // a double holds exactly, so the comparisons can be exact.
  EXPECT_EQ(t.stages[1].suction.pressure_Pa, 44.7e5);
  EXPECT_EQ(t.stages[1].discharge.pressure_Pa, 90e5);
  EXPECT_EQ(t.stages[2].suction.pressure_Pa, 89.7e5);
  EXPECT_EQ(t.stages[2].discharge.pressure_Pa, 150e5);
}

TEST(EqualStageRatio, SolvesTheDropsExactly) {
  // Two stages, one drop d: r (r p1 - d) = p2.
  const double p1 = 1e5, p2 = 9e5, d = 0.4e5;
  // This is the positive root of p1 r^2 - d r - p2 = 0. Here it is (0.4 + sqrt(0.16 + 36)) / 2,
  // about 3.207, against 3 without the drop.
  const double exact = (d + std::sqrt(d * d + 4 * p1 * p2)) / (2 * p1);
  const std::optional<double> r = equal_stage_ratio(p1, p2, {d});
  ASSERT_TRUE(r.has_value());
  EXPECT_NEAR(*r, exact, 1e-14 * exact);
  // The number of stages is one more than the number of drops, so two zero drops mean three stages
  // and a cube root.
  EXPECT_NEAR(*equal_stage_ratio(p1, p2, {0, 0}), std::cbrt(9.0), 1e-14);
  // A drop larger than the first stage's rise at the plain ratio: the
  // ratio rises until every suction is positive again.
  const std::optional<double> steep = equal_stage_ratio(1e5, 4e5, {1.5e5});
  ASSERT_TRUE(steep.has_value());
  // At the plain ratio of 2 the first stage would end at 2 bar and leave 0.5 bar after the drop.
  // The solution is about 2.886: 2.886 bar, less 1.5, times 2.886 gives 4 bar.
  EXPECT_NEAR(*steep * (*steep * 1e5 - 1.5e5), 4e5, 1e-6);
  EXPECT_FALSE(equal_stage_ratio(2e5, 1e5, {}).has_value());
}

TEST(WaterSaturation, PublishedValues) {
  struct Case {
    double T, p, tolerance;
  };
  // Triple point, 25 C, the normal boiling point (ITS-90), 500 K, and ice
  // at 0 C and -20 C.
  const Case cases[] = {{273.16, 611.657, 1e-5}, {298.15, 3169.8, 2e-5}, {373.124, 101325, 3e-5},
                        {500, 2.6392e6, 1e-4},   {273.15, 611.15, 1e-4}, {253.15, 103.24, 2e-4}};
  for (const Case& c : cases) {
    const std::optional<double> p = water_saturation_pressure_Pa(c.T);
    ASSERT_TRUE(p.has_value()) << c.T;
    EXPECT_NEAR(*p / c.p, 1, c.tolerance) << c.T;
    // The dew point is taken from the computed pressure, not the published one. This checks that
    // the two functions invert each other, apart from how well either matches the table.
    EXPECT_NEAR(*water_dew_point_K(*p), c.T, 1e-8) << c.T;
  }
  // Both arguments lie beyond water's critical point, about 647.1 K and 22.06 MPa, where no
  // saturation curve exists and the functions return no value.
  EXPECT_FALSE(water_saturation_pressure_Pa(650).has_value());
  EXPECT_FALSE(water_dew_point_K(30e6).has_value());
}

TEST(Train, WaterCondensingInAnIntercoolerIsAFinding) {
  // 0.2 % water at about 45 bar: a partial pressure near 9 kPa, dew point
  // about 317 K.
  const thermo::Mixture wet =
      mixture_of("methane=0.898,ethane=0.05,propane=0.02,nitrogen=0.01,CO2=0.02,water=0.002");
  // One outlet lies below the dew point and one above, so the same wet gas shows both outcomes.
  for (double outlet : {305.0, 330.0}) {
    const TrainResult t = run_train(train_of(real_gas(wet), 2, 0.5e5, outlet));
    ASSERT_TRUE(t.ok()) << t.message;
    const CoolerResult& c = t.coolers[0];
    ASSERT_TRUE(c.water_dew_point_K.has_value());
    // The partial pressure is the mole fraction times the pressure at the cooler's outlet, after
    // its drop, since that is where the water would condense.
    EXPECT_NEAR(*c.water_dew_point_K, *water_dew_point_K(0.002 * c.outlet.pressure_Pa), 1e-9);
    EXPECT_GT(*c.water_dew_point_K, 310);
    EXPECT_LT(*c.water_dew_point_K, 325);
    EXPECT_EQ(c.water_condenses, outlet == 305.0);
    bool found = false;
    for (const Finding& f : t.findings)
      found = found || f.code == "water_condensation";
    // The finding must appear exactly when the flag is set, so a spurious finding at 330 K fails
    // as well as a missing one at 305 K.
    EXPECT_EQ(found, c.water_condenses) << outlet;
  }
}

TEST(Train, StageFindingsAndTheTotalDriverPower) {
  const thermo::Mixture gas = mixture_of(kNaturalGas);
  TrainInput in = train_of(real_gas(gas), 2, 0, 300);
  const TrainResult free = run_train(in);
  ASSERT_TRUE(free.ok());
  EXPECT_TRUE(free.findings.empty());
  in.driver_power_W = free.shaft_power_W * 0.99;
  // Only the second stage gets a limit, 1 K below its result, so the finding has to name stage 2.
  in.stages[1].discharge_temperature_limit_K = free.stages[1].discharge.temperature_K - 1;
  const TrainResult limited = run_train(in);
  ASSERT_TRUE(limited.ok());
  // The order matters to the checks below: findings of the stages come first, then the train's own
  // about total shaft power.
  ASSERT_EQ(limited.findings.size(), 2u);
  EXPECT_EQ(limited.findings[0].code, "discharge_temperature_limit");
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(limited.findings[0].message.rfind("stage 2: ", 0), 0u) << limited.findings[0].message;
  EXPECT_EQ(limited.findings[1].code, "driver_power_limit");
}

TEST(Train, InputsThatCannotBeUsedAndRefusedStates) {
  const thermo::Mixture gas = mixture_of(kNaturalGas);
  const thermo::Mixture co2 = mixture_of("CO2=1");
  struct Case {
    const char* words;
    TrainInput input;
  };
  // Each case owns a complete input, so the blocks below can change their copy freely.
  std::vector<Case> cases;
  cases.push_back({"at least one stage", train_of(real_gas(gas), 0, 0, 0)});
  {
    TrainInput in = train_of(real_gas(gas), 3, 0, 300);
    in.intercoolers.pop_back();
    cases.push_back({"one intercooler between each two stages, or none", in});
  }
  {
    TrainInput in = train_of(real_gas(gas), 3, 0, 300);
    // Three stages need two interstage pressures. One is too few.
    in.stage_discharge_pressures_Pa = {40e5};
    cases.push_back({"a discharge pressure for each stage", in});
  }
  {
    TrainInput in = train_of(real_gas(gas), 3, 0, 300);
    // The second stage would start at 60 bar and end at 50 bar, which is no compression.
    in.stage_discharge_pressures_Pa = {60e5, 50e5};
    cases.push_back({"stage 2 must be above", in});
  }
  {
    TrainInput in = train_of(real_gas(gas), 2, 0, 300);
    in.stage_discharge_pressures_Pa = {30e5};
    // The first stage ends at 30 bar, so a drop of 31 bar would leave -1 bar for the second.
    in.intercoolers[0].pressure_drop_Pa = 31e5;
    cases.push_back({"leaves no positive suction", in});
  }
  cases.push_back({"pressure drop of intercooler 1", train_of(real_gas(gas), 2, -1, 300)});
  cases.push_back({"outlet temperature of intercooler 1", train_of(real_gas(gas), 2, 0, 0)});
  {
    // CO2 cooled to 280 K at about 55 bar is liquid.
    TrainInput in = train_of(real_gas(co2), 2, 0, 280);
    in.suction_pressure_Pa = 20e5;
    // The first stage ends at 20 * sqrt(7.5), about 54.8 bar, while carbon dioxide at 280 K
    // condenses near 42 bar. The state fails at the cooler's outlet, before the second stage can
    // run.
    in.discharge_pressure_Pa = 150e5;
    cases.push_back({"the outlet of intercooler 1", in});
  }
  for (const Case& c : cases) {
    const TrainResult t = run_train(c.input);
    // The cases fail for different reasons, some as bad input and one as a refused state, so the
    // check is on failure and wording rather than on one status.
    EXPECT_FALSE(t.ok()) << c.words;
    EXPECT_NE(t.message.find(c.words), std::string::npos) << t.message;
  }
}

}  // namespace
}  // namespace gascomp::compression
