#pragma once
// The quantities of one gas state as `gascomp gas` writes them: the key
// (a CSV column, a JSON member), what it is, its unit, and its value from
// the SI state thermo computes.
#include <span>

#include "formats/quantity.h"
#include "thermo/properties.h"

namespace gascomp::commands {

struct GasQuantity {
  formats::Quantity quantity;  // symbol: the key, e.g. "density_mol_per_dm3"
  double (*value)(const thermo::State& state);
};

// In output order, temperature_K first.
std::span<const GasQuantity> gas_quantities();

}  // namespace gascomp::commands
