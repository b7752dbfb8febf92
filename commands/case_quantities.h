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

// One value per column: the quantities of `computed` after the model, and
// the efficiency as `read` from the case file.
using CaseRow = std::array<float, std::size(kCaseQuantities)>;
CaseRow case_row(const CaseData& computed, const CaseValues& read);

// The table's type column: "adiabatic", "polytropic", or nothing before
// the keyword was recognised.
std::string_view type_name(std::optional<CalculationType> type);

}  // namespace gascomp::commands
