#pragma once

#include <cstdint>

namespace gascomp {

// 10^n in double precision by repeated squaring, each product rounded to
// nearest. Exact up to 10^22; larger powers carry the rounding of the
// squarings, and very large ones become infinity.
inline double power_of_ten(std::uint64_t n) {
  double result = 1.0;
  double square = 10.0;
  while (n != 0) {
    if (n & 1u) result *= square;
    n >>= 1;
    if (n != 0) square *= square;
  }
  return result;
}

}  // namespace gascomp
