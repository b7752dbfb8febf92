#pragma once

#include <cstdint>

namespace gascomp {

// 10^n in double precision by repeated squaring, each product rounded to
// nearest. Exact up to 10^22; larger powers carry the rounding of the
// squarings, and very large ones become infinity.
inline double power_of_ten(std::uint64_t n) {
  // Up to 10^22 every product is exact, so a table gives the same values.
  static constexpr double kExact[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                      1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (n <= 22) return kExact[n];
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
