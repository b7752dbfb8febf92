/*
 * Gives water's saturation pressure from two curves that meet at the triple point, one over liquid
 * and one over ice. The dew point is the same function inverted numerically, so both directions
 * agree and share the same limits.
 */
#include "compression/water_saturation.h"

#include <cmath>

namespace gascomp::compression {
namespace {

constexpr double kCriticalPa = 22.064e6;
constexpr double kTriplePa = 611.657;
constexpr double kLowestK = 190;

// Wagner and Pruss (1993), the saturation-pressure equation.
constexpr double kLiquid[6] = {-7.85951783, 1.84408259,  -11.7866497,
                               22.6807411,  -15.9618719, 1.80122502};

// IAPWS (2011), sublimation pressure: a_i and b_i.
constexpr double kIceA[3] = {-21.2144006, 27.3203819, -6.10598130};
constexpr double kIceB[3] = {0.00333333333, 1.20666667, 1.70333333};

double over_liquid(double T) {
  // Zero at the critical temperature, where the sum vanishes and the result is exactly
  // kCriticalPa.
  const double t = 1 - T / kWaterCriticalK;
  const double sum = kLiquid[0] * t + kLiquid[1] * std::pow(t, 1.5) + kLiquid[2] * t * t * t +
                     kLiquid[3] * std::pow(t, 3.5) + kLiquid[4] * t * t * t * t +
                     kLiquid[5] * std::pow(t, 7.5);
  return kCriticalPa * std::exp(kWaterCriticalK / T * sum);
}

double over_ice(double T) {
  const double theta = T / kWaterTripleK;
  double sum = 0;
  for (int i = 0; i < 3; ++i)
    sum += kIceA[i] * std::pow(theta, kIceB[i]);
  return kTriplePa * std::exp(sum / theta);
}

}  // namespace

std::optional<double> water_saturation_pressure_Pa(double T) {
  // The negated range test also turns NaN away.
  if (!(T >= kLowestK && T <= kWaterCriticalK)) return std::nullopt;
  return T >= kWaterTripleK ? over_liquid(T) : over_ice(T);
}

std::optional<double> water_dew_point_K(double partial_pressure_Pa) {
  // Checking the pressure against both ends of the curve first guarantees that the bisection has a
  // root to find.
  if (!(partial_pressure_Pa >= over_ice(kLowestK) && partial_pressure_Pa <= kCriticalPa)) {
    return std::nullopt;
  }
  // The pressure rises monotonically with T: bisection on ln p to 1e-9 K.
  double lo = kLowestK, hi = kWaterCriticalK;
  const double target = std::log(partial_pressure_Pa);
  // About 39 halvings of the 457 K range; `mid` stays inside it, so the dereference below always
  // finds a value.
  while (hi - lo > 1e-9) {
    const double mid = (lo + hi) / 2;
    if (std::log(*water_saturation_pressure_Pa(mid)) < target) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return (lo + hi) / 2;
}

}  // namespace gascomp::compression
