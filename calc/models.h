#pragma once

#include "calc/case_data.h"

namespace gascomp {

// The adiabatic model: ratio, heads, horsepowers, outlet temperature and
// the comparison efficiency for a polytropic efficiency of 0.75.
void compute_adiabatic(CaseData& record);
void compute_adiabatic();

// The polytropic model: exponent, densities, volumetric flows, heads,
// horsepowers, outlet temperature, work done and both efficiencies in percent.
void compute_polytropic(CaseData& record);
void compute_polytropic();

}  // namespace gascomp
