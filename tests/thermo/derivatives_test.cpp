// The residual and ideal parts: the merged evaluation against a plain
// term-by-term sum of the tables, and every derivative against central
// differences.
#include <gtest/gtest.h>

#include <cmath>
#include <string_view>
#include <vector>

#include "tests/thermo/test_gases.h"
#include "thermo/gerg2008_tables.h"
#include "thermo/ideal.h"
#include "thermo/residual.h"

namespace gascomp::thermo {
namespace {

// Pure fluids, pairs with and without a departure function, the
// generalized one, and the 21-component gas.
constexpr std::string_view kGases[] = {
    "methane=1",
    "CO2=1",
    "water=1",
    "methane=0.7,ethane=0.3",     // departure function of its own
    "methane=0.6,hydrogen=0.4",   // another one
    "nitrogen=0.5,n-hexane=0.5",  // no departure function
    "ethane=0.5,n-butane=0.5",    // the generalized function
    "methane=0.9,ethane=0.05,propane=0.02,nitrogen=0.01,CO2=0.02",
    testing::kVerificationGas,
};

// Reduced coordinates: tau is the reducing temperature over T, so it grows as the gas gets colder,
// and delta is the reduced density. Both must be nonzero, because central() takes its step in
// proportion to them.
struct Point {
  double tau;
  double delta;
};
constexpr Point kPoints[] = {{0.5, 0.05}, {0.8, 0.4}, {1.1, 1.2}, {1.6, 2.6}};

// alpha^r straight from the tables (the README's sums) with std::pow.
double plain_alpha_r(const Composition& c, double tau, double delta) {
  double sum = 0;
  for (std::size_t i = 0; i < kComponentCount; ++i) {
    const double x = c.mole_fractions[i];
    if (x == 0) continue;
    const tables::ComponentData& data = tables::kComponents[i];
    for (int k = 0; k < data.term_count; ++k) {
      // A component owns term_count consecutive rows of the shared table, starting at first_term.
      const tables::PureTerm& t = tables::kPureTerms[static_cast<std::size_t>(data.first_term + k)];
      double term = t.n * std::pow(delta, t.d) * std::pow(tau, t.t);
      // c = 0 marks a term without an exponential. Without this test delta^0 = 1 would scale such
      // a term by exp(-1), about 0.37.
      if (t.c != 0) term *= std::exp(-std::pow(delta, t.c));
      sum += x * term;
    }
  }
  for (const tables::PairData& pair : tables::kPairs) {
    const double xi = c.mole_fractions[static_cast<std::size_t>(pair.i)];
    const double xj = c.mole_fractions[static_cast<std::size_t>(pair.j)];
    // Departure number 0 means the pair has no departure function. Each table row adds xi * xj
    // once, with no factor of two for the reversed pair.
    if (pair.departure == 0 || xi * xj == 0) continue;
    for (const tables::DepartureFunction& f : tables::kDepartureFunctions) {
      // Pairs refer to a function by its number field, not by its position in the table.
      if (f.number != pair.departure) continue;
      for (int k = 0; k < f.term_count; ++k) {
        const tables::DepartureTerm& t =
            tables::kDepartureTerms[static_cast<std::size_t>(f.first_term + k)];
        double term = t.n * std::pow(delta, t.d) * std::pow(tau, t.t);
        // The first polynomial_terms rows are plain powers and only the rest carry the
        // exponential. Its second part is linear in delta - gamma, not squared.
        if (k >= f.polynomial_terms) {
          term *= std::exp(-t.eta * (delta - t.epsilon) * (delta - t.epsilon) -
                           t.beta * (delta - t.gamma));
        }
        sum += xi * xj * pair.F * term;
      }
    }
  }
  return sum;
}

// The relative step balances two errors: truncation goes with h squared, about 1e-10, and rounding
// with 1e-16 / 1e-5, about 1e-11. Both stay well below the 2e-7 of expect_close for functions of
// ordinary size.
template <class F>
double central(F f, double x) {
  const double h = 1e-5 * x;
  return (f(x + h) - f(x - h)) / (2 * h);
}

// The caller supplies the scale, since a derivative may pass through zero where a purely relative
// tolerance would be impossible to meet.
void expect_close(double got, double want, double scale, const char* what) {
  EXPECT_NEAR(got, want, 2e-7 * scale) << what;
}

TEST(ResidualPart, MergedTermsEqualThePlainSum) {
  for (std::string_view gas : kGases) {
    const Mixture m = testing::mixture_of(gas);
    for (const Point& p : kPoints) {
      const double plain = plain_alpha_r(m.composition, p.tau, p.delta);
      const double merged = evaluate(m.model, p.tau, p.delta).a;
      // The + 1 keeps the tolerance from vanishing where the sum is near zero.
      EXPECT_NEAR(merged, plain, 1e-13 * (std::fabs(plain) + 1))
          << gas << " tau " << p.tau << " delta " << p.delta;
    }
  }
}

// The fields hold derivatives already multiplied by their powers of delta and tau, so differencing
// one brings in an extra product-rule term that must be subtracted. For a = delta^3, d is 3
// delta^3 and dd is 6 delta^3; delta times the slope of d is 9 delta^3, and taking away d leaves
// dd.
TEST(ResidualPart, DerivativesMatchDifferences) {
  for (std::string_view gas : kGases) {
    const MixtureModel& model = testing::mixture_of(gas).model;
    for (const Point& p : kPoints) {
      SCOPED_TRACE(std::string(gas) + " tau " + std::to_string(p.tau) + " delta " +
                   std::to_string(p.delta));
      const ResidualDerivatives r = evaluate(model, p.tau, p.delta);
      const auto at_delta = [&](double d) { return evaluate(model, p.tau, d); };
      const auto at_tau = [&](double t) { return evaluate(model, t, p.delta); };
      const double scale = std::fabs(r.a) + std::fabs(r.d) + std::fabs(r.dd) + 1;
      expect_close(r.d, p.delta * central([&](double d) { return at_delta(d).a; }, p.delta), scale,
                   "delta alpha_delta");
      expect_close(r.dd, p.delta * central([&](double d) { return at_delta(d).d; }, p.delta) - r.d,
                   scale, "delta^2 alpha_delta_delta");
      // Here the factor is delta squared, so the product rule adds 2 * dd instead of one d.
      expect_close(r.ddd,
                   p.delta * central([&](double d) { return at_delta(d).dd; }, p.delta) - 2 * r.dd,
                   scale + std::fabs(r.ddd), "delta^3 alpha_ddd");
      expect_close(r.t, p.tau * central([&](double t) { return at_tau(t).a; }, p.tau), scale,
                   "tau alpha_tau");
      expect_close(r.tt, p.tau * central([&](double t) { return at_tau(t).t; }, p.tau) - r.t,
                   scale + std::fabs(r.tt), "tau^2 alpha_tau_tau");
      // No correction is needed: d carries a factor of delta only, which stays fixed while tau
      // varies.
      expect_close(r.dt, p.tau * central([&](double t) { return at_tau(t).d; }, p.tau), scale,
                   "delta tau alpha_delta_tau");
      // The iteration's partial evaluation is the same arithmetic.
      TauSums sums;
      // The sums depend on tau alone and must be filled before the density evaluation, for the
      // same tau. They can then serve many values of delta.
      prepare_tau(model, p.tau, sums);
      const ResidualDerivatives part = evaluate_density_derivatives(model, sums, p.delta);
      // Exact equality is intended. Reordering the arithmetic in only one of the two evaluations
      // can break it by a last bit.
      EXPECT_EQ(part.d, r.d);
      EXPECT_EQ(part.dd, r.dd);
      EXPECT_EQ(part.ddd, r.ddd);
    }
  }
}

TEST(IdealPart, DerivativesMatchDifferences) {
  for (std::string_view gas : kGases) {
    const MixtureModel& model = testing::mixture_of(gas).model;
    const double Tr = model.reducing_temperature_K;
    for (double T : {70.0, 150.0, 298.15, 450.0, 700.0}) {
      SCOPED_TRACE(std::string(gas) + " T " + std::to_string(T));
      const double tau = Tr / T;
      const IdealTemperaturePart i = ideal_part(model, T);
      // ideal_part takes T but its derivatives are in tau, so the difference steps tau and
      // converts back with T = Tr / tau.
      const auto at_tau = [&](double t) { return ideal_part(model, Tr / t); };
      const double scale = std::fabs(i.a) + std::fabs(i.t) + std::fabs(i.tt) + 1;
      expect_close(i.t, tau * central([&](double t) { return at_tau(t).a; }, tau), scale,
                   "tau alpha0_tau");
      expect_close(i.tt, tau * central([&](double t) { return at_tau(t).t; }, tau) - i.t, scale,
                   "tau^2 alpha0_tau_tau");
    }
  }
}

// The table of the hyperbolic terms against the terms themselves, on a fine
// grid of its range (every interval, its edges) and outside it. The two
// differ by rounding: of the size of the largest terms times a few ulp.
TEST(IdealPart, TableAgreesWithTheTerms) {
  for (std::string_view gas : kGases) {
    const MixtureModel& model = testing::mixture_of(gas).model;
    const IdealTable& table = model.ideal_table;
    // These are ASSERTs because the loops below rely on the limits. The table has to cover 60 to
    // 700 K.
    ASSERT_GT(table.intervals, 0u) << gas;
    ASSERT_LE(table.low_K, 60.0);
    ASSERT_GE(table.high_K, 700.0);
    std::vector<double> temperatures;
    // A step of 1/16 K is exact in binary, so repeated addition from a round lower limit does not
    // drift off the grid.
    for (double T = table.low_K; T < table.high_K; T += 0.0625) {
      temperatures.push_back(T);
      temperatures.push_back(std::nextafter(T, 0.0));  // below an interval's edge
    }
    // The upper limit itself lies outside the table, so the last temperature tested inside is the
    // double just below it.
    temperatures.push_back(std::nextafter(table.high_K, 0.0));
    int compared = 0;
    for (double T : temperatures) {
      // The neighbour below low_K is outside the table; it is compared further down, where
      // equality is exact.
      if (T < table.low_K) continue;
      const IdealTemperaturePart got = ideal_part(model, T);
      const IdealTemperaturePart want = ideal_part_by_terms(model, T);
      // The sizes of the terms are added without their signs, because large terms can cancel in
      // the result while their rounding errors remain.
      double terms = std::fabs(model.ideal_constant) + std::fabs(model.ideal_inverse_T / T) +
                     std::fabs(model.ideal_log_T * std::log(T)) + 1;
      for (const HyperbolicTerm& h : model.hyperbolic)
        terms += std::fabs(h.n * h.theta / T);
      constexpr double kUlps = 4e-15;
      ASSERT_NEAR(got.a, want.a, kUlps * terms) << gas << " at " << T << " K";
      ASSERT_NEAR(got.t, want.t, kUlps * terms) << gas << " at " << T << " K";
      ASSERT_NEAR(got.tt, want.tt, kUlps * (std::fabs(want.tt) + 1)) << gas << " at " << T << " K";
      ++compared;
    }
    // Guards against a loop that hardly ran: 640 K in steps of 1/16 K, with two temperatures per
    // step, gives 20480 comparisons.
    EXPECT_GT(compared, 20000) << gas;
    // Outside the table: the terms, unchanged.
    for (double T : {20.0, std::nextafter(table.low_K, 0.0), table.high_K, 900.0}) {
      const IdealTemperaturePart got = ideal_part(model, T);
      const IdealTemperaturePart want = ideal_part_by_terms(model, T);
      EXPECT_EQ(got.a, want.a) << gas << " at " << T << " K";
      EXPECT_EQ(got.t, want.t) << gas << " at " << T << " K";
      EXPECT_EQ(got.tt, want.tt) << gas << " at " << T << " K";
    }
  }
  // Without hyperbolic terms there is no table; the terms are the plain part.
  const MixtureModel& helium = testing::mixture_of("helium=1").model;
  // Zero intervals marks a model without a table, for which ideal_part must give the same value as
  // the terms.
  EXPECT_EQ(helium.ideal_table.intervals, 0u);
  EXPECT_EQ(ideal_part(helium, 300).a, ideal_part_by_terms(helium, 300).a);
}

}  // namespace
}  // namespace gascomp::thermo
