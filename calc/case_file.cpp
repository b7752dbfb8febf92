#include "calc/case_file.h"

namespace gascomp {

CaseRead read_case_values(ValueListReader& reader, CalculationType type, CaseData& c) {
  ReadStatus status = reader.read_values({c.gas_flow_rate, c.inlet_pressure, c.outlet_pressure});
  if (status != ReadStatus::ok) return {status, 1};
  status = reader.read_values({c.inlet_temperature, c.specific_heat_ratio, c.molecular_weight});
  if (status != ReadStatus::ok) return {status, 2};
  float& efficiency =
      type == CalculationType::adiabatic ? c.adiabatic_efficiency : c.polytropic_efficiency;
  status = reader.read_values({c.inlet_compressibility, c.outlet_compressibility, efficiency});
  return {status, status == ReadStatus::ok ? 0 : 3};
}

}  // namespace gascomp
