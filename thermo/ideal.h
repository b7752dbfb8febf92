#pragma once
// The ideal-gas part alpha0 of the mixture at one temperature (the
// README's form, with the reference state h = s = 0 at 298.15 K and
// 101.325 kPa), without its ln(rho/rho0) term, which depends on density.
#include "thermo/model.h"

namespace gascomp::thermo {

struct IdealTemperaturePart {
  double a = 0;   // alpha0 - ln(rho/rho0)
  double t = 0;   // tau alpha0_tau (constant delta)
  double tt = 0;  // tau^2 alpha0_tau tau
};

// From the model's table of the hyperbolic terms inside its range, else
// term by term.
IdealTemperaturePart ideal_part(const MixtureModel& model, double temperature_K);

// Term by term (an exp and a log per hyperbolic term).
IdealTemperaturePart ideal_part_by_terms(const MixtureModel& model, double temperature_K);

// Fills model.ideal_table from model.hyperbolic.
void build_ideal_table(MixtureModel& model);

}  // namespace gascomp::thermo
