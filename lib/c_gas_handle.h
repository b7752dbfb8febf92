#pragma once
// What the C interface's opaque composition handle holds.
#include "gascomp/gascomp.h"
#include "gascomp/gascomp.hpp"

struct gascomp_gas {
  gascomp::GasComposition composition;
};
