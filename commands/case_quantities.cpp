/*
 * Derives the columns, inputs and row values of a case table from calc's table of quantities. The
 * lists of columns and inputs are built at compile time. Both `gives` and `case_row` choose
 * through `source`, so a column said not to be given is the same one a row leaves empty. A column
 * index is a position in kCaseQuantities everywhere here, and callers must keep it below that
 * table's size.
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

constexpr auto kInputs = [] {
  std::array<formats::Quantity, kCaseInputCount> inputs{};
  for (std::size_t n = 0; n < inputs.size(); ++n)
    inputs[n] = described(*kCaseInputs[n]);
  return inputs;
}();

// A place among the inputs, not among the columns: it indexes `read` in case_row, never the row.
constexpr std::size_t kEfficiency = case_input_place(kCaseEfficiency.symbol);

constexpr QuantitySource source(const CaseQuantity& quantity, CalculationType type) {
  return type == CalculationType::adiabatic ? quantity.adiabatic : quantity.polytropic;
}

constexpr float CaseData::*source_field(const CaseQuantity& quantity, CalculationType type) {
  // The polytropic field is an override: a quantity without one takes `field` for both
  // calculations.
  if (type == CalculationType::polytropic && quantity.polytropic_field != nullptr) {
    return quantity.polytropic_field;
  }
  return quantity.field;
}

// Every source has what it reads: a field where it takes one.
static_assert([] {
  // case_row follows the member pointer without testing it, and following a null one is undefined,
  // so a table entry lacking its field must stop the build.
  for (const CaseQuantity& quantity : kCaseQuantities) {
    for (const CalculationType type : {CalculationType::adiabatic, CalculationType::polytropic}) {
      const QuantitySource from = source(quantity, type);
      const bool takes_field = from == QuantitySource::field || from == QuantitySource::percent;
      if (takes_field && source_field(quantity, type) == nullptr) return false;
    }
  }
  return true;
}());

}  // namespace

std::span<const formats::Quantity> case_columns() {
  return kColumns;
}

const formats::TableColumns& case_table_columns() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const formats::TableColumns columns = formats::table_columns(kColumns);
  return columns;
}

std::span<const formats::Quantity> case_inputs() {
  return kInputs;
}

bool gives(CalculationType type, std::size_t column) {
  return source(kCaseQuantities[column], type) != QuantitySource::not_given;
}

std::optional<CalculationType> only_given_by(std::size_t column) {
  const bool adiabatic = gives(CalculationType::adiabatic, column);
  const bool polytropic = gives(CalculationType::polytropic, column);
  // Equal flags cover both and neither, so a column that no calculation gives also returns
  // nothing.
  if (adiabatic == polytropic) return std::nullopt;
  return adiabatic ? CalculationType::adiabatic : CalculationType::polytropic;
}

std::string_view column_remark(std::size_t column) {
  return kCaseQuantities[column].remark;
}

CaseRow case_row(CalculationType type, const CaseData& computed, const CaseValues& read) {
  CaseRow row;
  for (std::size_t n = 0; n < row.size(); ++n) {
    const CaseQuantity& quantity = kCaseQuantities[n];
    switch (source(quantity, type)) {
      case QuantitySource::not_given:
        row[n] = std::nullopt;
        break;
      case QuantitySource::field:
        row[n] = computed.*source_field(quantity, type);
        break;
      case QuantitySource::percent:
        // Divided in double and rounded to float once: 78 becomes the float nearest 0.78.
        row[n] =
            static_cast<float>(static_cast<double>(computed.*source_field(quantity, type)) / 100.0);
        break;
      case QuantitySource::read:
        row[n] = read[kEfficiency];
        break;
    }
  }
  return row;
}

std::string_view type_name(std::optional<CalculationType> type) {
  if (!type) return {};
  return *type == CalculationType::adiabatic ? "adiabatic" : "polytropic";
}

}  // namespace gascomp::commands
