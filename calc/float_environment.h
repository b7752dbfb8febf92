#pragma once

namespace gascomp {

// Round to nearest, every floating-point exception masked and its flag
// clear, subnormal results kept (no flush to zero), and 53-bit rounding
// for the x87 unit's extended-precision intermediates.
void set_float_environment();

}  // namespace gascomp
