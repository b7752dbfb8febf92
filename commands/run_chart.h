#pragma once
// The chart of `gascomp run --plot`: the run on a temperature-entropy
// diagram, each computed stage's polytropic path (its end states marked)
// and the intercoolers between them (run_paths.h), in the report's units.
#include <string_view>

#include "casefile/case_input.h"
#include "commands/run_calculation.h"
#include "commands/run_quantities.h"
#include "formats/svg_chart.h"

namespace gascomp::commands {

// Titled with the case file's name `file`; the subtitle names the gas, the
// efficiency and method, and the stages drawn. The discharge temperature
// limit, if the case has one, is a line across.
formats::Chart temperature_entropy_chart(std::string_view file, const casefile::CaseInput& input,
                                         const RunCalculation& run, RunUnits units);

}  // namespace gascomp::commands
