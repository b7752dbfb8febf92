#pragma once
// What the public GasComposition's opaque model holds: the equation of
// state set up for the composition.
#include "gascomp/gascomp.hpp"
#include "thermo/mixture.h"

namespace gascomp {

struct GasModel {
  thermo::Mixture mixture;
};

}  // namespace gascomp
