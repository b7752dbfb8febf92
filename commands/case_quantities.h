#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "calc/case_data.h"
#include "calc/case_run.h"
#include "calc/report_layouts.h"
#include "formats/quantity.h"
#include "formats/table.h"

namespace gascomp::commands {

// The classic case's quantities (calc's kCaseQuantities and kCaseInputs)
// as the formats show them, and the values of its rows.

// Every quantity of a row, in column order: kCaseQuantities.
std::span<const formats::Quantity> case_columns();
const formats::TableColumns& case_table_columns();

// The values of a case file, which a sweep can vary, in their order:
// kCaseInputs.
std::span<const formats::Quantity> case_inputs();

// Whether a case of `type` gives the quantity at `column` of
// case_columns(): whether its report shows it.
bool gives(CalculationType type, std::size_t column);

// The one calculation that gives the quantity at `column`, or nothing
// when both do.
std::optional<CalculationType> only_given_by(std::size_t column);

// The remark the help shows beside the quantity at `column` ("adiabatic:
// the isentropic one"), or nothing.
std::string_view column_remark(std::size_t column);

// One value per column: the quantities of `computed` after the model of
// `type`, every efficiency as a fraction, the efficiency as `read` from
// the case file, and nothing where `type` does not give a quantity. A
// percentage becomes the fraction that, times 100 in single precision,
// is the report's value again.
using CaseRow = std::array<formats::TableValue, std::size(kCaseQuantities)>;
CaseRow case_row(CalculationType type, const CaseData& computed, const CaseValues& read);

// The table's type column: "adiabatic", "polytropic", or nothing before
// the keyword was recognised.
std::string_view type_name(std::optional<CalculationType> type);

}  // namespace gascomp::commands
