#include "rejected_input.h"

#include <string>
#include <vector>

#include "calc/case_run.h"

namespace gascomp::web {
namespace {

// How the diagnostic names the value at `place`, as many ways as there
// are: "inlet pressure P1"; the efficiency by the calculation's own name,
// or as the efficiency before the keyword was known.
std::vector<std::string> names_of(std::size_t place) {
  const CaseQuantity& input = *kCaseInputs[place];
  if (input.field != nullptr) {
    return {std::string(input.description) + " " + std::string(input.symbol)};
  }
  return {std::string(efficiency_quantity(CalculationType::adiabatic).description),
          std::string(efficiency_quantity(CalculationType::polytropic).description),
          std::string(input.description)};
}

}  // namespace

std::optional<std::size_t> rejected_input(std::string_view diagnostic) {
  for (std::size_t place = 0; place < kCaseInputCount; ++place) {
    for (const std::string& name : names_of(place)) {
      if (diagnostic.ends_with("(" + name + ")\n") ||
          diagnostic.find("expected is the " + name + " (") != std::string_view::npos) {
        return place;
      }
    }
  }
  return std::nullopt;
}

}  // namespace gascomp::web
