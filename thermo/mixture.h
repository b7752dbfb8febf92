#pragma once
// A mixture ready for states and flashes: the composition, its model, and
// the temperature above which every isotherm has a single density root.
#include "thermo/composition.h"
#include "thermo/model.h"

namespace gascomp::thermo {

struct Mixture {
  Composition composition;
  MixtureModel model;
  // Above this temperature p(rho) rises monotonically up to the highest
  // pressure served, so the density solver needs no search for other roots.
  double single_root_above_K = 0;
};

Mixture make_mixture(const Composition& composition);

}  // namespace gascomp::thermo
