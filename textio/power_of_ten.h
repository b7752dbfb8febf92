#pragma once

#include <cstdint>

namespace gascomp {

// 10^0 to 10^22: every one is a whole number below 2^53 times a power of
// two within range (10^22 = 5^22 2^22 and 5^22 < 2^53), so each is exact
// in double, and so is each product of the squarings below up to 10^22.
inline constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                               1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
inline constexpr std::uint64_t kLargestExactPowerOfTen = 22;

// 10^n in double precision by repeated squaring, each product rounded to
// nearest. Exact up to 10^22, where the table gives the same values; larger
// powers carry the rounding of the squarings, and very large ones become
// infinity.
inline double power_of_ten(std::uint64_t n) {
  if (n <= kLargestExactPowerOfTen) return kExactPowersOfTen[n];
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
