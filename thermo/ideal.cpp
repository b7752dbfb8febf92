#include "thermo/ideal.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/bit_cast.h"

namespace gascomp::thermo {
namespace {

constexpr std::size_t kCoefficients = kIdealDegree + 1;
constexpr int kKeyShift = 52 - kIdealSplitBits;

std::uint64_t key_of(double T) {
  return gascomp::bit_cast<std::uint64_t>(T) >> kKeyShift;
}

double start_of(std::uint64_t key) {
  return gascomp::bit_cast<double>(key << kKeyShift);
}

// alpha0 less its hyperbolic terms.
IdealTemperaturePart plain_part(const MixtureModel& model, double T) {
  IdealTemperaturePart out;
  out.a = model.ideal_constant + model.ideal_inverse_T / T + model.ideal_log_T * std::log(T);
  out.t = model.ideal_inverse_T / T - model.ideal_log_T;
  out.tt = model.ideal_log_T;
  return out;
}

// The hyperbolic terms added to `out`. With u = theta/T and e = exp(-2u):
// ln sinh u = u + ln(1 - e) - ln 2 (the -ln 2 is in the model's constant),
// u coth u, u^2/sinh^2 u = 4 e u^2/(1 - e)^2, and likewise for cosh with
// 1 + e. Derivatives in tau at constant delta: tau d/dtau = -T d/dT.
// kWithLinear false: without their part linear in 1/T, sign n theta/T in
// both alpha0 and tau alpha0_tau (IdealTable::linear).
template <bool kWithLinear>
void add_hyperbolic(const MixtureModel& model, double T, IdealTemperaturePart& out) {
  const double inverse_T = 1 / T;
  // The library calls first, in loops of their own, then the arithmetic.
  constexpr std::size_t kBatch = 32;
  const std::size_t count = model.hyperbolic.size();
  for (std::size_t first = 0; first < count; first += kBatch) {
    const std::size_t n = count - first < kBatch ? count - first : kBatch;
    const HyperbolicTerm* term = model.hyperbolic.data() + first;
    std::array<double, kBatch> u;
    std::array<double, kBatch> e;
    std::array<double, kBatch> logarithm;
    for (std::size_t k = 0; k < n; ++k)
      u[k] = term[k].theta * inverse_T;
    for (std::size_t k = 0; k < n; ++k)
      e[k] = std::exp(-2 * u[k]);
    for (std::size_t k = 0; k < n; ++k)
      logarithm[k] = std::log(term[k].sinh ? 1 - e[k] : 1 + e[k]);
    for (std::size_t k = 0; k < n; ++k) {
      const double nu = term[k].n * u[k];
      const double sign = term[k].sinh ? 1 : -1;  // ln sinh, or -ln cosh
      const double inverse = 1 / (1 - sign * e[k]);
      if constexpr (kWithLinear) {
        out.a += sign * (term[k].n * logarithm[k] + nu);
        out.t += sign * nu * (1 + sign * e[k]) * inverse;
      } else {
        out.a += sign * term[k].n * logarithm[k];
        out.t += 2 * nu * e[k] * inverse;
      }
      out.tt -= 4 * e[k] * nu * u[k] * inverse * inverse;
    }
  }
}

}  // namespace

IdealTemperaturePart ideal_part_by_terms(const MixtureModel& model, double T) {
  IdealTemperaturePart out = plain_part(model, T);
  add_hyperbolic<true>(model, T, out);
  return out;
}

IdealTemperaturePart ideal_part(const MixtureModel& model, double T) {
  const IdealTable& table = model.ideal_table;
  if (!(T >= table.low_K && T < table.high_K)) return ideal_part_by_terms(model, T);
  IdealTemperaturePart out = plain_part(model, T);
  const std::size_t i = key_of(T) - table.first_key;
  const double x = (T - table.centre[i]) * table.inverse_half[i];
  const double* c = table.coefficients.data() + 3 * kCoefficients * i;
  double a = c[0];
  double t = c[kCoefficients];
  double tt = c[2 * kCoefficients];
  for (std::size_t j = 1; j < kCoefficients; ++j) {
    a = a * x + c[j];
    t = t * x + c[kCoefficients + j];
    tt = tt * x + c[2 * kCoefficients + j];
  }
  const double linear = table.linear / T;
  out.a += linear + a;
  out.t += linear + t;
  out.tt += tt;
  return out;
}

void build_ideal_table(MixtureModel& model) {
  IdealTable& table = model.ideal_table;
  table = IdealTable{};
  if (model.hyperbolic.empty()) return;  // nothing to tabulate: terms are cheaper
  table.first_key = key_of(kIdealTableLowK);
  table.intervals = static_cast<std::size_t>(key_of(kIdealTableHighK) - table.first_key + 1);
  table.low_K = start_of(table.first_key);
  table.high_K = start_of(table.first_key + table.intervals);
  for (const HyperbolicTerm& term : model.hyperbolic) {
    table.linear += term.sinh ? term.n * term.theta : -term.n * term.theta;
  }
  // Values at Chebyshev points of the first kind, the interpolant's
  // Chebyshev coefficients, then its power-series coefficients; all in
  // double (the platform layer may set the x87 unit to 53 bits).
  // cosine[k][j] = T_k(node[j]).
  std::array<std::array<double, kCoefficients>, kCoefficients> cosine;
  for (std::size_t k = 0; k < kCoefficients; ++k) {
    for (std::size_t j = 0; j < kCoefficients; ++j) {
      cosine[k][j] = std::cos(std::numbers::pi * static_cast<double>(k) *
                              (static_cast<double>(j) + 0.5) / static_cast<double>(kCoefficients));
    }
  }
  const std::array<double, kCoefficients>& node = cosine[1];
  // chebyshev_power[k][m]: the coefficient of x^m in T_k(x).
  std::array<std::array<double, kCoefficients>, kCoefficients> chebyshev_power{};
  chebyshev_power[0][0] = 1;
  chebyshev_power[1][1] = 1;
  for (std::size_t k = 2; k < kCoefficients; ++k) {
    for (std::size_t m = 0; m < kCoefficients; ++m) {
      chebyshev_power[k][m] = -chebyshev_power[k - 2][m];
      if (m > 0) chebyshev_power[k][m] += 2 * chebyshev_power[k - 1][m - 1];
    }
  }
  for (std::size_t i = 0; i < table.intervals; ++i) {
    const double start = start_of(table.first_key + i);
    const double end = start_of(table.first_key + i + 1);
    const double centre = (start + end) / 2;
    const double half = (end - start) / 2;
    table.centre.push_back(centre);
    table.inverse_half.push_back(1 / half);
    std::array<std::array<double, kCoefficients>, 3> value;
    for (std::size_t j = 0; j < kCoefficients; ++j) {
      IdealTemperaturePart sums;
      add_hyperbolic<false>(model, centre + half * node[j], sums);
      value[0][j] = sums.a;
      value[1][j] = sums.t;
      value[2][j] = sums.tt;
    }
    for (std::size_t f = 0; f < 3; ++f) {
      std::array<double, kCoefficients> power{};
      for (std::size_t k = 0; k < kCoefficients; ++k) {
        double chebyshev = 0;
        for (std::size_t j = 0; j < kCoefficients; ++j)
          chebyshev += value[f][j] * cosine[k][j];
        chebyshev *= (k == 0 ? 1.0 : 2.0) / static_cast<double>(kCoefficients);
        for (std::size_t m = 0; m < kCoefficients; ++m)
          power[m] += chebyshev * chebyshev_power[k][m];
      }
      for (std::size_t m = 0; m < kCoefficients; ++m) {
        table.coefficients.push_back(power[kCoefficients - 1 - m]);
      }
    }
  }
}

}  // namespace gascomp::thermo
