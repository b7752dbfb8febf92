#include "thermo/mixture.h"

#include <limits>

#include "thermo/density_solver.h"

namespace gascomp::thermo {
namespace {

// Highest temperature (K) with a loop in its isotherm, searched downwards
// from the top of the extended range in steps, then by bisection; the
// returned bound carries a margin.
double single_root_temperature(const MixtureModel& model) {
  constexpr double kTop = 700;
  constexpr double kBottom = 60;
  constexpr double kStep = 25;
  if (isotherm_has_loop(model, kTop)) return std::numeric_limits<double>::infinity();
  double above = kTop;
  double below = 0;
  for (double T = kTop - kStep;; T -= kStep) {
    if (T < kBottom) return 0;  // no loop anywhere in the range
    if (isotherm_has_loop(model, T)) {
      below = T;
      break;
    }
    above = T;
  }
  while (above - below > 0.01) {
    const double middle = (above + below) / 2;
    (isotherm_has_loop(model, middle) ? below : above) = middle;
  }
  return above * 1.01 + 1;
}

}  // namespace

Mixture make_mixture(const Composition& composition) {
  Mixture mixture;
  mixture.composition = composition;
  mixture.model = build_model(composition.mole_fractions);
  mixture.single_root_above_K = single_root_temperature(mixture.model);
  return mixture;
}

}  // namespace gascomp::thermo
