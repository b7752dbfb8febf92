// The approximate polytropic methods against the reference path, and the
// reference path against the multistep scheme it is the limit of.
#include <gtest/gtest.h>

#include <cmath>

#include "compression/gas_states.h"
#include "compression/reference_path.h"
#include "compression/stage.h"
#include "tests/compression/test_cases.h"
#include "tests/thermo/test_gases.h"

namespace gascomp::compression {
namespace {

using testing::kGasCases;
using testing::stage_of;
using thermo::testing::mixture_of;

struct MethodBound {
  Method method;
  const char* name;
  double efficiency_deviation;  // |eta_p(method) - eta_p(reference)|, largest allowed
};

// Each bound is 1.3 to 1.5 times the largest deviation measured over the
// gases and ratios below (docs/compression.md lists them).
constexpr MethodBound kBounds[] = {
    {Method::schultz, "Schultz", 2e-3},
    {Method::huntington, "Huntington", 6e-6},
    {Method::sandberg_colby, "Sandberg-Colby", 3.2e-3},
    {Method::mallen_saville, "Mallen-Saville", 1.2e-3},
};

// The reference stage at eta_p = 0.8 gives T2; each method, given that T2,
// finds its own eta_p. The methods are approximations of the path's
// integral, so they agree better the smaller the pressure ratio.
TEST(Methods, AgreeWithTheReferencePathWithinTheirKnownDeviations) {
  constexpr double kEta = 0.8;
  for (const testing::GasCase& c : kGasCases) {
    const thermo::Mixture gas = mixture_of(c.composition);
    double deviation_at_low_ratio[std::size(kBounds)] = {};
    for (double r : {1.5, 3.0}) {
      const StageResult ref =
          run_stage(stage_of(gas, c, r, {EfficiencyKind::polytropic, kEta}, Method::reference));
      ASSERT_TRUE(ref.ok()) << c.name << ": " << ref.message;
      EXPECT_NEAR(ref.polytropic_head_J_per_kg,
                  kEta * (ref.discharge.enthalpy_J_per_kg - ref.suction.enthalpy_J_per_kg),
                  1e-9 * ref.polytropic_head_J_per_kg);
      for (std::size_t i = 0; i < std::size(kBounds); ++i) {
        const MethodBound& b = kBounds[i];
        const StageResult x =
            evaluate_measured_stage(stage_of(gas, c, r, {EfficiencyKind::polytropic, 0}, b.method),
                                    ref.discharge.temperature_K);
        ASSERT_TRUE(x.ok()) << c.name << " " << b.name << ": " << x.message;
        const double deviation = std::fabs(x.polytropic_efficiency - kEta);
        EXPECT_LE(deviation, b.efficiency_deviation) << c.name << " " << b.name << " r = " << r;
        EXPECT_NEAR(
            x.polytropic_head_J_per_kg,
            x.polytropic_efficiency * (x.discharge.enthalpy_J_per_kg - x.suction.enthalpy_J_per_kg),
            1e-9 * x.polytropic_head_J_per_kg)
            << c.name << " " << b.name;
        if (r == 1.5) {
          deviation_at_low_ratio[i] = deviation;
        } else {
          EXPECT_LT(deviation_at_low_ratio[i], deviation) << c.name << " " << b.name;
        }
      }
    }
  }
}

// The multistep scheme is first order in 1/N: from N = 1000 to 2000 its
// error halves, and 2 X(2N) - X(N) removes the first-order term.
TEST(ReferencePath, IsTheLimitOfTheMultistepScheme) {
  struct Case {
    const char* name;
    thermo::Mixture gas;
    double p1, T1, r, eta;
  };
  const Case cases[] = {
      {"CO2-rich published gas", testing::flue_gas(), 1.839e5, 291.5, 3.2, 0.8},
      {"dense CO2", mixture_of(kGasCases[3].composition), 60e5, 330, 2.5, 0.75},
  };
  for (const Case& c : cases) {
    const GasState s1 = state_at(c.gas, c.T1, c.p1, "the suction state");
    ASSERT_TRUE(s1.ok()) << s1.message;
    const double p2 = c.p1 * c.r;
    const PathResult ref = reference_path(c.gas, s1.state, p2, c.eta);
    const PathResult n1 = multistep_path(c.gas, s1.state, p2, c.eta, 1000);
    const PathResult n2 = multistep_path(c.gas, s1.state, p2, c.eta, 2000);
    ASSERT_TRUE(ref.ok() && n1.ok() && n2.ok()) << c.name << ref.message << n1.message;
    const double H = ref.head_J_per_kg, T = ref.discharge.temperature_K;
    const double error1 = n1.head_J_per_kg - H, error2 = n2.head_J_per_kg - H;
    EXPECT_LT(error1, 0) << c.name;  // the steps' heads fall short of the path's
    EXPECT_NEAR(error1 / error2, 2, 0.01) << c.name;
    EXPECT_NEAR(2 * n2.head_J_per_kg - n1.head_J_per_kg, H, 1e-8 * H) << c.name;
    EXPECT_NEAR(2 * n2.discharge.temperature_K - n1.discharge.temperature_K, T, 1e-6) << c.name;
  }
}

// Tightening the integration's tolerance a hundredfold moves the result
// by less than the error bound stated for it.
TEST(ReferencePath, IsConvergedAtItsTolerance) {
  for (const testing::GasCase& c : kGasCases) {
    const thermo::Mixture gas = mixture_of(c.composition);
    const GasState s1 = state_at(gas, c.suction_temperature_K, c.suction_pressure_Pa, "suction");
    ASSERT_TRUE(s1.ok()) << s1.message;
    const double p2 = 3 * c.suction_pressure_Pa;
    const PathResult a = reference_path(gas, s1.state, p2, 0.78);
    const PathResult b = reference_path(gas, s1.state, p2, 0.78, kReferencePathTolerance / 100);
    ASSERT_TRUE(a.ok() && b.ok()) << c.name;
    EXPECT_LT(a.steps, b.steps) << c.name;
    EXPECT_NEAR(a.head_J_per_kg, b.head_J_per_kg, 1e-9 * b.head_J_per_kg) << c.name;
    EXPECT_NEAR(a.discharge.temperature_K, b.discharge.temperature_K, 1e-7) << c.name;
  }
}

TEST(ReferencePath, ReportsAPathLeavingTheModelsRange) {
  const thermo::Mixture helium = mixture_of("helium=1");
  const GasState s1 = state_at(helium, 300, 1e5, "suction");
  ASSERT_TRUE(s1.ok());
  const PathResult r = reference_path(helium, s1.state, 30e5, 0.5);
  EXPECT_EQ(r.status, Status::state_failed);
  EXPECT_NE(r.message.find("polytropic path"), std::string::npos) << r.message;
}

}  // namespace
}  // namespace gascomp::compression
