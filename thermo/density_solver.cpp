#include "thermo/density_solver.h"

#include <cmath>
#include <cstdio>

#include "thermo/gerg2008_tables.h"
#include "thermo/properties.h"

namespace gascomp::thermo {
namespace {

constexpr int kMaxIterations = 100;
// A step this small (relative) means the next point is the root to
// rounding: after it Halley's error is of order step^3, Newton's step^2.
constexpr double kFinalHalleyStep = 1e-5;
constexpr double kFinalNewtonStep = 1e-9;
// The accepted root reproduces the pressure to this (relative).
constexpr double kPressureTolerance = 1e-10;
// The grid of the search for every root below the single-root temperature:
// geometric from kFirstDelta by kGrowth up to kStep, then steps of kStep.
constexpr double kFirstDelta = 1e-6;
constexpr double kGrowth = 1.25;
constexpr double kStep = 0.02;

struct Point {
  double delta = 0;
  double f = 0;          // p(delta) - p, kPa
  double slope = 0;      // dp/ddelta
  double curvature = 0;  // delta d2p/ddelta2
  ResidualDerivatives r;
};

struct Search {
  const MixtureModel& model;
  const TauSums& sums;
  double p;      // kPa
  double scale;  // R T rho_r: p = scale delta Z
  int evaluations = 0;

  // The point with f and its slopes; with_all: every derivative, for a root.
  Point at(double delta, bool with_all = false) {
    ++evaluations;
    Point pt;
    pt.delta = delta;
    pt.r =
        with_all ? evaluate(model, sums, delta) : evaluate_density_derivatives(model, sums, delta);
    pt.f = scale * delta * (1 + pt.r.d) - p;
    pt.slope = scale * (1 + 2 * pt.r.d + pt.r.dd);
    pt.curvature = scale * (2 * pt.r.d + 4 * pt.r.dd + pt.r.ddd);
    return pt;
  }
};

struct Found {
  Point point;
  Status status = Status::ok;
};

// A root of f in (lo, hi), f(lo) < 0; f(hi) > 0 once hi_checked. Halley
// steps inside the bracket, bisection otherwise; the bracket shrinks at
// every evaluation, so the loop ends.
Found root_between(Search& s, double lo, double hi, bool hi_checked, double guess) {
  double delta = guess > lo && guess < hi ? guess : (lo + hi) / 2;
  for (int i = 0; i < kMaxIterations; ++i) {
    const Point pt = s.at(delta);
    if (pt.f == 0) return {s.at(delta, true)};
    if (pt.f < 0) {
      lo = delta;
    } else {
      hi = delta;
      hi_checked = true;
    }
    double next = 0;
    bool steered = false;
    double final_step = kFinalNewtonStep;
    if (pt.slope > 0) {
      // Halley's step -f/f' / (1 - f f''/(2 f'^2)), used while the correction
      // lies in (1/2, 2); multiplied out to one division.
      const double square = pt.slope * pt.slope * delta;
      const double denominator = 2 * square - pt.f * pt.curvature;
      const bool halley = denominator > square && denominator < 4 * square;
      if (halley) final_step = kFinalHalleyStep;
      next = delta + (halley ? -2 * pt.f * pt.slope * delta / denominator : -pt.f / pt.slope);
      steered = next > lo && next < hi;
    }
    if (!steered) {
      if (!hi_checked) {
        const Point top = s.at(hi);
        if (top.f < 0) return {top, Status::beyond_density};
        if (top.f == 0) return {s.at(hi, true)};
        hi_checked = true;
      }
      next = (lo + hi) / 2;
    }
    if (steered && std::fabs(next - delta) <= final_step * delta) return {s.at(next, true)};
    if (hi - lo <= 4e-16 * hi) return {s.at(next, true)};
    delta = next;
  }
  return {s.at(delta, true), Status::not_converged};
}

std::string state_text(double T, double p_kPa) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "%.6g K and %.6g kPa", T, p_kPa);
  return buffer;
}

DensityRoot finish(const Search& s, const Found& found, double T) {
  DensityRoot root;
  root.delta = found.point.delta;
  root.r = found.point.r;
  root.evaluations = s.evaluations;
  root.status = found.status;
  if (found.status == Status::beyond_density) {
    root.message = "no density up to " + std::to_string(kMaxReducedDensity) +
                   " times the reducing density gives " + state_text(T, s.p);
  } else if (found.status == Status::not_converged ||
             std::fabs(found.point.f) > kPressureTolerance * s.p) {
    root.status = Status::not_converged;
    root.message = "the density iteration did not converge at " + state_text(T, s.p);
  }
  return root;
}

// g/(RT) less its density-independent part: Z + ln delta + alpha^r.
double reduced_gibbs(const Point& pt) {
  return 1 + pt.r.d + std::log(pt.delta) + pt.r.a;
}

// Below the single-root temperature: every rising root on a grid, the gas
// root (before the first falling stretch) kept only if no liquid-like root
// has a lower Gibbs energy.
DensityRoot solve_with_search(Search& s, double T) {
  Point previous;
  previous.f = -s.p;
  bool falling_seen = false;
  bool gas_found = false;
  double gas_lo = 0;
  double gas_hi = 0;
  // Inside the unstable region the model's isotherm can wiggle through p
  // more than once; the liquid is the root on the last rising branch.
  bool liquid_found = false;
  double liquid_lo = 0;
  double liquid_hi = 0;
  double delta = kFirstDelta;
  while (true) {
    const Point pt = s.at(delta);
    if (previous.f < 0 && pt.f >= 0) {
      if (!falling_seen && !gas_found) {
        gas_found = true;
        gas_lo = previous.delta;
        gas_hi = delta;
      } else if (falling_seen) {
        liquid_found = true;
        liquid_lo = previous.delta;
        liquid_hi = delta;
      }
    }
    if (pt.slope <= 0) falling_seen = true;
    previous = pt;
    if (delta >= kMaxReducedDensity) break;
    delta = delta < kStep ? delta * kGrowth : delta + kStep;
    if (delta > kMaxReducedDensity) delta = kMaxReducedDensity;
  }
  if (!gas_found && !liquid_found) {
    const Point top = previous;
    return finish(s, {top, top.f < 0 ? Status::beyond_density : Status::not_converged}, T);
  }
  Found gas;
  if (gas_found) {
    gas = root_between(s, gas_lo, gas_hi, true, (gas_lo + gas_hi) / 2);
    if (gas.status != Status::ok) return finish(s, gas, T);
  }
  if (liquid_found) {
    const Found liquid = root_between(s, liquid_lo, liquid_hi, true, (liquid_lo + liquid_hi) / 2);
    if (liquid.status == Status::ok && liquid.point.slope > 0 &&
        (!gas_found || reduced_gibbs(liquid.point) < reduced_gibbs(gas.point))) {
      DensityRoot root;
      root.status = Status::no_gas_phase;
      root.evaluations = s.evaluations;
      root.message = "no single gas phase at " + state_text(T, s.p) + ": the state is " +
                     (gas_found ? "two-phase or liquid (a liquid-like density has the lower "
                                  "Gibbs energy)"
                                : "liquid (there is no gas-like density)");
      return root;
    }
  }
  if (!gas_found) {
    DensityRoot root;
    root.status = Status::no_gas_phase;
    root.evaluations = s.evaluations;
    root.message = "no single gas phase at " + state_text(T, s.p) +
                   ": the state is liquid (there is no gas-like density)";
    return root;
  }
  return finish(s, gas, T);
}

}  // namespace

DensityRoot solve_density(const Mixture& mixture, const TauSums& sums, double T, double p_kPa,
                          double delta_guess) {
  const MixtureModel& model = mixture.model;
  Search s{model, sums, p_kPa, tables::kGasConstant * T * model.reducing_density_mol_dm3};
  if (T < mixture.single_root_above_K) return solve_with_search(s, T);
  // A single rising root: start from the virial estimate delta (1 + b delta
  // + c delta^2) = p/(R T rho_r), solved by Newton from its two-term root.
  double guess = delta_guess;
  if (!(guess > 0)) {
    const double ideal = p_kPa / s.scale;
    const ReducedVirial v = reduced_virial(model, sums);
    const double discriminant = 1 + 4 * v.b * ideal;
    guess = discriminant > 0 ? 2 * ideal / (1 + std::sqrt(discriminant)) : 2 * ideal;
    for (int i = 0; i < 3; ++i) {
      const double slope = 1 + 2 * v.b * guess + 3 * v.c * guess * guess;
      if (!(slope > 0.1)) break;
      const double next = guess - (guess * (1 + v.b * guess + v.c * guess * guess) - ideal) / slope;
      if (!(next > 0.5 * guess && next < 2 * guess)) break;
      guess = next;
    }
  }
  return finish(s, root_between(s, 0, kMaxReducedDensity, false, guess), T);
}

bool isotherm_has_loop(const MixtureModel& model, double T) {
  TauSums sums;
  prepare_tau(model, model.reducing_temperature_K / T, sums);
  const double scale = tables::kGasConstant * T * model.reducing_density_mol_dm3;
  for (double delta = 1e-4; delta <= kMaxReducedDensity;
       delta = delta < 0.05 ? delta * 1.5 : delta + 0.05) {
    const ResidualDerivatives r = evaluate_density_derivatives(model, sums, delta);
    if (1 + 2 * r.d + r.dd <= 0 && scale * delta * (1 + r.d) < kCertifiedPressure_kPa) {
      return true;
    }
  }
  return false;
}

}  // namespace gascomp::thermo
