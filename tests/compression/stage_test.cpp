// One stage: the published CO2-rich case, the ideal-gas limit, the
// isentropic stage, powers, findings and errors.
#include "compression/stage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/compression/test_cases.h"
#include "tests/thermo/test_gases.h"
#include "thermo/state.h"

namespace gascomp::compression {
namespace {

using testing::kGasCases;
using testing::stage_of;
using thermo::testing::mixture_of;

// The search compares codes, not message text, so a reworded finding does not break the tests. An
// empty list gives false.
bool has_finding(const StageResult& r, const std::string& code) {
  for (const Finding& f : r.findings)
    if (f.code == code) return true;
  return false;
}

// CO2 0.76064, N2 0.23581, O2 0.00284; 1.839 bar, 291.5 K to 5.902 bar,
// 405.7 K, published with another equation of state: agreement within
// 2e-4 (relative) is what the two models' differences allow.
TEST(PublishedCase, SchultzAndTheReferenceFromTheMeasuredDischarge) {
  const thermo::Mixture gas = testing::flue_gas();
  StageInput in;
  in.gas = real_gas(gas);
  in.suction_pressure_Pa = 1.839e5;
  in.suction_temperature_K = 291.5;
  in.discharge_pressure_Pa = 5.902e5;
  in.mass_flow_kg_per_s = 1;
  // The kind is set without a value, because the efficiency is what the measured 405.7 K yields:
  // about 0.798 with the Schultz method.
  in.efficiency.kind = EfficiencyKind::polytropic;

  in.method = Method::schultz;
  const StageResult schultz = evaluate_measured_stage(in, 405.7);
  ASSERT_TRUE(schultz.ok()) << schultz.message;
  // The bound is relative, so each check multiplies it by its published value. For the head that
  // is 2e-4 * 82877.4, about 16.6 J/kg.
  constexpr double kTolerance = 2e-4;
  EXPECT_NEAR(schultz.polytropic_exponent, 1.396545, kTolerance * 1.396545);
  EXPECT_NEAR(schultz.schultz_factor, 1.001647, kTolerance * 1.001647);
  EXPECT_NEAR(schultz.polytropic_head_J_per_kg, 82877.4, kTolerance * 82877.4);
  EXPECT_NEAR(schultz.polytropic_efficiency, 0.797811, kTolerance * 0.797811);

  in.method = Method::reference;
  const StageResult reference = evaluate_measured_stage(in, 405.7);
  ASSERT_TRUE(reference.ok()) << reference.message;
  // Two heads that may each be off by about 16.6 J/kg would let their difference lie anywhere from
  // about 41 to 107 J/kg, which is why the difference has its own, tighter check below.
  EXPECT_NEAR(reference.polytropic_head_J_per_kg, 82951.4, kTolerance * 82951.4);
  // The difference of the two methods depends less on the model than
  // either value: the published heads differ by 74.0 J/kg.
  EXPECT_NEAR(reference.polytropic_head_J_per_kg - schultz.polytropic_head_J_per_kg, 74.0, 1.0);
  // Both describe the same end states.
  EXPECT_EQ(reference.discharge.temperature_K, schultz.discharge.temperature_K);
  // Isentropic efficiency is the isentropic head over the actual enthalpy rise. Exact equality
  // therefore shows that the polytropic method has no influence on it.
  EXPECT_EQ(reference.isentropic_efficiency, schultz.isentropic_efficiency);
}

// At 1 bar helium is nearly ideal: every method, and the isentropic
// stage, tends to the textbook forms with GERG-2008's own ideal-gas k (at
// 1 Pa), M and the mean of the suction and discharge Z. Argon's second
// virial coefficient is larger (-16 against +12 cm3/mol) and it carries a
// Joule-Thomson effect the forms leave out: 3e-4. The exponent n is the
// volume exponent, ln r / ln(v1/v2), which also holds ln(Z2/Z1) / ln r:
// 2e-3. Sandberg-Colby's arithmetic mean temperature is not exact even for
// an ideal gas (the logarithmic mean is: Mallen-Saville), so it takes part
// in the isentropic stage only.
TEST(IdealGasLimit, MonatomicGasesAtOneBarMatchTheClosedForms) {
  // The tolerance belongs to the gas, since argon departs further from ideal behaviour than
  // helium. It is relative and serves heads, powers, temperatures and efficiencies alike.
  struct Case {
    const char* gas;
    double tolerance;
  };
  for (const Case& c : {Case{"helium=1", 1e-4}, Case{"argon=1", 3e-4}}) {
    const thermo::Mixture gas = mixture_of(c.gas);
    // One state at 300 K is enough to fix k for the whole stage: a monatomic ideal gas has a
    // constant heat capacity, so k stays 5/3 up to the discharge temperature.
    const thermo::StateResult dilute = thermo::state_at_temperature_pressure(gas, 300, 1.0);
    ASSERT_TRUE(dilute.ok());
    for (Efficiency e : {Efficiency{EfficiencyKind::isentropic, 0.82},
                         Efficiency{EfficiencyKind::polytropic, 0.8}}) {
      for (Method m : {Method::reference, Method::schultz, Method::huntington,
                       Method::sandberg_colby, Method::mallen_saville}) {
        StageInput in;
        in.gas = real_gas(gas);
        in.suction_pressure_Pa = 1e5;
        in.suction_temperature_K = 300;
        in.discharge_pressure_Pa = 2.5e5;
        in.mass_flow_kg_per_s = 1;
        in.efficiency = e;
        in.method = m;
        // The skip leaves nine runs for each gas: five with the isentropic efficiency and four
        // with the polytropic one.
        if (m == Method::sandberg_colby && e.kind == EfficiencyKind::polytropic) continue;
        // The real gas has to run first, because the textbook gas below takes its Z from this
        // result's two end states.
        const StageResult real = run_stage(in);
        ASSERT_TRUE(real.ok()) << c.gas << real.message;
        // Only the gas is replaced, so both runs share pressures, flow, efficiency and method. The
        // composition gives the molar mass in g/mol and ideal_gas takes kg/mol, hence the division
        // by 1000.
        in.gas =
            ideal_gas(dilute.state.isentropic_exponent, gas.composition.molar_mass_g_per_mol / 1000,
                      (real.suction.compressibility + real.discharge.compressibility) / 2);
        const StageResult textbook = run_stage(in);
        ASSERT_TRUE(textbook.ok()) << textbook.message;
        const std::string what = std::string(c.gas) + " method " + std::to_string(int(m));
        // Comparing the ratio with 1 makes the tolerance relative, so one bound serves kelvins,
        // J/kg and watts. The second argument must not be zero.
        auto near = [&](double a, double b, double tolerance, const char* quantity) {
          EXPECT_NEAR(a / b, 1, tolerance) << what << " " << quantity;
        };
        near(real.discharge.temperature_K, textbook.discharge.temperature_K, c.tolerance, "T2");
        near(real.isentropic_head_J_per_kg, textbook.isentropic_head_J_per_kg, c.tolerance, "Hs");
        near(real.polytropic_head_J_per_kg, textbook.polytropic_head_J_per_kg, c.tolerance, "Hp");
        near(real.isentropic_efficiency, textbook.isentropic_efficiency, c.tolerance, "eta_s");
        near(real.polytropic_efficiency, textbook.polytropic_efficiency, c.tolerance, "eta_p");
        near(real.gas_power_W, textbook.gas_power_W, c.tolerance, "power");
        near(real.polytropic_exponent, textbook.polytropic_exponent, 2e-3, "n");
        // The factor is compared with 1 itself rather than with the textbook run, because 1 is its
        // ideal-gas value.
        EXPECT_NEAR(real.schultz_factor, 1, 1e-4) << what;
      }
    }
  }
}

// The expected values are worked out here from the constant-k formulas, independently of the code
// under test. The tolerances therefore need to cover rounding only.
TEST(IdealGas, ClosedFormsOfAKnownStage) {
  // Air-like k = 1.4, M = 28.96 g/mol, Z = 1, 300 K, r = 4.
  StageInput in;
  in.gas = ideal_gas(1.4, 0.02896);
  in.suction_pressure_Pa = 1e5;
  in.suction_temperature_K = 300;
  in.discharge_pressure_Pa = 4e5;
  in.mass_flow_kg_per_s = 2;
  // The specific gas constant is about 287.10 J/(kg K), so R * 300 is about 86131 J/kg.
  const double R = 8.314472 / 0.02896;
  const double rs = std::pow(4.0, 0.4 / 1.4);  // 1.485994...
  in.efficiency = {EfficiencyKind::isentropic, 0.8};
  const StageResult s = run_stage(in);
  ASSERT_TRUE(s.ok()) << s.message;
  // The factor 3.5 is k/(k-1) = 1.4/0.4. The head is 86131 * 3.5 * 0.485994, about 146.5 kJ/kg.
  EXPECT_NEAR(s.isentropic_head_J_per_kg, R * 300 * 3.5 * (rs - 1), 1e-9);
  // An isentropic efficiency divides the ideal temperature rise: 300 * (1 + 0.485994 / 0.8) is
  // about 482.2 K.
  EXPECT_NEAR(s.discharge.temperature_K, 300 * (1 + (rs - 1) / 0.8), 1e-9);
  EXPECT_NEAR(s.gas_power_W, 2 * R * 300 * 3.5 * (rs - 1) / 0.8, 1e-6);
  in.efficiency = {EfficiencyKind::polytropic, 0.8};
  const StageResult p = run_stage(in);
  ASSERT_TRUE(p.ok()) << p.message;
  // A polytropic efficiency acts on the exponent instead of the rise: e = 0.4/1.12 = 0.35714, so n
  // = 1/(1-e) is about 1.556 and the discharge reaches 300 * 4^e, about 492.2 K.
  const double e = 0.4 / (1.4 * 0.8);  // (n-1)/n
  EXPECT_NEAR(p.discharge.temperature_K, 300 * std::pow(4.0, e), 1e-9);
  EXPECT_NEAR(p.polytropic_exponent, 1 / (1 - e), 1e-12);
  EXPECT_NEAR(p.polytropic_head_J_per_kg, R * 300 / e * (std::pow(4.0, e) - 1), 1e-9);
  // Polytropic head over 0.8 is the actual enthalpy rise. Multiplied by the isentropic efficiency
  // it must give back the isentropic head, which ties the two efficiencies to one rise.
  EXPECT_NEAR(p.isentropic_efficiency * (p.polytropic_head_J_per_kg / 0.8),
              p.isentropic_head_J_per_kg, 1e-9);
  EXPECT_NEAR(p.suction.density_kg_per_m3, 1e5 / (R * 300), 1e-12);
}

TEST(IsentropicStage, DischargeEnthalpyAndTheIsentropicState) {
  for (const testing::GasCase& c : kGasCases) {
    const thermo::Mixture gas = mixture_of(c.composition);
    const StageResult r =
        run_stage(stage_of(gas, c, 2.5, {EfficiencyKind::isentropic, 0.75}, Method::schultz));
    ASSERT_TRUE(r.ok()) << c.name << ": " << r.message;
    const double dh = r.discharge.enthalpy_J_per_kg - r.suction.enthalpy_J_per_kg;
    EXPECT_NEAR(r.isentropic_head_J_per_kg / dh, 0.75, 1e-9) << c.name;
    EXPECT_NEAR(r.isentropic_efficiency, 0.75, 1e-9) << c.name;
    // The absolute 1e-9 keeps the bound usable when the suction entropy lies near zero, which
    // depends on the reference state; a purely relative bound would shrink to nothing there.
    EXPECT_NEAR(r.isentropic_discharge.entropy_J_per_kg_K, r.suction.entropy_J_per_kg_K,
                1e-9 * std::fabs(r.suction.entropy_J_per_kg_K) + 1e-9)
        << c.name;
    // Exact equality is possible because stage_of forms the discharge pressure with this same
    // product, and the stage must report it unchanged.
    EXPECT_EQ(r.discharge.pressure_Pa, 2.5 * c.suction_pressure_Pa);
    // The losses of a 75 % efficient stage stay in the gas as heat, so the real discharge is
    // hotter than the isentropic one at the same pressure.
    EXPECT_GT(r.discharge.temperature_K, r.isentropic_discharge.temperature_K) << c.name;
    // The polytropic efficiency of an isentropic stage lies above its
    // isentropic one (the reheat effect).
    EXPECT_GT(r.polytropic_efficiency, r.isentropic_efficiency) << c.name;
  }
}

TEST(StagePowers, LossesShaftPowerAndVolumeFlow) {
  const thermo::Mixture gas = mixture_of(kGasCases[0].composition);
  StageInput in =
      stage_of(gas, kGasCases[0], 2, {EfficiencyKind::polytropic, 0.8}, Method::schultz);
  in.mass_flow_kg_per_s = 12.5;
  // The losses are a fraction of the gas power followed by a fixed power in watts, and both parts
  // add up: 1.5 % of the gas power plus 20 kW.
  in.losses = {0.015, 20e3};
  const StageResult r = run_stage(in);
  ASSERT_TRUE(r.ok()) << r.message;
  const double gas_power = 12.5 * (r.discharge.enthalpy_J_per_kg - r.suction.enthalpy_J_per_kg);
  EXPECT_DOUBLE_EQ(r.gas_power_W, gas_power);
  EXPECT_DOUBLE_EQ(r.mechanical_losses_W, 0.015 * gas_power + 20e3);
  EXPECT_DOUBLE_EQ(r.shaft_power_W, gas_power + r.mechanical_losses_W);
  // The volume flow is taken at suction density, not at discharge or at standard conditions.
  EXPECT_DOUBLE_EQ(r.inlet_volume_flow_m3_per_s, 12.5 / r.suction.density_kg_per_m3);
  EXPECT_NEAR(r.polytropic_efficiency, 0.8, 1e-12);
  // stage_of sets no limits, so nothing can be exceeded and the list must be empty.
  EXPECT_TRUE(r.findings.empty());
}

TEST(StageFindings, LimitsAndExtendedRangeStates) {
  const thermo::Mixture gas = mixture_of(kGasCases[4].composition);  // air
  StageInput in =
      stage_of(gas, kGasCases[4], 3, {EfficiencyKind::polytropic, 0.8}, Method::schultz);
  // This run without limits supplies the temperature and power around which the limits are then
  // placed, first just above and then just below.
  const StageResult free = run_stage(in);
  ASSERT_TRUE(free.ok());
  in.limits.discharge_temperature_K = free.discharge.temperature_K + 0.01;
  in.limits.driver_power_W = free.shaft_power_W * 1.001;
  // Margins of 0.01 K and 0.1 % above the results must stay silent, so a limit that fires too
  // early fails here.
  EXPECT_TRUE(run_stage(in).findings.empty());
  in.limits.discharge_temperature_K = free.discharge.temperature_K - 0.01;
  in.limits.driver_power_W = free.shaft_power_W * 0.999;
  const StageResult limited = run_stage(in);
  ASSERT_TRUE(limited.ok());
  EXPECT_TRUE(has_finding(limited, "discharge_temperature_limit"));
  EXPECT_TRUE(has_finding(limited, "driver_power_limit"));
  // Pressure ratio 3 keeps the air below 450 K: the ideal-gas form with k = 1.4 gives 293.15 *
  // 3^0.357, about 434 K. The two findings thus come from the limits alone.
  EXPECT_FALSE(has_finding(limited, "thermo_warning"));
  // Exceeding a limit is reported but does not alter the computed stage.
  EXPECT_EQ(limited.discharge.temperature_K, free.discharge.temperature_K);

  // Above 450 K the equation of state warns: a finding, still a result.
  in = stage_of(gas, kGasCases[4], 6, {EfficiencyKind::polytropic, 0.8}, Method::schultz);
  const StageResult hot = run_stage(in);
  ASSERT_TRUE(hot.ok()) << hot.message;
  // The finding below means something only if the stage really passes 450 K. Ratio 6 does so with
  // room to spare, at about 556 K by the ideal-gas form.
  ASSERT_GT(hot.discharge.temperature_K, 450);
  EXPECT_TRUE(has_finding(hot, "thermo_warning"));
}

TEST(StageErrors, InputsThatCannotBeUsed) {
  const thermo::Mixture gas = mixture_of(kGasCases[0].composition);
  const StageInput good =
      stage_of(gas, kGasCases[0], 2, {EfficiencyKind::polytropic, 0.8}, Method::schultz);
  // The spoil functions capture nothing, so they convert to plain function pointers. The words
  // need only occur somewhere in the message.
  struct Case {
    const char* words;
    void (*spoil)(StageInput&);
  };
  // Several entries sit on the boundary itself: equal pressures, zero efficiency, a zero driver
  // rating, and k = 1, where k/(k-1) would divide by zero.
  const Case cases[] = {
      {"suction pressure", [](StageInput& in) { in.suction_pressure_Pa = 0; }},
      {"suction temperature", [](StageInput& in) { in.suction_temperature_K = NAN; }},
      {"discharge pressure",
       [](StageInput& in) { in.discharge_pressure_Pa = in.suction_pressure_Pa; }},
      {"mass flow", [](StageInput& in) { in.mass_flow_kg_per_s = -1; }},
      {"efficiency", [](StageInput& in) { in.efficiency.value = 1.01; }},
      {"efficiency", [](StageInput& in) { in.efficiency.value = 0; }},
      {"mechanical losses", [](StageInput& in) { in.losses.fixed_W = -5; }},
      {"temperature limit", [](StageInput& in) { in.limits.discharge_temperature_K = -1.0; }},
      {"driver rating", [](StageInput& in) { in.limits.driver_power_W = 0.0; }},
      {"isentropic exponent", [](StageInput& in) { in.gas = ideal_gas(1.0, 0.016); }},
      {"molar mass", [](StageInput& in) { in.gas = ideal_gas(1.3, 0); }},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case keeps one spoiled field from hiding the next.
    StageInput in = good;
    c.spoil(in);
    const StageResult r = run_stage(in);
    EXPECT_EQ(r.status, Status::invalid_input) << c.words;
    EXPECT_NE(r.message.find(c.words), std::string::npos) << r.message;
  }
}

TEST(StageErrors, StatesTheModelRefusesAndUnreachableTargets) {
  const thermo::Mixture co2 = mixture_of("CO2=1");
  const thermo::Mixture helium = mixture_of("helium=1");
  // The gas is held by reference, so the two mixtures above must outlive the table.
  struct Case {
    const char* name;
    const thermo::Mixture& gas;
    double p1, T1, p2;
    Efficiency efficiency;
    Method method;
    Status status;
    const char* words;
  };
  // Carbon dioxide at 250 K condenses near 18 bar, so 30 bar is liquid. Helium with k = 5/3 and
  // ratio 6 would reach about 1258 K at polytropic efficiency 0.5 and about 929 K at isentropic
  // 0.5, both beyond 700 K. The status depends on where the method meets that bound.
  const Case cases[] = {
      {"liquid suction",
       co2,
       30e5,
       250,
       60e5,
       {EfficiencyKind::polytropic, 0.8},
       Method::schultz,
       Status::state_failed,
       "the suction state"},
      {"too hot, root",
       helium,
       1e5,
       300,
       6e5,
       {EfficiencyKind::polytropic, 0.5},
       Method::schultz,
       Status::no_solution,
       "700 K"},
      {"too hot, path",
       helium,
       1e5,
       300,
       6e5,
       {EfficiencyKind::polytropic, 0.5},
       Method::reference,
       Status::state_failed,
       "polytropic path"},
      {"too hot, isentropic",
       helium,
       1e5,
       300,
       6e5,
       {EfficiencyKind::isentropic, 0.5},
       Method::schultz,
       Status::state_failed,
       "the discharge state"},
  };
  for (const Case& c : cases) {
    StageInput in;
    in.gas = real_gas(c.gas);
    in.suction_pressure_Pa = c.p1;
    in.suction_temperature_K = c.T1;
    in.discharge_pressure_Pa = c.p2;
    in.mass_flow_kg_per_s = 1;
    in.efficiency = c.efficiency;
    in.method = c.method;
    const StageResult r = run_stage(in);
    EXPECT_EQ(r.status, c.status) << c.name << ": " << r.message;
    EXPECT_NE(r.message.find(c.words), std::string::npos) << c.name << ": " << r.message;
  }
  // A measured discharge colder than the isentropic one.
  StageInput in = stage_of(co2, {"CO2", "CO2=1", 10e5, 300}, 2, {EfficiencyKind::polytropic, 0},
                           Method::reference);
  // The suction is at 300 K as well, and doubling the pressure without any losses already heats
  // the gas above that. An unheated discharge would need an efficiency above 1.
  const StageResult cold = evaluate_measured_stage(in, 300);
  EXPECT_EQ(cold.status, Status::invalid_input);
  EXPECT_NE(cold.message.find("isentropic"), std::string::npos) << cold.message;
}

}  // namespace
}  // namespace gascomp::compression
