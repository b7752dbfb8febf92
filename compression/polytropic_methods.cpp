/*
 * Turns the end states of a real gas stage into a polytropic head and efficiency, with
 * polytropic_from_states choosing the formula. Most of the formulas use the given states alone;
 * the three-point method also asks the equation of state for a mid-pressure state and corrects its
 * temperature until the entropy fits. Refusals come back as a status and message in the result, so
 * callers must test ok() before using the numbers. The discharge pressure must differ from the
 * suction pressure, because the logarithm of their ratio is a divisor.
 */
#include "compression/polytropic_methods.h"

#include <cmath>

#include "compression/gas_states.h"

namespace gascomp::compression {
namespace {

double specific_volume(const thermo::State& s) {
  return 1 / s.density_kg_per_m3;
}

// p v / T = Z R per unit mass.
double z_r(const thermo::State& s) {
  return s.pressure_Pa / (s.density_kg_per_m3 * s.temperature_K);
}

// Z R = a + b q + c ln q (q = p/p1) through q = 1, sqrt(r) and r; the
// integral of Z R dq/q from 1 to q.
struct ZFit {
  double a, b, c;
  double integral(double q) const {
    const double l = std::log(q);
    return a * l + b * (q - 1) + c / 2 * l * l;
  }
};

// As ln m is half of ln r, subtracting twice the midpoint rise from the full rise cancels c and
// leaves b (m - 1)^2. With r = 4, m = 2, that factor is 3 - 2 = 1. At q = 1 the logarithm
// vanishes, hence a = z1 - b.
ZFit fit(double r, double z1, double z3, double z2) {
  const double m = std::sqrt(r);
  const double b = ((z2 - z1) - 2 * (z3 - z1)) / ((m - 1) * (m - 1));
  const double c = ((z2 - z1) - b * (r - 1)) / std::log(r);
  return {z1 - b, b, c};
}

constexpr int kMaxMidpointStates = 50;

}  // namespace

SchultzValues schultz(const thermo::State& s1, const thermo::State& s2s, const thermo::State& s2) {
  const double ln_r = std::log(s2.pressure_Pa / s1.pressure_Pa);
  const double v1 = specific_volume(s1), v2 = specific_volume(s2), v2s = specific_volume(s2s);
  SchultzValues out;
  out.polytropic_exponent = ln_r / std::log(v1 / v2);
  out.isentropic_exponent = ln_r / std::log(v1 / v2s);
  const double ns = out.isentropic_exponent, n = out.polytropic_exponent;
  // The true isentropic enthalpy rise over the one that a constant exponent ns predicts; the same
  // correction is then applied to the polytropic path.
  out.factor = (s2s.enthalpy_J_per_kg - s1.enthalpy_J_per_kg) /
               (ns / (ns - 1) * (s2s.pressure_Pa * v2s - s1.pressure_Pa * v1));
  out.head_J_per_kg = out.factor * n / (n - 1) * (s2.pressure_Pa * v2 - s1.pressure_Pa * v1);
  out.efficiency = out.head_J_per_kg / (s2.enthalpy_J_per_kg - s1.enthalpy_J_per_kg);
  return out;
}

double sandberg_colby_head(const thermo::State& s1, const thermo::State& s2) {
  return (s2.enthalpy_J_per_kg - s1.enthalpy_J_per_kg) -
         (s1.temperature_K + s2.temperature_K) / 2 *
             (s2.entropy_J_per_kg_K - s1.entropy_J_per_kg_K);
}

double mallen_saville_head(const thermo::State& s1, const thermo::State& s2) {
  const double dT = s2.temperature_K - s1.temperature_K;
  // The logarithmic mean tends to the temperature itself as dT -> 0.
  const double mean =
      dT == 0 ? s1.temperature_K : dT / std::log(s2.temperature_K / s1.temperature_K);
  return (s2.enthalpy_J_per_kg - s1.enthalpy_J_per_kg) -
         mean * (s2.entropy_J_per_kg_K - s1.entropy_J_per_kg_K);
}

PolytropicValues huntington(const thermo::Mixture& mixture, const thermo::State& s1,
                            const thermo::State& s2) {
  PolytropicValues out;
  const double r = s2.pressure_Pa / s1.pressure_Pa;
  const double p3 = s1.pressure_Pa * std::sqrt(r);
  const double ds = s2.entropy_J_per_kg_K - s1.entropy_J_per_kg_K;
  const double z1 = z_r(s1), z2 = z_r(s2);
  // The geometric mean is where a path with constant n would pass at the geometric mean pressure,
  // so the iteration starts close.
  double T3 = std::sqrt(s1.temperature_K * s2.temperature_K);
  double density = 0;
  for (int i = 0; i < kMaxMidpointStates; ++i) {
    const GasState mid = state_at(mixture, T3, p3, "the mid-pressure path state", density);
    ++out.states;
    if (!mid.ok()) {
      out.status = mid.status;
      out.message = mid.message;
      return out;
    }
    const thermo::State& s3 = mid.state;
    density = s3.density_mol_per_m3;
    const ZFit z = fit(r, z1, z_r(s3), z2);
    const double i_r = z.integral(r);
    // With constant efficiency, ds is proportional to Z R dq/q, so the midpoint has gained the
    // same share of the entropy rise as of the integral.
    const double target = s1.entropy_J_per_kg_K + ds * z.integral(std::sqrt(r)) / i_r;
    // A Newton step at constant pressure, where dT = T ds / cp. The density found for one trial is
    // the guess for the next.
    const double step = (target - s3.entropy_J_per_kg_K) * T3 / s3.cp_J_per_kg_K;
    if (std::fabs(step) <= 1e-10 * T3) {
      // From T ds = (1/eta - 1) v dp, the whole entropy rise is (1/eta - 1) times the integral. No
      // entropy rise gives an efficiency of 1.
      out.efficiency = 1 / (1 + ds / i_r);
      out.head_J_per_kg = out.efficiency * (s2.enthalpy_J_per_kg - s1.enthalpy_J_per_kg);
      return out;
    }
    T3 += step;
  }
  out.status = Status::not_converged;
  out.message = "the mid-pressure path state of the three-point method did not converge";
  return out;
}

PolytropicValues polytropic_from_states(const thermo::Mixture& mixture, Method method,
                                        const thermo::State& s1, const thermo::State& s2s,
                                        const thermo::State& s2) {
  PolytropicValues out;
  const double dh = s2.enthalpy_J_per_kg - s1.enthalpy_J_per_kg;
  switch (method) {
    case Method::schultz: {
      const SchultzValues v = schultz(s1, s2s, s2);
      out.head_J_per_kg = v.head_J_per_kg;
      out.efficiency = v.efficiency;
      return out;
    }
    case Method::huntington:
      return huntington(mixture, s1, s2);
    case Method::sandberg_colby:
      out.head_J_per_kg = sandberg_colby_head(s1, s2);
      break;
    case Method::mallen_saville:
      out.head_J_per_kg = mallen_saville_head(s1, s2);
      break;
    case Method::reference:
      out.status = Status::invalid_input;
      out.message = "the reference path has no closed form in the end states";
      return out;
  }
  // Reached only by the two mean-temperature methods, whose functions return a head alone.
  out.efficiency = out.head_J_per_kg / dh;
  return out;
}

}  // namespace gascomp::compression
