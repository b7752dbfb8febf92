#include "calc/case_file.h"

namespace gascomp {

ReadStatus read_case_values(ValueListReader& reader, CalculationType type, CaseData& c) {
  ReadStatus status = reader.read_values({c.gas_flow_rate, c.inlet_pressure, c.outlet_pressure});
  if (status != ReadStatus::ok) return status;
  status = reader.read_values({c.inlet_temperature, c.specific_heat_ratio, c.molecular_weight});
  if (status != ReadStatus::ok) return status;
  float& efficiency =
      type == CalculationType::adiabatic ? c.adiabatic_efficiency : c.polytropic_efficiency;
  return reader.read_values({c.inlet_compressibility, c.outlet_compressibility, efficiency});
}

}  // namespace gascomp
