// The C++ interface: the program's own models, reader and report layouts
// behind the public types.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "calc/case_data.h"
#include "calc/case_run.h"
#include "calc/report.h"
#include "calc/report_layouts.h"
#include "gascomp/gascomp.hpp"
#include "platform/bit_cast.h"
#include "platform/float_environment.h"
#include "textio/fixed_field_writer.h"
#include "textio/report_output.h"
#include "textio/value_list_reader.h"

namespace gascomp {
namespace {

// The public results are the case record's fields in their declared
// order (kCaseQuantities, W to Ec), and the public inputs the values of a
// case file in theirs (kCaseInputs).
static_assert(sizeof(CaseResults) == sizeof(CaseData));
static_assert(std::is_trivially_copyable_v<CaseResults> && std::is_trivially_copyable_v<CaseData>);
static_assert(sizeof(CaseInputs) == sizeof(CaseValues));
static_assert(std::is_trivially_copyable_v<CaseInputs>);

CalculationType type_of(Calculation calculation) {
  return calculation == Calculation::adiabatic ? CalculationType::adiabatic
                                               : CalculationType::polytropic;
}

// The 14 columns of the TYPE OF SERVICE line.
std::array<char, 14> service_text(Calculation calculation, std::string_view text) {
  if (text.empty()) text = calculation == Calculation::adiabatic ? "ADIABATIC" : "POLYTROPIC";
  std::array<char, 14> columns;
  columns.fill(' ');
  std::memcpy(columns.data(), text.data(), std::min(text.size(), columns.size()));
  return columns;
}

std::string text_of(RecordLayout layout) {
  std::string text;
  ReportOutput output = ReportOutput::memory(&text);
  write_layout(output, layout);
  return text;
}

}  // namespace

CaseResults compute(Calculation calculation, const CaseInputs& inputs) {
  const CalculationType type = type_of(calculation);
  CaseData record = case_record(type, bit_cast<CaseValues>(inputs));
  // The models run in the program's environment; the caller's comes back.
  const FloatGuard float_guard;
  compute_case(type, record);
  return bit_cast<CaseResults>(record);
}

std::string render_report(Calculation calculation, const CaseResults& results, ReportCopy copy,
                          std::string_view type_of_service) {
  const Report& report = report_layout(type_of(calculation), copy == ReportCopy::result_file
                                                                 ? ReportVariant::result_file
                                                                 : ReportVariant::console);
  const std::array<char, 14> service = service_text(calculation, type_of_service);
  std::string text;
  ReportOutput output = ReportOutput::memory(&text);
  write_report_title(output, report);
  write_report_results(output, report, bit_cast<CaseData>(results),
                       std::string_view(service.data(), service.size()));
  return text;
}

CaseText read_case_text(std::string_view text) {
  CaseText result;
  CaseData record;
  const FloatGuard float_guard;  // numbers are converted in the program's environment
  ValueListReader reader(text);
  const CaseOutcome outcome = read_case(reader, kCaseFileName, record);
  result.type_of_service = std::string(outcome.calculation_type_text());
  if (!outcome.completed()) {
    result.message = text_of(outcome.message);
    result.diagnostic = outcome.diagnostic;
    return result;
  }
  result.ok = true;
  result.calculation = *outcome.type == CalculationType::adiabatic ? Calculation::adiabatic
                                                                   : Calculation::polytropic;
  result.inputs = bit_cast<CaseInputs>(case_values(record, *outcome.type));
  return result;
}

const char* version() {
  return GASCOMP_VERSION;
}

}  // namespace gascomp
