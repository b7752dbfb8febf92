// Flashes: T from (p, h) and (p, s) back to the state they came from, and
// their refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

#include "tests/thermo/test_gases.h"
#include "thermo/flash.h"

namespace gascomp::thermo {
namespace {

// With five temperatures and three pressures, these five texts give a grid of 75 states.
constexpr std::string_view kGases[] = {
    testing::kPipelineGas,
    testing::kVerificationGas,
    "hydrogen=0.8,methane=0.2",
    "CO2=0.9,methane=0.1",
    "nitrogen=0.78,oxygen=0.21,argon=0.01",
};

TEST(Flash, RoundTripsToTheTemperature) {
  for (std::string_view gas : kGases) {
    const Mixture m = testing::mixture_of(gas);
    for (double T : {120.0, 250.0, 300.0, 420.0, 650.0}) {
      for (double p : {1e5, 5e6, 30e6}) {
        // The direct state supplies the enthalpy and the entropy to flash from, and T is the
        // answer both flashes must recover.
        const StateResult at = state_at_temperature_pressure(m, T, p);
        if (!at.ok()) continue;  // a liquid or two-phase state
        // The gas text is cut to 30 characters, so the pipeline gas shows up as
        // "methane=0.9,ethane=0.05,propan"; shorter texts print whole.
        SCOPED_TRACE(std::string(gas.substr(0, 30)) + " at " + std::to_string(T) + " K, " +
                     std::to_string(p) + " Pa");
        const FlashResult h = flash_pressure_enthalpy(m, p, at.state.enthalpy_J_per_mol);
        ASSERT_TRUE(h.ok()) << h.result.message;
        // An absolute bound in kelvin: at 650 K, 1e-10 is a relative error of about 1.5e-13.
        EXPECT_NEAR(h.result.state.temperature_K, T, 1e-10);
        // Checked apart from the answer: a right temperature reached with `states` at 31 still
        // fails.
        EXPECT_LE(h.states, 30);
        const FlashResult s = flash_pressure_entropy(m, p, at.state.entropy_J_per_mol_K);
        ASSERT_TRUE(s.ok()) << s.result.message;
        EXPECT_NEAR(s.result.state.temperature_K, T, 1e-10);
        EXPECT_LE(s.states, 30);
        EXPECT_EQ(s.result.range, at.range);
      }
    }
  }
}

TEST(Flash, Refusals) {
  // Propane at 2 MPa condenses near 331 K: an enthalpy below its dew point's.
  const Mixture propane = testing::mixture_of("propane=1");
  const StateResult warm = state_at_temperature_pressure(propane, 340, 2e6);
  ASSERT_TRUE(warm.ok()) << warm.message;
  const FlashResult wet =
      flash_pressure_enthalpy(propane, 2e6, warm.state.enthalpy_J_per_mol - 8000);
  EXPECT_EQ(wet.result.status, Status::no_gas_phase) << wet.result.message;
  EXPECT_NE(wet.result.message.find("dew point"), std::string::npos) << wet.result.message;

  const Mixture gas = testing::mixture_of(testing::kPipelineGas);
  const StateResult top = state_at_temperature_pressure(gas, 700, 1e6);
  ASSERT_TRUE(top.ok());
  // Enthalpy rises with temperature at constant pressure, so 100 J/mol more than at 700 K needs a
  // temperature above 700 K. The entropy case below works the same way.
  const FlashResult hot = flash_pressure_enthalpy(gas, 1e6, top.state.enthalpy_J_per_mol + 100);
  EXPECT_EQ(hot.result.status, Status::out_of_range) << hot.result.message;
  const FlashResult entropy_hot =
      flash_pressure_entropy(gas, 1e6, top.state.entropy_J_per_mol_K + 1);
  EXPECT_EQ(entropy_hot.result.status, Status::out_of_range) << entropy_hot.result.message;
  // Zero is an ordinary finite enthalpy, so this expects out_of_range at 80 MPa, while the NaN
  // below must be reported as invalid_input.
  EXPECT_EQ(flash_pressure_enthalpy(gas, 80e6, 0).result.status, Status::out_of_range);
  EXPECT_EQ(flash_pressure_enthalpy(gas, 1e6, NAN).result.status, Status::invalid_input);
}

}  // namespace
}  // namespace gascomp::thermo
