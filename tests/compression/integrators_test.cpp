// The two numerical tools of the stage solvers, on problems with known answers.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "compression/bracketed_root.h"
#include "compression/dormand_prince.h"

namespace gascomp::compression {
namespace {

// Each problem starts at x = 0 and is compared with its closed form at x1. Lambdas without
// captures convert to function pointers, which lets the table hold them.
TEST(DormandPrince, MeetsItsToleranceOnProblemsWithKnownSolutions) {
  struct Case {
    const char* name;
    double (*slope)(double x, double y);
    double x1, y0;
    double (*exact)(double x1);
  };
  // The exact solution must equal y0 at x = 0; for the logistic row 1 / (1 + 9) is 0.1. The third
  // row ends at -1, so the integrator has to step towards negative x.
  const Case cases[] = {
      {"growth", [](double, double y) { return y; }, 2.0, 1.0,
       [](double x) { return std::exp(x); }},
      {"logistic", [](double, double y) { return y * (1 - y); }, 5.0, 0.1,
       [](double x) { return 1 / (1 + 9 * std::exp(-x)); }},
      {"decay backwards", [](double, double y) { return -3 * y; }, -1.0, 1.0,
       [](double x) { return std::exp(-3 * x); }},
      {"oscillating slope", [](double x, double) { return std::cos(10 * x); }, 3.0, 0.0,
       [](double x) { return std::sin(10 * x) / 10; }},
  };
  for (const Case& c : cases) {
    // The allowed error scales with the tolerance, so an integrator that ignored the smaller one
    // would fail.
    for (double tolerance : {1e-8, 1e-12}) {
      const OdeResult r = integrate_dormand_prince(
          [&](double x, double y) -> std::optional<double> { return c.slope(x, y); }, 0.0, c.y0,
          c.x1, tolerance, 100000);
      ASSERT_TRUE(r.ok) << c.name;
      // The global error is the sum of the steps' local errors (each below
      // the tolerance, and the fifth-order solution is better than its
      // estimate).
      EXPECT_NEAR(r.y, c.exact(c.x1), 20 * tolerance * (r.steps + 1)) << c.name << " " << tolerance;
      EXPECT_GT(r.steps, 0) << c.name;
    }
  }
}

TEST(DormandPrince, AFailingSlopeEndsTheIntegration) {
  const OdeResult r = integrate_dormand_prince(
      [](double x, double y) -> std::optional<double> {
        // The slope gives out halfway through the range, after steps that succeeded.
        if (x > 0.5) return std::nullopt;
        return y;
      },
      0.0, 1.0, 1.0, 1e-10, 1000);
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.failed);
}

TEST(DormandPrince, StopsAtTheEvaluationLimit) {
  // The slope swings about 1600 times over the range, far more than 50 evaluations can follow at
  // this tolerance.
  const OdeResult r = integrate_dormand_prince(
      [](double x, double) -> std::optional<double> { return std::cos(1000 * x); }, 0.0, 0.0, 10.0,
      1e-14, 50);
  EXPECT_FALSE(r.ok);
  // Running out of evaluations is told apart from a slope that failed: ok is false in both, failed
  // only in the latter.
  EXPECT_FALSE(r.failed);
  // Leaves room for one step of seven stages begun just under the limit.
  EXPECT_LE(r.evaluations, 50 + 7);
}

TEST(BracketedRoot, FindsRootsOfSmoothAndSteepFunctions) {
  struct Case {
    const char* name;
    double (*f)(double);
    double a, b, root;
  };
  // The triple root must stay at index 3, because the check below picks it out by position for its
  // looser bound. Each bracket needs a sign change: the cubic is -1 at 2 and 16 at 3.
  const Case cases[] = {
      {"cubic", [](double x) { return x * x * x - 2 * x - 5; }, 2, 3, 2.0945514815423265},
      {"cosine", [](double x) { return std::cos(x) - x; }, 0, 1, 0.7390851332151607},
      {"steep", [](double x) { return std::exp(50 * (x - 0.3)) - 1; }, 0, 1, 0.3},
      {"flat near the root", [](double x) { return std::pow(x - 0.7, 3); }, 0, 1, 0.7},
  };
  for (const Case& c : cases) {
    auto f = [&](double x) -> std::optional<double> { return c.f(x); };
    // The caller supplies the function's values at both ends along with the ends.
    const RootResult r = bracketed_root(f, c.a, c.f(c.a), c.b, c.f(c.b), 1e-13, 200);
    ASSERT_TRUE(r.converged) << c.name;
    // A triple root is found only to the cube root of the rounding of f.
    EXPECT_NEAR(r.x, c.root, c.f == cases[3].f ? 1e-5 : 1e-12) << c.name;
  }
}

TEST(BracketedRoot, RefusesABracketWithoutASignChangeAndStopsOnFailure) {
  auto square = [](double x) -> std::optional<double> { return x * x + 1; };
  // x * x + 1 is 2 at both ends, so no sign change brackets a root.
  EXPECT_FALSE(bracketed_root(square, -1, 2, 1, 2, 1e-12, 100).converged);
  int calls = 0;
  auto failing = [&](double) -> std::optional<double> {
    ++calls;
    return std::nullopt;
  };
  const RootResult r = bracketed_root(failing, 0, -1, 1, 1, 1e-12, 100);
  EXPECT_TRUE(r.failed);
  // The end values -1 and 1 form a valid bracket, so the function is called, and its first failure
  // must end the search without a retry.
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace gascomp::compression
