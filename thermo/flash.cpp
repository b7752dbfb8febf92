#include "thermo/flash.h"

#include <cmath>
#include <cstdio>

namespace gascomp::thermo {
namespace {

constexpr double kLowK = 60;
constexpr double kHighK = 700;
constexpr int kMaxStates = 200;
// A Newton step this small (K) leaves an error of order step^2 cp'/cp:
// the next temperature is the root well within 1e-10 K.
constexpr double kFinalStepK = 1e-6;
constexpr double kStartK = 300;

enum class Quantity { enthalpy, entropy };

double value_of(const State& s, Quantity q) {
  return q == Quantity::enthalpy ? s.enthalpy_J_per_mol : s.entropy_J_per_mol_K;
}

double slope_of(const State& s, Quantity q) {
  return q == Quantity::enthalpy ? s.cp_J_per_mol_K : s.cp_J_per_mol_K / s.temperature_K;
}

FlashResult refuse(Status status, std::string message, int states) {
  FlashResult flash;
  flash.result.status = status;
  flash.result.message = std::move(message);
  flash.states = states;
  return flash;
}

std::string target_text(Quantity q, double p_Pa, double target) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, "%s %.10g %s at %.6g MPa",
                q == Quantity::enthalpy ? "h" : "s", target,
                q == Quantity::enthalpy ? "J/mol" : "J/(mol K)", p_Pa / 1e6);
  return buffer;
}

// h (or s) rises with T along the gas states at p; a temperature whose
// state is refused (two-phase or liquid) lies below the gas region.
FlashResult flash(const Mixture& mixture, double p_Pa, double target, Quantity q) {
  if (!std::isfinite(target)) {
    return refuse(Status::invalid_input, "the flash needs a finite target value", 0);
  }
  double lo = kLowK;
  double hi = kHighK;
  bool hi_checked = false;
  double T = kStartK;
  double density_guess = 0;
  int states = 0;
  double last_T = 0;
  while (states < kMaxStates) {
    StateResult at = state_at_temperature_pressure(mixture, T, p_Pa, density_guess);
    ++states;
    if (at.status == Status::out_of_range || at.status == Status::invalid_input) {
      return refuse(at.status, at.message, states);
    }
    double next = 0;
    bool steered = false;
    if (at.ok()) {
      const double miss = value_of(at.state, q) - target;
      if (miss == 0 || (last_T != 0 && std::fabs(T - last_T) <= kFinalStepK)) {
        return {std::move(at), states};
      }
      if (miss < 0) {
        lo = T;
      } else {
        hi = T;
        hi_checked = true;
      }
      density_guess = at.state.density_mol_per_m3;
      const double step = -miss / slope_of(at.state, q);
      if (std::fabs(step) <= kFinalStepK) {
        // Converged: a step this small leaves the bracket only by rounding.
        if (std::fabs(step) <= 1e-13 * T) return {std::move(at), states};
        last_T = T;
        T += step;
        continue;
      }
      next = T + step;
      steered = next > lo && next < hi;
    } else {
      lo = T;  // no gas state: colder than the gas region at this pressure
      density_guess = 0;
    }
    last_T = 0;
    if (!steered) {
      if (!hi_checked && T != kHighK) {
        next = kHighK;  // make sure the top of the range lies above the target
      } else {
        if (T == kHighK && at.ok() && value_of(at.state, q) < target) {
          return refuse(Status::out_of_range,
                        "no gas state below 700 K has " + target_text(q, p_Pa, target), states);
        }
        next = (lo + hi) / 2;
      }
    }
    if (hi - lo <= 1e-11) {
      if (lo <= kLowK + 1e-9) {
        return refuse(Status::out_of_range,
                      "no gas state above 60 K has " + target_text(q, p_Pa, target), states);
      }
      return refuse(Status::no_gas_phase,
                    "no single gas phase has " + target_text(q, p_Pa, target) +
                        ": it lies at or below the dew point, in the two-phase or liquid region",
                    states);
    }
    T = next;
  }
  return refuse(Status::not_converged,
                "the temperature iteration did not converge for " + target_text(q, p_Pa, target),
                states);
}

}  // namespace

FlashResult flash_pressure_enthalpy(const Mixture& mixture, double p_Pa, double h) {
  return flash(mixture, p_Pa, h, Quantity::enthalpy);
}

FlashResult flash_pressure_entropy(const Mixture& mixture, double p_Pa, double s) {
  return flash(mixture, p_Pa, s, Quantity::entropy);
}

}  // namespace gascomp::thermo
