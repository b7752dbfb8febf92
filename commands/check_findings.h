#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/case_run.h"
#include "commands/findings.h"

namespace gascomp::commands {

// One line of `gascomp check`: the finding, the place (0 to 8) of the
// value it is about, which the page shows it beside (none: the case as a
// whole), and its sentence.
struct ListedFinding {
  Finding finding;
  std::optional<std::size_t> input;
  std::string text;
};

// Everything check lists for the case read from the case file `bytes`
// into `record` (the inputs; the model has not run on it): first each
// record of values that looks written with decimal commas where it holds
// more values than its group takes, or sets its other values apart with
// blanks where the horsepower comes out negative (the likely cause of
// what follows), then the inputs' findings in the
// order of their bits, then those of the model's results, with a
// discharge temperature above `max_discharge_temperature` degrees F.
std::vector<ListedFinding> check_findings(std::string_view bytes, const CaseData& record,
                                          CalculationType type, double max_discharge_temperature);

}  // namespace gascomp::commands
