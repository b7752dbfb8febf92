/*
 * Reads the example cases stored under `GASCOMP_EXAMPLES` and checks what `read_case` makes of
 * them. `example` loads the text, `read_example` turns each reading error into a test failure, and
 * the tests then compare selected fields, with pressures, temperatures and powers in SI units. An
 * example's values and the expectations here have to change together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "casefile/read_case.h"
#include "thermo/components.h"

namespace gascomp::casefile {
namespace {

// One pound-force in newtons over one square inch in square metres: about 6894.76 Pa.
constexpr double kPsi = 4.4482216152605 / 6.4516e-4;

std::string example(const std::string& name) {
  std::ifstream file(std::string(GASCOMP_EXAMPLES) + "/" + name + "/case.toml");
  std::ostringstream body;
  // A file that cannot be opened leaves the text empty, which `read_example` reports by name.
  body << file.rdbuf();
  return body.str();
}

CaseInput read_example(const std::string& name) {
  const std::string text = example(name);
  EXPECT_FALSE(text.empty()) << name;
  const CaseRead read = read_case(text, name + "/case.toml");
  for (const CaseError& error : read.errors)
    ADD_FAILURE() << format_case_error(error);
  return read.input;
}

double mole_fraction(const CaseInput& input, std::string_view name) {
  // Fractions are stored by component, so the name is first looked up for its index.
  return input.gas.composition
      .mole_fractions[static_cast<std::size_t>(thermo::find_component(name).value())];
}

// Each bundled example reads back whole, with its stages and coolers in
// agreement and a few of its values in SI.
TEST(Examples, NaturalGasBooster) {
  const CaseInput in = read_example("natural-gas-booster");
  EXPECT_EQ(in.gas.model, GasModel::composition);
  EXPECT_DOUBLE_EQ(mole_fraction(in, "ethane"), 0.05);
  EXPECT_NEAR(in.discharge_pressure_Pa / in.inlet.pressure_Pa, 3.0, 1e-12);
  EXPECT_EQ(in.method, Method::schultz);
  EXPECT_EQ(in.stages, 2);
  EXPECT_EQ(in.coolers.size(), 1u);
}

TEST(Examples, HydrogenTwoStage) {
  const CaseInput in = read_example("hydrogen-two-stage");
  EXPECT_DOUBLE_EQ(mole_fraction(in, "hydrogen"), 0.995);
  EXPECT_EQ(in.inlet.flow.kind, FlowKind::standard_volume);
  EXPECT_EQ(in.inlet.flow.standard_temperature_K, 273.15);
  EXPECT_EQ(in.method, Method::isentropic);
  EXPECT_EQ(in.stages, 2);
  // The count is asserted first because the next check indexes the list.
  ASSERT_EQ(in.interstage_pressures_Pa.size(), 1u);
  EXPECT_NEAR(in.interstage_pressures_Pa[0], 42.5e5, 1e-6);
  EXPECT_EQ(in.coolers.size(), 1u);
  EXPECT_EQ(in.mechanical_losses.kind, LossKind::fixed);
  EXPECT_NEAR(in.mechanical_losses.power_W, 45e3, 1e-9);
}

TEST(Examples, AirCompressorAtAltitude) {
  const CaseInput in = read_example("air-compressor");
  EXPECT_EQ(in.gas.model, GasModel::ideal_gas);
  EXPECT_NEAR(in.gas.ideal_gas.molar_mass_kg_per_mol, 0.02896, 1e-15);
  EXPECT_EQ(in.method, Method::textbook_ideal_gas);
  // 100 psig above a 13.2 psia atmosphere.
  EXPECT_NEAR(in.discharge_pressure_Pa, 113.2 * kPsi, 1e-9 * in.discharge_pressure_Pa);
  EXPECT_EQ(in.inlet.flow.kind, FlowKind::actual_volume);
  EXPECT_EQ(in.stages, 3);
  // Three stages take two intercoolers, one between each pair of neighbours.
  EXPECT_EQ(in.coolers.size(), 2u);
}

TEST(Examples, CarbonDioxide) {
  const CaseInput in = read_example("co2-compressor");
  EXPECT_DOUBLE_EQ(mole_fraction(in, "carbon dioxide"), 0.99);
  EXPECT_EQ(in.method, Method::reference);
  EXPECT_EQ(in.stages, 3);
  EXPECT_EQ(in.coolers.size(), 2u);
  // The next line dereferences the temperature, so it must be present; 357.15 K is 84 degC.
  ASSERT_TRUE(in.measured.discharge_temperature_K);
  EXPECT_NEAR(*in.measured.discharge_temperature_K, 357.15, 1e-9);
}

}  // namespace
}  // namespace gascomp::casefile
