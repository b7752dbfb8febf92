#include "calc/case_file.h"

namespace gascomp {
namespace {

struct Keyword {
  std::string_view text;
  CalculationType type;
};

constexpr Keyword kKeywords[] = {
    {"POLYTROPIC", CalculationType::polytropic},
    {"polytropic", CalculationType::polytropic},
    {"ADIABATIC", CalculationType::adiabatic},
    {"adiabatic", CalculationType::adiabatic},
};

bool matches(std::string_view keyword, std::string_view text) {
  if (!text.starts_with(keyword)) return false;
  return text.find_first_not_of(' ', keyword.size()) == std::string_view::npos;
}

}  // namespace

std::optional<CalculationType> recognise_calculation_type(std::string_view calculation_type) {
  for (const Keyword& keyword : kKeywords) {
    if (matches(keyword.text, calculation_type)) return keyword.type;
  }
  return std::nullopt;
}

CaseRead read_case_values(ValueListReader& reader, CalculationType type, CaseData& c) {
  ReadStatus status = reader.read_values({c.gas_flow_rate, c.inlet_pressure, c.outlet_pressure});
  if (status != ReadStatus::ok) return {status, 1};
  status = reader.read_values({c.inlet_temperature, c.specific_heat_ratio, c.molecular_weight});
  if (status != ReadStatus::ok) return {status, 2};
  float& efficiency =
      type == CalculationType::adiabatic ? c.adiabatic_efficiency : c.polytropic_efficiency;
  // The case is complete with its ninth value: the rest of that record is
  // never needed, so it is not read (a remark of any length, or a source
  // that never ends after it, changes nothing).
  status = reader.read_values({c.inlet_compressibility, c.outlet_compressibility, efficiency},
                              RecordRest::leave_unread);
  return {status, status == ReadStatus::ok ? 0 : 3};
}

}  // namespace gascomp
