// The density solver at (T, p): on a grid of gases, temperatures and
// pressures it converges to the gas root or refuses; named refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

#include "tests/thermo/test_gases.h"
#include "thermo/density_solver.h"
#include "thermo/state.h"

namespace gascomp::thermo {
namespace {

constexpr std::string_view kGridGases[] = {
    testing::kPipelineGas,
    testing::kVerificationGas,
    "hydrogen=0.8,methane=0.2",
    "CO2=0.9,methane=0.1",
    "nitrogen=0.78,oxygen=0.21,argon=0.01",
    "propane=1",
};
constexpr double kTemperatures[] = {60, 80, 100, 150, 200, 250, 300, 400, 550, 700};
constexpr double kPressures[] = {1e3, 1e4, 1e5, 1e6, 5e6, 1e7, 3e7, 7e7};
// The search below the single-root temperature takes about 300 evaluations.
constexpr int kMaxEvaluations = 400;

TEST(DensitySolver, GridConvergesOrRefuses) {
  for (std::string_view gas : kGridGases) {
    const Mixture m = testing::mixture_of(gas);
    int solved = 0;
    for (double T : kTemperatures) {
      for (double p : kPressures) {
        SCOPED_TRACE(std::string(gas.substr(0, 30)) + " at " + std::to_string(T) + " K, " +
                     std::to_string(p) + " Pa");
        const StateResult r = state_at_temperature_pressure(m, T, p);
        EXPECT_LE(r.evaluations, kMaxEvaluations);
        if (!r.ok()) {
          EXPECT_TRUE(r.status == Status::no_gas_phase || r.status == Status::beyond_density)
              << status_name(r.status) << ": " << r.message;
          EXPECT_NE(r.message.find(" K and "), std::string::npos) << r.message;
          continue;
        }
        ++solved;
        // The root reproduces the pressure and is mechanically stable.
        const double rho = r.state.density_mol_per_m3;
        const StateResult back = state_at_temperature_density(m, T, rho);
        ASSERT_TRUE(back.ok()) << back.message;
        EXPECT_NEAR(back.state.pressure_Pa, p, 1e-10 * p);
        EXPECT_GT(r.state.dp_drho_T_Pa_m3_per_mol, 0);
        // It is the lowest-density root: p stays below the target beneath it.
        for (double f = 0.1; f < 0.999; f += 0.1) {
          const StateResult below = state_at_temperature_density(m, T, f * rho);
          if (below.status == Status::out_of_range) continue;  // a negative pressure
          EXPECT_LT(below.state.pressure_Pa, p) << "at " << f << " of the density";
        }
      }
    }
    EXPECT_GT(solved, 25) << gas;  // most of the grid is gas, even for propane
  }
}

TEST(DensitySolver, RefusesTwoPhaseAndLiquidStates) {
  struct Case {
    std::string_view gas;
    double T;
    double p;
    bool gas_phase;
  };
  const Case cases[] = {
      {"propane=1", 300, 0.9e6, true},   // below the vapour pressure (about 1.0 MPa)
      {"propane=1", 300, 1.1e6, false},  // just above it: the liquid is stable
      {"propane=1", 300, 2e6, false},
      {"nitrogen=1", 100, 0.7e6, true},  // vapour pressure about 0.78 MPa
      {"nitrogen=1", 100, 0.9e6, false},
      {"water=1", 300, 1e5, false},
      {"methane=1", 300, 70e6, true},  // dense, supercritical: one phase
      {"CO2=1", 310, 20e6, true},      // above the critical temperature
  };
  for (const Case& c : cases) {
    const Mixture m = testing::mixture_of(c.gas);
    const StateResult r = state_at_temperature_pressure(m, c.T, c.p);
    EXPECT_EQ(r.ok(), c.gas_phase) << c.gas << " " << c.T << " K " << c.p << " Pa: " << r.message;
    if (!c.gas_phase) {
      EXPECT_EQ(r.status, Status::no_gas_phase) << r.message;
    }
  }
  const StateResult propane =
      state_at_temperature_pressure(testing::mixture_of("propane=1"), 300, 20e5);
  EXPECT_EQ(propane.message,
            "no single gas phase at 300 K and 2000 kPa: the state is liquid (there is no "
            "gas-like density)");
}

TEST(DensitySolver, RangesGiveWarningsAndErrors) {
  const Mixture m = testing::mixture_of(testing::kPipelineGas);
  struct Case {
    double T;
    double p;
    Status status;
    RangeClass range;
  };
  const Case cases[] = {
      {300, 5e6, Status::ok, RangeClass::normal},
      {450, 35e6, Status::ok, RangeClass::normal},
      {500, 5e6, Status::ok, RangeClass::extended},
      {300, 40e6, Status::ok, RangeClass::extended},
      {700, 70e6, Status::ok, RangeClass::extended},
      {59, 1e5, Status::out_of_range, RangeClass::normal},
      {701, 1e5, Status::out_of_range, RangeClass::normal},
      {300, 71e6, Status::out_of_range, RangeClass::normal},
      {300, 0, Status::invalid_input, RangeClass::normal},
      {300, -1, Status::invalid_input, RangeClass::normal},
      {NAN, 1e5, Status::invalid_input, RangeClass::normal},
  };
  for (const Case& c : cases) {
    const StateResult r = state_at_temperature_pressure(m, c.T, c.p);
    EXPECT_EQ(r.status, c.status) << c.T << " K " << c.p << " Pa: " << r.message;
    if (r.ok()) {
      EXPECT_EQ(r.range, c.range) << c.T << " K " << c.p << " Pa";
      EXPECT_EQ(r.message.empty(), c.range == RangeClass::normal) << r.message;
    } else {
      EXPECT_FALSE(r.message.empty());
    }
  }
  EXPECT_EQ(state_at_temperature_density(m, 300, -5).status, Status::invalid_input);
  EXPECT_EQ(state_at_temperature_density(m, 300, 1e9).status, Status::invalid_input);
}

TEST(DensitySolver, SingleRootTemperatureSeparatesTheSearch) {
  // Pure fluids: just above the critical temperature; hydrogen never loops in range.
  const Mixture methane = testing::mixture_of("methane=1");
  EXPECT_GT(methane.single_root_above_K, 190.564);
  EXPECT_LT(methane.single_root_above_K, 200);
  EXPECT_EQ(testing::mixture_of("hydrogen=1").single_root_above_K, 0);
  EXPECT_TRUE(isotherm_has_loop(methane.model, 150));
  EXPECT_FALSE(isotherm_has_loop(methane.model, 250));
}

}  // namespace
}  // namespace gascomp::thermo
