#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "calc/case_data.h"
#include "calc/report_layouts.h"
#include "gascomp/gascomp.hpp"

namespace gascomp::cli {

// One number of a table row: a field of the case record after the model
// ran (as the report shows it), or, where `field` is null, the efficiency
// as read from the case file (a fraction).
struct Quantity {
  std::string_view name;         // column and --y name: "GHP"
  std::string_view description;  // "gas horsepower"
  std::string_view unit;         // "hp"; empty for a pure number
  float CaseData::*field = nullptr;
};

// Every number of a row, in column order: the 25 fields of the case
// record in their declared order, then E.
std::span<const Quantity> table_quantities();

// The quantity named `name` (case matters: "k", "MW"), or null.
const Quantity* find_quantity(std::string_view name);

// The value of `quantity` for a record after the model and the efficiency
// read.
inline float quantity_value(const Quantity& quantity, const CaseData& record, float efficiency) {
  return quantity.field == nullptr ? efficiency : record.*quantity.field;
}

// The nine values of a case file, as read, in their order in the file:
// the library's public CaseInputs.
using gascomp::CaseInputs;

// An input a sweep can vary, by its name in the case file's terms.
struct Input {
  std::string_view name;  // "P2"
  std::string_view description;
  std::string_view unit;
  int index = 0;  // 0 to 8, the value's place in the case file
};

// W, P1, P2, T1, k, MW, Z1, Z2 and E, in case-file order.
std::span<const Input> variable_inputs();
const Input* find_input(std::string_view name);

// The record field that holds the index-th value of a case of `type`.
float CaseData::*input_field(int index, CalculationType type);

// The inputs of a record just read.
CaseInputs case_inputs(const CaseData& record, CalculationType type);

}  // namespace gascomp::cli
