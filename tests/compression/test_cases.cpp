/*
 * Builds the inputs the compression tests share: a normalised flue gas, and a stage at 1 kg/s
 * whose discharge pressure is the case's suction pressure times the given ratio.
 */
#include "tests/compression/test_cases.h"

#include <cstdio>

#include "tests/thermo/test_gases.h"

namespace gascomp::compression::testing {

thermo::Mixture flue_gas() {
  const double co2 = 0.76064, n2 = 0.23581, o2 = 0.00284;
  const double sum = co2 + n2 + o2;
  // Seventeen significant digits carry each double through the text unchanged, and 160 characters
  // hold three such fractions.
  char text[160];
  std::snprintf(text, sizeof text, "CO2=%.17g,N2=%.17g,O2=%.17g", co2 / sum, n2 / sum, o2 / sum);
  return thermo::testing::mixture_of(text);
}

StageInput stage_of(const thermo::Mixture& gas, const GasCase& c, double r, Efficiency efficiency,
                    Method method) {
  StageInput in;
  in.gas = real_gas(gas);
  in.suction_pressure_Pa = c.suction_pressure_Pa;
  in.suction_temperature_K = c.suction_temperature_K;
  in.discharge_pressure_Pa = c.suction_pressure_Pa * r;
  in.mass_flow_kg_per_s = 1;
  in.efficiency = efficiency;
  in.method = method;
  return in;
}

}  // namespace gascomp::compression::testing
