/*
 * Gives the case reader whole TOML texts and compares the SI values it returns with values worked
 * here by hand. The tests go through read_ok, which turns each reported error into a test failure
 * and hands back the CaseRead for field checks. Bare numbers are compared exactly, while values
 * that pass through a unit conversion get a tolerance, mostly by expect_relative. The table tests
 * put each row's text in their failure messages, so a failing row can be found. The conversion
 * constants are kept apart from the reader's own, so an error there cannot cancel out here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "casefile/read_case.h"
#include "tests/casefile/case_text.h"
#include "thermo/components.h"

namespace gascomp::casefile {
namespace {

using testing::case_text;

// The units' definitions, written independently of units/.
constexpr double kPsi = 4.4482216152605 / 6.4516e-4;
// Kilograms in a pound, exact by definition. The 50000 lb/h of the first test becomes 50000 *
// 0.45359237 / 3600 = 6.2999 kg/s.
constexpr double kPound = 0.45359237;
// Degrees Fahrenheit to kelvin, offset included, so it suits temperatures and not temperature
// differences: 80 gives 48 * 5 / 9 + 273.15 = 299.817 K.
constexpr double fahrenheit(double f) {
  return (f - 32.0) * 5.0 / 9.0 + 273.15;
}

// The tolerance scales with the expected value, so pressures near 1e6 Pa and molar masses near
// 0.02 kg/mol are held to the same twelve digits. An expected value of 0 leaves no tolerance at
// all, which is why rows that may expect 0 use EXPECT_NEAR with an absolute bound instead.
void expect_relative(double actual, double expected, const char* what) {
  EXPECT_NEAR(actual, expected, 1e-12 * std::abs(expected)) << what;
}

// ADD_FAILURE does not stop the test, so the result comes back even when there were errors. A
// caller must assert ok() or a size before it indexes a vector or unwraps an optional.
CaseRead read_ok(const std::string& text) {
  CaseRead read = read_case(text, "case.toml");
  for (const CaseError& error : read.errors)
    ADD_FAILURE() << format_case_error(error) << "\n" << text;
  return read;
}

// Looks the fraction up by the component's index in thermo, not by its place in the file. An
// unknown name gives -1, which no mole fraction can equal, so the comparison fails instead of
// reading out of range.
double fraction_of(const thermo::Composition& composition, std::string_view name) {
  const auto index = thermo::find_component(name);
  return index ? composition.mole_fractions[static_cast<std::size_t>(*index)] : -1.0;
}

// The case as its users write it, every line of it read into SI.
TEST(ReadCase, TheUsersRequestWhole) {
  const CaseRead read = read_ok(R"(
[gas]
composition = { methane = 0.9, ethane = 0.05, propane = 0.02, nitrogen = 0.01, "carbon dioxide" = 0.02 }
[inlet]
pressure = "300 psia"
temperature = "80 degF"
flow = "50000 lb/h"
[discharge]
pressure = "900 psia"
[compressor]
efficiency = { polytropic = 0.78 }
method = "schultz"
stages = 2
mechanical_losses = "1.5 %"
[[cooler]]
outlet_temperature = "110 degF"
pressure_drop = "5 psi"
[limits]
discharge_temperature = "300 degF"
driver_power = "2500 kW"
[measured]
discharge_temperature = "274 degF"
)");
  // Stops here on a failed read: the value() calls below would throw on an empty optional.
  ASSERT_TRUE(read.ok());
  const CaseInput& in = read.input;
  EXPECT_EQ(in.gas.model, GasModel::composition);
  EXPECT_DOUBLE_EQ(fraction_of(in.gas.composition, "methane"), 0.9);
  EXPECT_DOUBLE_EQ(fraction_of(in.gas.composition, "carbon dioxide"), 0.02);
  EXPECT_EQ(in.gas.composition.shares.size(), 5u);
  expect_relative(in.inlet.pressure_Pa, 300 * kPsi, "inlet pressure");
  expect_relative(in.inlet.temperature_K, fahrenheit(80), "inlet temperature");
  EXPECT_EQ(in.inlet.flow.kind, FlowKind::mass);
  expect_relative(in.inlet.flow.value, 50000 * kPound / 3600, "flow");
  expect_relative(in.discharge_pressure_Pa, 900 * kPsi, "discharge pressure");
  EXPECT_EQ(in.efficiency.kind, EfficiencyKind::polytropic);
  // Compared exactly because 0.78 is a bare number; the losses below come from a percentage, whose
  // division may round.
  EXPECT_EQ(in.efficiency.fraction, 0.78);
  EXPECT_EQ(in.method, Method::schultz);
  EXPECT_EQ(in.stages, 2);
  // The stage count alone was given, so the list of interstage pressures stays empty and is not
  // filled with pressures derived from the count.
  EXPECT_TRUE(in.interstage_pressures_Pa.empty());
  EXPECT_EQ(in.mechanical_losses.kind, LossKind::fraction);
  expect_relative(in.mechanical_losses.fraction, 0.015, "losses");
  ASSERT_EQ(in.coolers.size(), 1u);
  expect_relative(in.coolers[0].outlet_temperature_K, fahrenheit(110), "cooler");
  // A drop is a pressure difference: 5 psi is converted by the factor alone, with no atmosphere
  // added.
  expect_relative(in.coolers[0].pressure_drop_Pa, 5 * kPsi, "cooler drop");
  expect_relative(in.limits.discharge_temperature_K.value(), fahrenheit(300), "limit T");
  expect_relative(in.limits.driver_power_W.value(), 2.5e6, "limit power");
  expect_relative(in.measured.discharge_temperature_K.value(), fahrenheit(274), "measured T");
  // The text has no [site] table, so the standard atmosphere stands in.
  EXPECT_EQ(in.atmosphere_Pa, 101325.0);
}

// What a file may leave out, and what the reader takes instead.
TEST(ReadCase, DefaultsForWhatIsLeftOut) {
  const CaseRead read = read_ok(case_text("[compressor]\nefficiency = { polytropic = 0.8 }\n"));
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read.input.method, Method::reference);
  EXPECT_EQ(read.input.stages, 1);
  EXPECT_EQ(read.input.mechanical_losses.kind, LossKind::fraction);
  EXPECT_EQ(read.input.mechanical_losses.fraction, 0.0);
  EXPECT_TRUE(read.input.coolers.empty());
  // Limits and measurements that are left out are empty optionals, not zeros, so a limit of 0 and
  // no limit stay distinct.
  EXPECT_FALSE(read.input.limits.discharge_temperature_K);
  EXPECT_FALSE(read.input.limits.driver_power_W);
  EXPECT_FALSE(read.input.measured.discharge_temperature_K);

  // No intercooling at all is allowed on several stages.
  const CaseRead uncooled =
      read_ok(case_text("[compressor]\nefficiency = { polytropic = 0.8 }\n"
                        "stages = 3\n"));
  EXPECT_EQ(uncooled.input.stages, 3);
  EXPECT_TRUE(uncooled.input.coolers.empty());
  const CaseRead no_drop = read_ok(case_text("[[cooler]]\noutlet_temperature = \"40 degC\"\n"));
  ASSERT_EQ(no_drop.input.coolers.size(), 1u);
  EXPECT_EQ(no_drop.input.coolers[0].pressure_drop_Pa, 0.0);
}

// The method follows the efficiency and the gas model.
TEST(ReadCase, MethodFromEfficiencyAndModel) {
  struct Choice {
    std::string_view first;
    Method method;
  };
  // The first row and the last two name no method. An isentropic efficiency gives the isentropic
  // method under both gas models; a polytropic one with k and molar_mass gives the textbook ideal
  // gas. In the rows between, the named method is taken.
  const Choice choices[] = {
      {"[compressor]\nefficiency = { isentropic = 0.75 }\n", Method::isentropic},
      {"[compressor]\nefficiency = { polytropic = 0.75 }\nmethod = \"huntington\"\n",
       Method::huntington},
      {"[compressor]\nefficiency = { polytropic = 0.75 }\nmethod = \"sandberg-colby\"\n",
       Method::sandberg_colby},
      {"[compressor]\nefficiency = { polytropic = 0.75 }\nmethod = \"mallen-saville\"\n",
       Method::mallen_saville},
      {"[compressor]\nefficiency = { polytropic = 0.75 }\nmethod = \"reference\"\n",
       Method::reference},
      {"[gas]\nk = 1.28\nmolar_mass = 18.5\n[compressor]\nefficiency = { polytropic = 0.75 }\n",
       Method::textbook_ideal_gas},
      {"[gas]\nk = 1.28\nmolar_mass = 18.5\n[compressor]\nefficiency = { isentropic = 0.75 }\n",
       Method::isentropic},
  };
  for (const Choice& c : choices) {
    const CaseRead read = read_ok(case_text(c.first));
    EXPECT_EQ(read.input.method, c.method) << c.first;
  }
}

TEST(ReadCase, IdealGasModelAndItsMolarMassUnits) {
  struct Ideal {
    std::string_view first;
    double molar_mass_kg_per_mol;
    double z;
  };
  // A bare molar mass is in g/mol, and the three spelt units have the same number: 18.5 lb/lb-mol
  // is 18.5 g/mol, or 0.0185 kg/mol. A z that is left out becomes 1.
  const Ideal ideals[] = {
      {"[gas]\nk = 1.28\nmolar_mass = 18.5\nz = 0.95\n", 0.0185, 0.95},
      {"[gas]\nk = 1.28\nmolar_mass = 18\n", 0.018, 1.0},
      {"[gas]\nk = 1.28\nmolar_mass = \"18.5 g/mol\"\n", 0.0185, 1.0},
      {"[gas]\nk = 1.28\nmolar_mass = \"18.5 kg/kmol\"\n", 0.0185, 1.0},
      {"[gas]\nk = 1.28\nmolar_mass = \"18.5 lb/lb-mol\"\n", 0.0185, 1.0},
  };
  for (const Ideal& i : ideals) {
    const CaseRead read = read_ok(case_text(i.first));
    EXPECT_EQ(read.input.gas.model, GasModel::ideal_gas) << i.first;
    EXPECT_EQ(read.input.gas.ideal_gas.k, 1.28) << i.first;
    expect_relative(read.input.gas.ideal_gas.molar_mass_kg_per_mol, i.molar_mass_kg_per_mol,
                    "molar mass");
    EXPECT_EQ(read.input.gas.ideal_gas.z, i.z) << i.first;
  }
}

// Fractions as numbers, as text and in percent; losses as a power.
TEST(ReadCase, FractionsAndFixedLosses) {
  struct Losses {
    std::string_view value;
    LossKind kind;
    double fraction;
    double power_W;
  };
  // The unit decides the kind: a plain number or a percentage is a fraction of the power, a power
  // unit makes the loss fixed. The field of the other kind must stay 0. 60 hp comes to about 44742
  // W.
  const Losses losses[] = {
      {"0.015", LossKind::fraction, 0.015, 0.0},
      {"\"1.5 %\"", LossKind::fraction, 0.015, 0.0},
      {"\"0.015\"", LossKind::fraction, 0.015, 0.0},
      {"0", LossKind::fraction, 0.0, 0.0},
      {"\"45 kW\"", LossKind::fixed, 0.0, 45e3},
      {"\"60 hp\"", LossKind::fixed, 0.0, 60 * 745.69987158227022},
  };
  for (const Losses& l : losses) {
    const CaseRead read =
        read_ok(case_text("[compressor]\nefficiency = { polytropic = \"78 %\" }\n"
                          "mechanical_losses = " +
                          std::string(l.value) + "\n"));
    expect_relative(read.input.efficiency.fraction, 0.78, "efficiency in percent");
    EXPECT_EQ(read.input.mechanical_losses.kind, l.kind) << l.value;
    EXPECT_NEAR(read.input.mechanical_losses.fraction, l.fraction, 1e-15) << l.value;
    EXPECT_NEAR(read.input.mechanical_losses.power_W, l.power_W, 1e-9) << l.value;
  }
}

TEST(ReadCase, InterstagePressuresSetTheStages) {
  const CaseRead read = read_ok(case_text(
      "[compressor]\nefficiency = { polytropic = 0.78 }\n"
      "interstage_pressures = [\"450 psia\", \"40 barg\"]\n[[cooler]]\noutlet_temperature = "
      "\"110 degF\"\n[[cooler]]\noutlet_temperature = \"105 degF\"\npressure_drop = \"0.2 "
      "bar\"\n"));
  // Two pressures between stages make three stages, though the text gives no stage count; the two
  // coolers fit the two gaps.
  EXPECT_EQ(read.input.stages, 3);
  ASSERT_EQ(read.input.interstage_pressures_Pa.size(), 2u);
  expect_relative(read.input.interstage_pressures_Pa[0], 450 * kPsi, "first");
  // With no [site] table a gauge pressure is taken above 101325 Pa, so 40 barg is 4101325 Pa.
  expect_relative(read.input.interstage_pressures_Pa[1], 40e5 + 101325, "second");
  ASSERT_EQ(read.input.coolers.size(), 2u);
  expect_relative(read.input.coolers[1].outlet_temperature_K, fahrenheit(105), "second cooler");
  expect_relative(read.input.coolers[1].pressure_drop_Pa, 0.2e5, "second drop");
}

// Gauge pressures from the site's atmosphere, wherever [site] is written;
// the atmosphere itself in any absolute unit.
TEST(ReadCase, GaugePressuresFromTheSitesAtmosphere) {
  // [site] comes after the pressures that depend on it, so the reader cannot convert a gauge
  // pressure as it meets it. Here 286 psig + 14.5 psia = 300.5 psia.
  const CaseRead read =
      read_ok(case_text("[inlet]\npressure = \"286 psig\"\ntemperature = \"26.85 degC\"\n"
                        "flow = \"25 MMSCFD\"\n[discharge]\npressure = \"6.2 MPa\"\n[site]\n"
                        "atmosphere = \"14.5 psia\"\n"));
  expect_relative(read.input.atmosphere_Pa, 14.5 * kPsi, "atmosphere");
  expect_relative(read.input.inlet.pressure_Pa, 300.5 * kPsi, "inlet");
  expect_relative(read.input.inlet.temperature_K, 300.0, "inlet T");
  expect_relative(read.input.discharge_pressure_Pa, 6.2e6, "discharge");
  const CaseRead metric =
      read_ok(case_text("[site]\natmosphere = \"0.95 bar(a)\"\n[discharge]\n"
                        "pressure = \"60 barg\"\n"));
  expect_relative(metric.input.discharge_pressure_Pa, 60e5 + 0.95e5, "metric");
}

// Flows of each kind; a standard volume with its standard state, turned
// into moles as an ideal gas at that state.
TEST(ReadCase, FlowsOfEachKind) {
  struct FlowCase {
    std::string_view text;
    FlowKind kind;
    double value;
    double standard_temperature_K;
    double standard_pressure_Pa;
  };
  const double cubic_foot = 0.3048 * 0.3048 * 0.3048;
  // The standard state belongs to the unit: MMSCFD means 60 degF and 14.696 psia, Sm3 means 288.15
  // K and 101325 Pa. Mass and actual volume flows carry zeros there. 36 t/h is 36000 / 3600 = 10
  // kg/s.
  const FlowCase flows[] = {
      {"\"25 MMSCFD\"", FlowKind::standard_volume, 25e6 * cubic_foot / 86400, fahrenheit(60),
       14.696 * kPsi},
      {"\"3600 Sm3/h\"", FlowKind::standard_volume, 1.0, 288.15, 101325},
      {"\"1000 acfm\"", FlowKind::actual_volume, 1000 * cubic_foot / 60, 0.0, 0.0},
      {"\"36 t/h\"", FlowKind::mass, 10.0, 0.0, 0.0},
  };
  for (const FlowCase& f : flows) {
    const CaseRead read =
        read_ok(case_text("[inlet]\npressure = \"300 psia\"\ntemperature = \"80 degF\"\nflow = " +
                          std::string(f.text) + "\n"));
    const Flow& flow = read.input.inlet.flow;
    EXPECT_EQ(flow.kind, f.kind) << f.text;
    expect_relative(flow.value, f.value, "flow");
    EXPECT_NEAR(flow.standard_temperature_K, f.standard_temperature_K, 1e-12) << f.text;
    EXPECT_NEAR(flow.standard_pressure_Pa, f.standard_pressure_Pa, 1e-9) << f.text;
  }
  // 1 MMSCFD in moles: p V / (R T) at 60 degF and 14.696 psia, R = 8.314462618 J/(mol K).
  const Flow mmscfd{FlowKind::standard_volume, 1e6 * cubic_foot / 86400, fahrenheit(60),
                    14.696 * kPsi};
  // About 101325 Pa * 0.32774 m^3/s / (8.3145 * 288.706 K) = 13.83 mol/s. The bound of 1e-8 below
  // is far wider than the error of the rounded R.
  const double expected =
      14.696 * kPsi * (1e6 * cubic_foot / 86400) / (8.314462618 * fahrenheit(60));
  EXPECT_NEAR(standard_molar_flow_mol_per_s(mmscfd), expected, 1e-8 * expected);
}

}  // namespace
}  // namespace gascomp::casefile
