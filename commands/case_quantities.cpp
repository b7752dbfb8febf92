/*
 * Presents calc's quantity lists as table columns and fills the matching rows. Columns and row
 * values both follow kCaseQuantities, so value n of a row always belongs to column n.
 */
#include "commands/case_quantities.h"

namespace gascomp::commands {
namespace {

constexpr formats::Quantity described(const CaseQuantity& quantity) {
  return {quantity.symbol, quantity.description, quantity.unit};
}

constexpr auto kColumns = [] {
  std::array<formats::Quantity, std::size(kCaseQuantities)> columns{};
  for (std::size_t n = 0; n < columns.size(); ++n)
    columns[n] = described(kCaseQuantities[n]);
  return columns;
}();

// kCaseInputs holds pointers, hence the dereference below.
constexpr auto kInputs = [] {
  std::array<formats::Quantity, kCaseInputCount> inputs{};
  for (std::size_t n = 0; n < inputs.size(); ++n)
    inputs[n] = described(*kCaseInputs[n]);
  return inputs;
}();

// Found from the symbol at compile time, so it follows the efficiency if the inputs are reordered.
constexpr std::size_t kEfficiency = case_input_place(kCaseEfficiency.symbol);

}  // namespace

std::span<const formats::Quantity> case_columns() {
  return kColumns;
}

// Built on the first call and shared afterwards; the reference stays valid for later callers.
const formats::TableColumns& case_table_columns() {
  static const formats::TableColumns columns = formats::table_columns(kColumns);
  return columns;
}

std::span<const formats::Quantity> case_inputs() {
  return kInputs;
}

CaseRow case_row(const CaseData& computed, const CaseValues& read) {
  CaseRow row;
  for (std::size_t n = 0; n < row.size(); ++n) {
    const float CaseData::*field = kCaseQuantities[n].field;
    // A null field marks the efficiency as read, which comes from the file's values.
    row[n] = field != nullptr ? computed.*field : read[kEfficiency];
  }
  return row;
}

std::string_view type_name(std::optional<CalculationType> type) {
  if (!type) return {};
  return *type == CalculationType::adiabatic ? "adiabatic" : "polytropic";
}

}  // namespace gascomp::commands
