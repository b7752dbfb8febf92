#pragma once
// How a compression calculation ended. Errors are values: every result
// carries one of these and, unless ok, a message naming what failed.
#include <string_view>

namespace gascomp::compression {

enum class Status {
  ok,
  invalid_input,  // a number or an option that cannot be used
  state_failed,   // the equation of state refused a state (two-phase, out of range, ...)
  no_solution,    // no discharge (or efficiency) in range meets the target
  not_converged,  // an iteration ran out of steps (reported, never guessed)
};

std::string_view status_name(Status status);

}  // namespace gascomp::compression
