#pragma once

#include "calc/case_data.h"

namespace gascomp::testing {

// The worked case: P1 100 psia, P2 300 psia, T1 80 F, k 1.3, MW 18.5,
// Z1 0.98, Z2 0.95, W 50000 lb/hr; the efficiency (0.78) is left to the
// caller, as its field depends on the model.
inline CaseData worked_case() {
  CaseData c;
  c.gas_flow_rate = 50000.0f;
  c.inlet_pressure = 100.0f;
  c.outlet_pressure = 300.0f;
  c.inlet_temperature = 80.0f;
  c.specific_heat_ratio = 1.3f;
  c.molecular_weight = 18.5f;
  c.inlet_compressibility = 0.98f;
  c.outlet_compressibility = 0.95f;
  return c;
}

}  // namespace gascomp::testing
