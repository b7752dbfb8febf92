#pragma once
// How a call into the equation of state ended. Errors are values: every
// result carries one of these and, unless ok, a message naming the input.
#include <string_view>

namespace gascomp::thermo {

enum class Status {
  ok,
  invalid_input,   // a composition or a number that cannot be used
  out_of_range,    // temperature or pressure outside the extended range
  no_gas_phase,    // two-phase or liquid: no single gas state
  beyond_density,  // the root lies beyond the densities the model covers
  not_converged,   // a solver ran out of iterations (reported, never guessed)
};

std::string_view status_name(Status status);

// Where a state lies in the model's range of validity.
enum class RangeClass {
  normal,    // 90-450 K, up to 35 MPa
  extended,  // 60-700 K, up to 70 MPa: results carry a warning
};

}  // namespace gascomp::thermo
