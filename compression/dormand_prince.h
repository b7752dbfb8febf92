#pragma once
// An adaptive Dormand-Prince 5(4) integrator for one scalar ODE
// y' = f(x, y) from x0 to x1, advancing with the fifth-order solution and
// keeping the embedded error estimate of each step below `tolerance`
// (absolute, in y). `f` returns std::optional<double>; an empty value ends
// the integration.
#include <cmath>
#include <optional>

namespace gascomp::compression {

struct OdeResult {
  double y = 0;
  bool ok = false;
  bool failed = false;  // f returned no value
  int steps = 0;        // accepted
  int rejected = 0;
  int evaluations = 0;
};

template <class F>
OdeResult integrate_dormand_prince(F&& f, double x0, double y0, double x1, double tolerance,
                                   int max_evaluations) {
  // The Butcher tableau (Dormand and Prince 1980); the last stage is the
  // next step's first (FSAL).
  constexpr double c2 = 1.0 / 5, c3 = 3.0 / 10, c4 = 4.0 / 5, c5 = 8.0 / 9;
  constexpr double a21 = 1.0 / 5;
  constexpr double a31 = 3.0 / 40, a32 = 9.0 / 40;
  constexpr double a41 = 44.0 / 45, a42 = -56.0 / 15, a43 = 32.0 / 9;
  constexpr double a51 = 19372.0 / 6561, a52 = -25360.0 / 2187, a53 = 64448.0 / 6561,
                   a54 = -212.0 / 729;
  constexpr double a61 = 9017.0 / 3168, a62 = -355.0 / 33, a63 = 46732.0 / 5247, a64 = 49.0 / 176,
                   a65 = -5103.0 / 18656;
  constexpr double b1 = 35.0 / 384, b3 = 500.0 / 1113, b4 = 125.0 / 192, b5 = -2187.0 / 6784,
                   b6 = 11.0 / 84;
  // Fifth- minus fourth-order weights.
  constexpr double e1 = 71.0 / 57600, e3 = -71.0 / 16695, e4 = 71.0 / 1920, e5 = -17253.0 / 339200,
                   e6 = 22.0 / 525, e7 = -1.0 / 40;

  OdeResult out;
  const double span = x1 - x0;
  if (span == 0) return {y0, true, false, 0, 0, 0};
  auto eval = [&](double x, double y, double& k) {
    const std::optional<double> value = f(x, y);
    ++out.evaluations;
    if (!value) return false;
    k = *value;
    return true;
  };
  double x = x0, y = y0, k1 = 0;
  if (!eval(x, y, k1)) {
    out.failed = true;
    return out;
  }
  double h = span / 4;
  while (out.evaluations < max_evaluations) {
    const bool last = std::fabs(x1 - x) <= std::fabs(h) * (1 + 1e-12);
    if (last) h = x1 - x;
    double k2, k3, k4, k5, k6, k7;
    if (!eval(x + c2 * h, y + h * (a21 * k1), k2) ||
        !eval(x + c3 * h, y + h * (a31 * k1 + a32 * k2), k3) ||
        !eval(x + c4 * h, y + h * (a41 * k1 + a42 * k2 + a43 * k3), k4) ||
        !eval(x + c5 * h, y + h * (a51 * k1 + a52 * k2 + a53 * k3 + a54 * k4), k5) ||
        !eval(x + h, y + h * (a61 * k1 + a62 * k2 + a63 * k3 + a64 * k4 + a65 * k5), k6)) {
      out.failed = true;
      return out;
    }
    const double y_next = y + h * (b1 * k1 + b3 * k3 + b4 * k4 + b5 * k5 + b6 * k6);
    const double x_next = last ? x1 : x + h;
    if (!eval(x_next, y_next, k7)) {
      out.failed = true;
      return out;
    }
    const double error = std::fabs(h * (e1 * k1 + e3 * k3 + e4 * k4 + e5 * k5 + e6 * k6 + e7 * k7));
    double factor = error == 0 ? 5 : 0.9 * std::pow(tolerance / error, 0.2);
    factor = std::fmin(5, std::fmax(0.2, factor));
    if (error <= tolerance) {
      x = x_next;
      y = y_next;
      k1 = k7;
      ++out.steps;
      if (last) {
        out.y = y;
        out.ok = true;
        return out;
      }
    } else {
      ++out.rejected;
      factor = std::fmin(factor, 1);
    }
    h *= factor;
  }
  out.y = y;
  return out;
}

}  // namespace gascomp::compression
