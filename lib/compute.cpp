// The C++ interface: the program's own models, reader and report layouts
// behind the public types.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "calc/case_data.h"
#include "calc/case_run.h"
#include "calc/models.h"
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

// The public results are the case record, field for field.
static_assert(sizeof(CaseResults) == sizeof(CaseData));
static_assert(std::is_trivially_copyable_v<CaseResults> && std::is_trivially_copyable_v<CaseData>);
#define GASCOMP_SAME_PLACE(field) \
  static_assert(offsetof(CaseResults, field) == offsetof(CaseData, field))
GASCOMP_SAME_PLACE(gas_flow_rate);
GASCOMP_SAME_PLACE(inlet_pressure);
GASCOMP_SAME_PLACE(outlet_pressure);
GASCOMP_SAME_PLACE(inlet_temperature);
GASCOMP_SAME_PLACE(specific_heat_ratio);
GASCOMP_SAME_PLACE(molecular_weight);
GASCOMP_SAME_PLACE(inlet_compressibility);
GASCOMP_SAME_PLACE(outlet_compressibility);
GASCOMP_SAME_PLACE(adiabatic_efficiency);
GASCOMP_SAME_PLACE(polytropic_efficiency);
GASCOMP_SAME_PLACE(compression_ratio);
GASCOMP_SAME_PLACE(average_compressibility);
GASCOMP_SAME_PLACE(polytropic_exponent);
GASCOMP_SAME_PLACE(inlet_density);
GASCOMP_SAME_PLACE(inlet_volumetric_flow);
GASCOMP_SAME_PLACE(outlet_density);
GASCOMP_SAME_PLACE(outlet_volumetric_flow);
GASCOMP_SAME_PLACE(polytropic_head);
GASCOMP_SAME_PLACE(adiabatic_head);
GASCOMP_SAME_PLACE(outlet_temperature);
GASCOMP_SAME_PLACE(work_done);
GASCOMP_SAME_PLACE(gas_horsepower);
GASCOMP_SAME_PLACE(mechanical_losses);
GASCOMP_SAME_PLACE(brake_horsepower);
GASCOMP_SAME_PLACE(calculated_adiabatic_efficiency);
#undef GASCOMP_SAME_PLACE

CaseData record_of(const CaseResults& results) {
  return bit_cast<CaseData>(results);
}

CaseResults results_of(const CaseData& record) {
  return bit_cast<CaseResults>(record);
}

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
  CaseData record;
  record.gas_flow_rate = inputs.gas_flow_rate;
  record.inlet_pressure = inputs.inlet_pressure;
  record.outlet_pressure = inputs.outlet_pressure;
  record.inlet_temperature = inputs.inlet_temperature;
  record.specific_heat_ratio = inputs.specific_heat_ratio;
  record.molecular_weight = inputs.molecular_weight;
  record.inlet_compressibility = inputs.inlet_compressibility;
  record.outlet_compressibility = inputs.outlet_compressibility;
  // The models run in the program's environment; the caller's comes back.
  const FloatGuard float_guard;
  if (calculation == Calculation::adiabatic) {
    record.adiabatic_efficiency = inputs.efficiency;
    compute_adiabatic(record);
  } else {
    record.polytropic_efficiency = inputs.efficiency;
    compute_polytropic(record);
  }
  return results_of(record);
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
  write_report_results(output, report, record_of(results),
                       std::string_view(service.data(), service.size()));
  return text;
}

CaseText read_case_text(std::string_view text) {
  CaseText result;
  CaseData record;
  const FloatGuard float_guard;  // numbers are converted in the program's environment
  ValueListReader reader(text);
  const CaseOutcome outcome = read_case(reader, "DCOMP.DAT", record);
  result.type_of_service = std::string(outcome.calculation_type_text());
  if (!outcome.completed()) {
    result.message = text_of(outcome.message);
    result.diagnostic = outcome.diagnostic;
    return result;
  }
  result.ok = true;
  result.calculation = *outcome.type == CalculationType::adiabatic ? Calculation::adiabatic
                                                                   : Calculation::polytropic;
  result.inputs = {record.gas_flow_rate,
                   record.inlet_pressure,
                   record.outlet_pressure,
                   record.inlet_temperature,
                   record.specific_heat_ratio,
                   record.molecular_weight,
                   record.inlet_compressibility,
                   record.outlet_compressibility,
                   result.calculation == Calculation::adiabatic ? record.adiabatic_efficiency
                                                                : record.polytropic_efficiency};
  return result;
}

const char* version() {
  return GASCOMP_VERSION;
}

}  // namespace gascomp
