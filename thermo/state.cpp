/*
 * Builds a full gas state from a temperature and either a density or a pressure. Both routes
 * compute the tau sums once for the temperature, obtain the residual derivatives at one reduced
 * density and hand them to state_from_derivatives together with the ideal part. They differ in
 * when the range is checked: a given pressure is checked before any solving, while a given density
 * must first be evaluated to learn its pressure. Errors travel back as a status and message, with
 * the state left at its defaults.
 */
#include "thermo/state.h"

#include <cmath>
#include <cstdio>

#include "thermo/density_solver.h"

namespace gascomp::thermo {
namespace {

// check_range's messages spell these limits out as text, so a change here must be made there too.
constexpr double kNormalLowK = 90;
constexpr double kNormalHighK = 450;
constexpr double kNormalHighPa = 35e6;
constexpr double kExtendedLowK = 60;
constexpr double kExtendedHighK = 700;
constexpr double kExtendedHighPa = 70e6;

std::string state_text(double T, double p_Pa) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "%.6g K and %.6g MPa", T, p_Pa / 1e6);
  return buffer;
}

StateResult failure(Status status, std::string message) {
  StateResult result;
  result.status = status;
  result.message = std::move(message);
  return result;
}

}  // namespace

Status check_range(double T, double p_Pa, RangeClass& range, std::string& message) {
  // Written as !(p > 0) so that zero and negative pressures fail together. A finite temperature at
  // or below zero passes this test and is caught below as out_of_range. `range` is not written on
  // either error path.
  if (!std::isfinite(T) || !std::isfinite(p_Pa) || !(p_Pa > 0)) {
    message = "the state " + state_text(T, p_Pa) +
              " needs a finite temperature and a positive "
              "pressure";
    return Status::invalid_input;
  }
  // The limits are inclusive, with room for the rounding of a computed value.
  constexpr double kSlack = 1e-12;
  // The slack is relative: at 35 MPa it admits about 0.000035 Pa above the limit.
  const auto below = [](double value, double limit) { return value < limit * (1 - kSlack); };
  const auto above = [](double value, double limit) { return value > limit * (1 + kSlack); };
  if (below(T, kExtendedLowK) || above(T, kExtendedHighK) || above(p_Pa, kExtendedHighPa)) {
    message = "the state " + state_text(T, p_Pa) +
              " is outside the model's extended range (60-700 K, up to 70 MPa)";
    return Status::out_of_range;
  }
  if (below(T, kNormalLowK) || above(T, kNormalHighK) || above(p_Pa, kNormalHighPa)) {
    // The status stays ok here although the message is filled, so callers must test the status and
    // not whether the message is empty.
    range = RangeClass::extended;
    message = "warning: " + state_text(T, p_Pa) +
              " is outside the model's normal range (90-450 K, up to 35 MPa); uncertainty is "
              "higher";
  } else {
    range = RangeClass::normal;
  }
  return Status::ok;
}

StateResult state_at_temperature_density(const Mixture& mixture, double T,
                                         double density_mol_per_m3) {
  const MixtureModel& model = mixture.model;
  // mol/m3 to mol/dm3, then reduced: 5000 mol/m3 over a reducing density of 10 mol/dm3 gives delta
  // = 0.5.
  const double delta = density_mol_per_m3 / 1000 / model.reducing_density_mol_dm3;
  // Must come before tau is formed, which divides by T.
  if (!std::isfinite(T) || !(T > 0) || !std::isfinite(delta) || !(delta > 0) ||
      delta > kMaxReducedDensity) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer,
                  "no state at %.6g K and %.6g mol/m3: temperature and density must be positive "
                  "and the density at most %g times the reducing density",
                  T, density_mol_per_m3, kMaxReducedDensity);
    return failure(Status::invalid_input, buffer);
  }
  TauSums sums;
  prepare_tau(model, model.reducing_temperature_K / T, sums);
  const ResidualDerivatives r = evaluate(model, sums, delta);
  StateResult result;
  // The equation's pressure is in kPa, check_range takes Pa. A computed pressure that is zero,
  // negative or not finite ends here as invalid_input.
  result.status =
      check_range(T, 1000 * pressure_kPa(model, T, delta, r), result.range, result.message);
  if (result.status != Status::ok) return result;
  result.state = state_from_derivatives(model, T, delta, r, ideal_part(model, T));
  return result;
}

StateResult state_at_temperature_pressure(const Mixture& mixture, double T, double p_Pa) {
  return state_at_temperature_pressure(mixture, T, p_Pa, 0);
}

StateResult state_at_temperature_pressure(const Mixture& mixture, double T, double p_Pa,
                                          double density_guess_mol_per_m3) {
  StateResult result;
  // Also guarantees a positive T for the division that forms tau.
  result.status = check_range(T, p_Pa, result.range, result.message);
  if (result.status != Status::ok) return result;
  const MixtureModel& model = mixture.model;
  TauSums sums;
  prepare_tau(model, model.reducing_temperature_K / T, sums);
  // The solver works in kPa and reduced density; a guess of 0 stays 0 through the scaling and so
  // still means no guess.
  DensityRoot root =
      solve_density(mixture, sums, T, p_Pa / 1000,
                    density_guess_mol_per_m3 / 1000 / model.reducing_density_mol_dm3);
  // Copied before the status test, so a failed solve reports its cost too.
  result.evaluations = root.evaluations;
  if (root.status != Status::ok) {
    result.status = root.status;
    // The solver's error replaces an extended-range warning; `range` still records the class.
    result.message = std::move(root.message);
    return result;
  }
  // root.r supplies the derivatives, so alpha^r is not evaluated again here.
  result.state = state_from_derivatives(model, T, root.delta, root.r, ideal_part(model, T));
  return result;
}

}  // namespace gascomp::thermo
