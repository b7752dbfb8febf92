/*
 * Converts a stored standard volume flow into moles per second, using the standard temperature and
 * pressure kept with that flow.
 */
#include "casefile/case_input.h"
#include "units/quantities.h"

namespace gascomp::casefile {

double standard_molar_flow_mol_per_s(const Flow& flow) {
  return units::ideal_gas_moles_per_second({flow.value,
                                            units::Temperature{flow.standard_temperature_K},
                                            units::Pressure{flow.standard_pressure_Pa}});
}

}  // namespace gascomp::casefile
