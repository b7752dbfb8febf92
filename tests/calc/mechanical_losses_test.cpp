#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/bit_cast.h"
#include "calc/mechanical_losses.h"

namespace gascomp {
namespace {

struct LossCase {
  float gas_horsepower;
  float losses;
  float fraction;
};

TEST(MechanicalLosses, BandsAndTheirLimits) {
  const float inf = std::numeric_limits<float>::infinity();
  const LossCase cases[] = {
      {1000.0f, 30.0f, 0.03f},
      {4500.0f, 112.5f, 0.025f},
      {8000.0f, 160.0f, 0.02f},
      {12000.0f, 180.0f, 0.015f},
      {2999.9f, 89.99699401855469f, 0.03f},
      {3000.1f, 75.00250244140625f, 0.025f},
      {3000.0f, 3000.0f * 0.03f, 0.03f},  // a limit belongs to the lower band
      {6000.0f, 6000.0f * 0.025f, 0.025f},
      {std::nextafter(6000.0f, 7000.0f), std::nextafter(6000.0f, 7000.0f) * 0.02f, 0.02f},
      {10000.0f, 200.0f, 0.02f},
      {std::nextafter(10000.0f, 2e4f), std::nextafter(10000.0f, 2e4f) * 0.015f, 0.015f},
      {0.0f, 0.0f, 0.03f},
      {-500.0f, -15.0f, 0.03f},
      {inf, inf, 0.015f},
      {-inf, -inf, 0.03f},
  };
  for (const LossCase& c : cases) {
    CaseData record;
    float fraction = -1.0f;
    compute_mechanical_losses(record, c.gas_horsepower, fraction);
    EXPECT_EQ(bit_cast<std::uint32_t>(record.mechanical_losses),
              bit_cast<std::uint32_t>(c.losses))
        << c.gas_horsepower;
    EXPECT_EQ(fraction, c.fraction) << c.gas_horsepower;
  }
  EXPECT_EQ(bit_cast<std::uint32_t>(0.03f),
            bit_cast<std::uint32_t>(0.029999999329447746f));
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
