#pragma once

// The case record a table row describes, as far as its calculation's
// report shows it, rebuilt the way the models leave it: each field from
// the column of its quantity, the efficiencies back in percent (the
// efficiency read times 100; a polytropic case's calculated adiabatic
// efficiency, Ec, in the adiabatic efficiency's field). An empty field
// leaves its record field zero.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/case_run.h"
#include "commands/case_quantities.h"
#include "formats/number_text.h"

namespace gascomp::testing {

inline CaseData record_from(CalculationType type, const std::vector<std::string>& header,
                            const std::vector<std::string>& row) {
  CaseData record;
  for (std::size_t n = 0; n < header.size() && n < row.size(); ++n) {
    const auto column = formats::find_quantity(commands::case_columns(), header[n]);
    if (!column || row[n].empty()) continue;
    const auto value = formats::parse_float(row[n]);
    EXPECT_TRUE(value.has_value()) << header[n] << " = \"" << row[n] << "\"";
    const float v = value.value_or(0.0f);
    const std::string_view symbol = kCaseQuantities[*column].symbol;
    if (symbol == "Ea" || symbol == "Ep" || symbol == "E") {
      record.*input_field(kCaseEfficiency, type) = v * 100.0f;
    } else if (symbol == "Ec" && type == CalculationType::polytropic) {
      record.adiabatic_efficiency = v * 100.0f;
    } else {
      record.*kCaseQuantities[*column].field = v;
    }
  }
  return record;
}

}  // namespace gascomp::testing
