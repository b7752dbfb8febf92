/*
 * Turns a decimal mantissa and exponent into a double, cutting before scaling so that only the
 * scaling rounds.
 */
#include "textio/number_scanner.h"

#include <bit>
#include <cstdint>

#include "textio/power_of_ten.h"

namespace gascomp {
namespace {

// The mantissa as a double, cut (not rounded) to 53 significant bits.
double truncate_to_double(std::uint64_t mantissa) {
  const int bits = 64 - std::countl_zero(mantissa);
  if (bits > 53) {
    const int drop = bits - 53;
    // Makes the cast exact: 2^53 + 3 becomes 2^53 + 2, where rounding to nearest gives 2^53 + 4.
    mantissa = (mantissa >> drop) << drop;
  }
  return static_cast<double>(mantissa);
}

}  // namespace

double scale_decimal(std::uint64_t mantissa, std::int64_t exponent) {
  double x = truncate_to_double(mantissa);
  if (exponent > 0) {
    x *= power_of_ten(static_cast<std::uint64_t>(exponent));
  } else if (exponent < -307) {
    // A divisor of 10^320 would be infinity and give zero, so exponent -320 divides by 10^13, then
    // 10^307.
    x /= power_of_ten(static_cast<std::uint64_t>(-exponent - 307));
    x /= power_of_ten(307);
  } else if (exponent < 0) {
    x /= power_of_ten(static_cast<std::uint64_t>(-exponent));
  }
  return x;
}

}  // namespace gascomp
