#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "calc/mechanical_losses.h"
#include "platform/bit_cast.h"

namespace gascomp {
namespace {

struct LossCase {
  float gas_horsepower;
  float losses;
  float fraction;
};

// The expected losses are worked by hand from the fractions as single
// precision holds them: 0.03f = 0.029999999329..., 0.025f = 0.025000000372...,
// 0.02f = 0.019999999552..., 0.015f = 0.014999999664.... A round number of
// horsepower times its band's fraction lies within half a unit in the last
// place of the round product (3000 x 0.03f = 89.999997988, and the floats
// near 90 are 2^-17 apart), so it rounds to that product. One unit above a
// limit (2^-12 at 3000, 2^-11 at 6000, 2^-10 at 10000) the next band's
// product rounds up by one unit; e.g. (3000 + 2^-12) x 0.025f =
// 75.0000072211, nearer 75 + 2^-17 (75.0000076294) than 75.
TEST(MechanicalLosses, BandsAndTheirLimits) {
  const float inf = std::numeric_limits<float>::infinity();
  const LossCase cases[] = {
      // Inside each band.
      {1000.0f, 30.0f, 0.03f},
      {4500.0f, 112.5f, 0.025f},
      {8000.0f, 160.0f, 0.02f},
      {12000.0f, 180.0f, 0.015f},
      // A limit belongs to the lower band.
      {3000.0f, 90.0f, 0.03f},
      {6000.0f, 150.0f, 0.025f},
      {10000.0f, 200.0f, 0.02f},
      // One unit below the first limit: 89.9999906641 rounds to 90 - 2^-17.
      {3000.0f - 0x1p-12f, 90.0f - 0x1p-17f, 0.03f},
      // One unit above each limit: 75.0000072211, 120.0000070834 and
      // 150.0000112957 round up to the float above the round product.
      {3000.0f + 0x1p-12f, 75.0f + 0x1p-17f, 0.025f},
      {6000.0f + 0x1p-11f, 120.0f + 0x1p-17f, 0.02f},
      {10000.0f + 0x1p-10f, 150.0f + 0x1p-16f, 0.015f},
      // Zero, negative and infinite horsepower take the band of their order.
      {0.0f, 0.0f, 0.03f},
      {-500.0f, -15.0f, 0.03f},
      {inf, inf, 0.015f},
      {-inf, -inf, 0.03f},
  };
  for (const LossCase& c : cases) {
    CaseData record;
    float fraction = -1.0f;
    compute_mechanical_losses(record, c.gas_horsepower, fraction);
    EXPECT_EQ(bit_cast<std::uint32_t>(record.mechanical_losses), bit_cast<std::uint32_t>(c.losses))
        << std::hexfloat << c.gas_horsepower << " gave " << record.mechanical_losses;
    EXPECT_EQ(fraction, c.fraction) << std::hexfloat << c.gas_horsepower;
  }
}

TEST(MechanicalLosses, NaNFallsInNoBand) {
  CaseData record;
  record.mechanical_losses = 7.0f;
  float fraction = -1.0f;
  compute_mechanical_losses(record, std::numeric_limits<float>::quiet_NaN(), fraction);
  EXPECT_EQ(record.mechanical_losses, 7.0f);
  EXPECT_EQ(fraction, -1.0f);
}

TEST(MechanicalLosses, NoArgumentFormUsesTheProgramRecord) {
  float fraction = 0.0f;
  compute_mechanical_losses(4500.0f, fraction);
  EXPECT_EQ(program_case_data().mechanical_losses, 112.5f);
  program_case_data() = CaseData{};
}

}  // namespace
}  // namespace gascomp
