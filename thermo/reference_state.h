#pragma once
// The ideal-gas reference state: h = 0 and s = 0 at T0 and p0.
#include "thermo/gerg2008_tables.h"

namespace gascomp::thermo {

inline constexpr double kReferenceTemperature_K = 298.15;
inline constexpr double kReferencePressure_kPa = 101.325;
// rho0 = p0 / (R T0), mol/dm3.
inline constexpr double kReferenceDensity_mol_dm3 =
    kReferencePressure_kPa / (tables::kGasConstant * kReferenceTemperature_K);

}  // namespace gascomp::thermo
