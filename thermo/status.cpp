/*
 * Maps each status to a fixed phrase for messages; the views refer to string literals and stay
 * valid for the whole run.
 */
#include "thermo/status.h"

namespace gascomp::thermo {

std::string_view status_name(Status status) {
  switch (status) {
    case Status::ok:
      return "ok";
    case Status::invalid_input:
      return "invalid input";
    case Status::out_of_range:
      return "out of range";
    case Status::no_gas_phase:
      return "no gas phase";
    case Status::beyond_density:
      return "beyond the density range";
    case Status::not_converged:
      return "not converged";
  }
  // Reached only by a value outside the enumerators.
  return "unknown";
}

}  // namespace gascomp::thermo
