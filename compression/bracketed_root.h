#pragma once
// Brent's method on a bracket [a, b] with f(a) and f(b) of opposite signs
// (or one of them zero): inverse quadratic interpolation and secant steps,
// with bisection whenever they would converge slower than halving.
// `f` returns std::optional<double>; an empty value ends the search.
#include <cmath>
#include <optional>
#include <utility>

namespace gascomp::compression {

struct RootResult {
  double x = 0;
  bool converged = false;  // false: f failed or the evaluations ran out
  bool failed = false;     // f returned no value
  int evaluations = 0;
};

template <class F>
RootResult bracketed_root(F&& f, double a, double fa, double b, double fb, double tolerance,
                          int max_evaluations) {
  RootResult out;
  if (fa == 0) return {a, true, false, 0};
  if (fb == 0) return {b, true, false, 0};
  if ((fa > 0) == (fb > 0)) return {a, false, false, 0};
  double c = a, fc = fa, d = b - a, e = d;
  while (out.evaluations < max_evaluations) {
    if ((fb > 0) == (fc > 0)) {
      c = a;
      fc = fa;
      d = e = b - a;
    }
    if (std::fabs(fc) < std::fabs(fb)) {
      a = b;
      b = c;
      c = a;
      fa = fb;
      fb = fc;
      fc = fa;
    }
    const double half = (c - b) / 2;
    if (std::fabs(half) <= tolerance || fb == 0) {
      out.x = b;
      out.converged = true;
      return out;
    }
    if (std::fabs(e) >= tolerance && std::fabs(fa) > std::fabs(fb)) {
      double p, q;
      const double s = fb / fa;
      if (a == c) {
        p = 2 * half * s;
        q = 1 - s;
      } else {
        const double qa = fa / fc, r = fb / fc;
        p = s * (2 * half * qa * (qa - r) - (b - a) * (r - 1));
        q = (qa - 1) * (r - 1) * (s - 1);
      }
      if (p > 0) {
        q = -q;
      } else {
        p = -p;
      }
      if (2 * p < std::fmin(3 * half * q - std::fabs(tolerance * q), std::fabs(e * q))) {
        e = d;
        d = p / q;
      } else {
        d = half;
        e = d;
      }
    } else {
      d = half;
      e = d;
    }
    a = b;
    fa = fb;
    b += std::fabs(d) > tolerance ? d : (half > 0 ? tolerance : -tolerance);
    const std::optional<double> value = f(b);
    ++out.evaluations;
    if (!value) {
      out.x = b;
      out.failed = true;
      return out;
    }
    fb = *value;
  }
  out.x = b;
  return out;
}

}  // namespace gascomp::compression
