#pragma once

namespace gascomp {

// x raised to y in single precision: exact special cases, repeated squaring
// for whole-number exponents, and otherwise the single-precision power
// algorithm of Cody and Waite with its double-precision inner arithmetic.
float real_power(float x, float y);

}  // namespace gascomp
