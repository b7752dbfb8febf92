#pragma once

#include "calc/case_data.h"

namespace gascomp {

// Sets `mechanical_losses` to the gas horsepower times the fraction of its
// band (up to 3000 hp: 0.03, up to 6000: 0.025, up to 10000: 0.02, above:
// 0.015) and hands the fraction back. A NaN falls in no band and changes
// nothing.
void compute_mechanical_losses(CaseData& record, float gas_horsepower, float& loss_fraction);
void compute_mechanical_losses(float gas_horsepower, float& loss_fraction);

}  // namespace gascomp
