/*
 * Turns each status into fixed text through a switch with no default, so a value outside the
 * enumeration falls through to "unknown".
 */
#include "compression/status.h"

namespace gascomp::compression {

std::string_view status_name(Status status) {
  switch (status) {
    case Status::ok:
      return "ok";
    case Status::invalid_input:
      return "invalid input";
    case Status::state_failed:
      return "state failed";
    case Status::no_solution:
      return "no solution";
    case Status::not_converged:
      return "not converged";
  }
  return "unknown";
}

}  // namespace gascomp::compression
