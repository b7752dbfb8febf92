// From a measured discharge temperature back to the efficiency that
// predicts it: every method, the isentropic stage and the ideal gas.
#include <gtest/gtest.h>

#include "compression/stage.h"
#include "tests/compression/test_cases.h"
#include "tests/thermo/test_gases.h"

namespace gascomp::compression {
namespace {

using testing::kGasCases;
using testing::stage_of;
using thermo::testing::mixture_of;

// A round trip: run_stage turns an efficiency into a discharge temperature, and
// evaluate_measured_stage must recover the efficiency from that temperature. Forward and back have
// to use the same method, since the methods give slightly different efficiencies for one
// temperature.
TEST(Inverse, TheMeasuredStageReturnsThePredictingEfficiency) {
  for (const testing::GasCase& c : {kGasCases[0], kGasCases[3], kGasCases[4]}) {
    const thermo::Mixture gas = mixture_of(c.composition);
    for (double eta : {0.72, 0.86}) {
      for (Method m : {Method::reference, Method::schultz, Method::huntington,
                       Method::sandberg_colby, Method::mallen_saville}) {
        const StageInput in = stage_of(gas, c, 2.2, {EfficiencyKind::polytropic, eta}, m);
        const StageResult forward = run_stage(in);
        ASSERT_TRUE(forward.ok()) << c.name << ": " << forward.message;
        // The input still carries eta, but the measured evaluation is meant to work from the
        // temperature passed beside it.
        const StageResult back = evaluate_measured_stage(in, forward.discharge.temperature_K);
        ASSERT_TRUE(back.ok()) << c.name << ": " << back.message;
        // The tolerance is relative: at 0.72 the recovered efficiency may be off by 7.2e-10.
        EXPECT_NEAR(back.polytropic_efficiency, eta, 1e-9 * eta) << c.name << " method " << int(m);
        EXPECT_NEAR(back.polytropic_head_J_per_kg, forward.polytropic_head_J_per_kg,
                    1e-9 * forward.polytropic_head_J_per_kg)
            << c.name << " method " << int(m);
      }
      // Here the isentropic efficiency is given and the polytropic one is a result, so the way
      // back must reproduce both.
      const StageInput in =
          stage_of(gas, c, 2.2, {EfficiencyKind::isentropic, eta}, Method::schultz);
      const StageResult forward = run_stage(in);
      ASSERT_TRUE(forward.ok()) << forward.message;
      const StageResult back = evaluate_measured_stage(in, forward.discharge.temperature_K);
      ASSERT_TRUE(back.ok()) << back.message;
      EXPECT_NEAR(back.isentropic_efficiency, eta, 1e-9 * eta) << c.name;
      EXPECT_NEAR(back.polytropic_efficiency, forward.polytropic_efficiency, 1e-9) << c.name;
    }
  }
}

TEST(Inverse, IdealGasBothEfficiencies) {
  // The stage is filled in by hand, with a pressure ratio of 75 / 30 = 2.5. Only the efficiency
  // changes between the two passes of the loop.
  StageInput in;
  in.gas = ideal_gas(1.28, 0.0189, 0.93);
  in.suction_pressure_Pa = 30e5;
  in.suction_temperature_K = 290;
  in.discharge_pressure_Pa = 75e5;
  in.mass_flow_kg_per_s = 1;
  for (EfficiencyKind kind : {EfficiencyKind::isentropic, EfficiencyKind::polytropic}) {
    in.efficiency = {kind, 0.77};
    const StageResult forward = run_stage(in);
    ASSERT_TRUE(forward.ok());
    const StageResult back = evaluate_measured_stage(in, forward.discharge.temperature_K);
    ASSERT_TRUE(back.ok());
    // Both efficiencies are compared whichever was given, to an absolute 1e-12, tighter than the
    // 1e-9 used for the mixtures above.
    EXPECT_NEAR(back.isentropic_efficiency, forward.isentropic_efficiency, 1e-12);
    EXPECT_NEAR(back.polytropic_efficiency, forward.polytropic_efficiency, 1e-12);
    EXPECT_NEAR(back.polytropic_head_J_per_kg, forward.polytropic_head_J_per_kg,
                1e-9 * forward.polytropic_head_J_per_kg);
  }
}

}  // namespace
}  // namespace gascomp::compression
