#pragma once
// The gases and suction conditions the compression tests share.
#include <string_view>

#include "compression/inputs.h"
#include "thermo/mixture.h"

namespace gascomp::compression::testing {

// The CO2-rich published case's gas (its fractions sum to 0.99929 and are
// normalised here).
thermo::Mixture flue_gas();

struct GasCase {
  const char* name;
  std::string_view composition;
  double suction_pressure_Pa;
  double suction_temperature_K;
};

inline constexpr GasCase kGasCases[] = {
    {"natural gas", "methane=0.9,ethane=0.05,propane=0.02,nitrogen=0.01,CO2=0.02", 50e5, 300},
    {"hydrogen", "hydrogen=1", 20e5, 300},
    {"CO2-rich", "CO2=0.9,nitrogen=0.1", 30e5, 320},
    {"dense CO2", "CO2=0.97,nitrogen=0.03", 60e5, 330},
    {"air", "nitrogen=0.7808,oxygen=0.2095,argon=0.0097", 1e5, 293.15},
};

// A stage of `gas` with a polytropic efficiency, 1 kg/s, no losses.
StageInput stage_of(const thermo::Mixture& gas, const GasCase& c, double pressure_ratio,
                    Efficiency efficiency, Method method);

}  // namespace gascomp::compression::testing
