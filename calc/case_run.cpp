/*
 * Takes one case from text or an opened file to an outcome: the keyword record picks the
 * calculation type, which then decides where the ninth value goes and which model runs. Read
 * failures come back as a CaseOutcome with a message and a diagnostic line, and the first one ends
 * the reading. Reading and computing are separate steps: run_case_text does both, while
 * read_case_file leaves compute_case to its caller.
 */
#include "calc/case_run.h"

#include "calc/case_diagnostic.h"
#include "calc/case_file.h"
#include "calc/models.h"
#include "calc/run_driver.h"
#include "platform/directory.h"
#include "platform/file_handle.h"

namespace gascomp {
namespace {

CaseOutcome rejected(CaseOutcome outcome, RecordLayout message, std::string line) {
  outcome.status = ExitStatus::case_rejected;
  outcome.message = message;
  outcome.diagnostic = std::move(line);
  return outcome;
}

}  // namespace

float CaseData::*input_field(const CaseQuantity& input, CalculationType type) {
  // A null field marks the efficiency, the one input whose destination depends on the type.
  if (input.field != nullptr) return input.field;
  return type == CalculationType::adiabatic ? &CaseData::adiabatic_efficiency
                                            : &CaseData::polytropic_efficiency;
}

const CaseQuantity& efficiency_quantity(CalculationType type) {
  const auto field = input_field(kCaseEfficiency, type);
  const CaseQuantity* found = kCaseQuantities;
  // The search has no end test, so kCaseQuantities must hold an entry for both efficiency fields.
  while (found->field != field)
    ++found;
  return *found;
}

CaseData case_record(CalculationType type, const CaseValues& values) {
  CaseData record;
  for (std::size_t n = 0; n < kCaseInputCount; ++n)
    record.*input_field(*kCaseInputs[n], type) = values[n];
  return record;
}

CaseValues case_values(const CaseData& record, CalculationType type) {
  CaseValues values;
  for (std::size_t n = 0; n < kCaseInputCount; ++n)
    values[n] = record.*input_field(*kCaseInputs[n], type);
  return values;
}

CaseOutcome read_case(ValueListReader& reader, std::string_view name, CaseData& record) {
  CaseOutcome outcome;
  const ReadStatus keyword_status = reader.read_text_field(outcome.calculation_type);
  if (keyword_status != ReadStatus::ok) {
    return rejected(std::move(outcome), kBadDataValueMessage,
                    read_diagnostic(name, keyword_status, reader.diagnostic(), 0, std::nullopt));
  }
  outcome.type = recognise_calculation_type(outcome.calculation_type_text());
  if (!outcome.type) {
    // Built ahead of the call: the text is a view into outcome, which the call moves from, and the
    // order in which arguments are evaluated is not fixed.
    std::string line = keyword_diagnostic(name, outcome.calculation_type_text());
    return rejected(std::move(outcome), kDataFileMissingMessage, std::move(line));
  }
  const CaseRead values = read_case_values(reader, *outcome.type, record);
  if (values.status != ReadStatus::ok) {
    std::string line =
        read_diagnostic(name, values.status, reader.diagnostic(), values.group, outcome.type);
    return rejected(std::move(outcome), kBadDataValueMessage, std::move(line));
  }
  outcome.status = ExitStatus::completed;
  return outcome;
}

CaseOutcome read_case_file(const char* path, CaseData& record) {
  int open_error = 0;
  const FileHandle file = open_for_reading(path, open_error);
  if (!file.is_open()) {
    const std::string other =
        std::string_view(path) == kCaseFileName ? find_name_in_other_case(path) : "";
    return rejected(CaseOutcome{}, kDataFileMissingMessage,
                    open_diagnostic(path, open_error, other));
  }
  ValueListReader reader(file.get());
  return read_case(reader, path, record);
}

CaseOutcome run_case_text(std::string_view text, std::string_view name, CaseData& record) {
  ValueListReader reader(text);
  CaseOutcome outcome = read_case(reader, name, record);
  // A completed outcome has its type set, since an unrecognised keyword is rejected before any
  // value is read.
  if (outcome.completed()) compute_case(*outcome.type, record);
  return outcome;
}

void compute_case(CalculationType type, CaseData& record) {
  if (type == CalculationType::adiabatic) {
    compute_adiabatic(record);
  } else {
    compute_polytropic(record);
  }
}

}  // namespace gascomp
