/*
 * Picks a loss fraction by horsepower band and stores the loss; the short overload works on the
 * record from program_case_data().
 */
#include "calc/mechanical_losses.h"

namespace gascomp {

void compute_mechanical_losses(CaseData& record, float gas_horsepower, float& loss_fraction) {
  const float g = gas_horsepower;
  float fraction;
  // Ordered comparisons only, so a NaN falls through every band.
  if (g <= 3000.0f) {
    // The bound is inclusive: 3000 loses 90, while just above it the loss drops to about 75.
    fraction = 0.03f;
  } else if (g <= 6000.0f) {
    fraction = 0.025f;
  } else if (g <= 10000.0f) {
    fraction = 0.02f;
  } else if (g > 10000.0f) {
    fraction = 0.015f;
  } else {
    return;
  }
  record.mechanical_losses = g * fraction;
  loss_fraction = fraction;
}

void compute_mechanical_losses(float gas_horsepower, float& loss_fraction) {
  compute_mechanical_losses(program_case_data(), gas_horsepower, loss_fraction);
}

}  // namespace gascomp
