#pragma once
// The three calculations `gascomp audit` sets side by side for one classic
// case: the classic model itself, the textbook ideal gas of the same inputs
// (compression/ideal_gas.h) and, given a composition, GERG-2008
// (compression/stage.h). Each column holds its values in the classic
// report's units and leaves out what its calculation does not give.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "calc/case_data.h"
#include "calc/case_run.h"
#include "thermo/mixture.h"

namespace gascomp::commands {

// Every quantity a row of the audit shows.
enum class AuditQuantity : unsigned char {
  gas_flow_rate,                  // lb/hr
  inlet_pressure,                 // psia
  outlet_pressure,                // psia
  compression_ratio,              // -
  inlet_temperature,              // degF
  polytropic_exponent,            // n
  specific_heat_ratio,            // k (GERG-2008: the isentropic exponent at the inlet)
  molecular_weight,               // lb/lb-mole
  inlet_density,                  // lbm/ft^3
  inlet_volumetric_flow,          // ft^3/min
  outlet_density,                 // lbm/ft^3
  outlet_volumetric_flow,         // ft^3/min
  inlet_compressibility,          // Z1
  outlet_compressibility,         // Z2
  average_compressibility,        // ZAV
  adiabatic_efficiency,           // %
  polytropic_efficiency,          // %
  efficiency_at_075,              // the adiabatic efficiency of a polytropic 0.75, a fraction
  polytropic_head,                // ft
  adiabatic_head,                 // ft
  outlet_temperature,             // degF
  isentropic_outlet_temperature,  // degF
  work_done,                      // ft-lbf/lbm
  gas_horsepower,                 // hp
  mechanical_losses,              // hp
  brake_horsepower,               // hp
  count,
};

inline constexpr std::size_t kAuditQuantityCount = static_cast<std::size_t>(AuditQuantity::count);

struct AuditColumn {
  std::array<std::optional<double>, kAuditQuantityCount> values{};
  // Why the calculation refused the case; empty when it computed it.
  std::string refusal;
  // What a user should know about values that are still values.
  std::vector<std::string> notes;

  std::optional<double>& operator[](AuditQuantity q) { return values[static_cast<std::size_t>(q)]; }
  const std::optional<double>& operator[](AuditQuantity q) const {
    return values[static_cast<std::size_t>(q)];
  }
  bool refused() const { return !refusal.empty(); }
};

// The classic model's values after compute_case: the lines of its report
// for `type`, every efficiency as the report prints it (the calculated one
// of a polytropic 0.75 as a fraction, the others in percent).
AuditColumn classic_column(CalculationType type, const CaseData& computed);

// The textbook ideal gas, in double precision, of the values `read` from
// the case file: k, MW and Z = (Z1 + Z2) / 2 applied once to the heads,
// Z1 and Z2 to the inlet and outlet densities, T = degF + 459.67. An
// adiabatic case's efficiency is the isentropic one, a polytropic case's
// the polytropic one.
AuditColumn ideal_gas_column(CalculationType type, const CaseValues& read);

// GERG-2008 for `mixture` at the same inlet state, outlet pressure, flow
// and efficiency: isentropic for an adiabatic case, a polytropic case's by
// the Schultz method. k is the mixture's isentropic exponent at the inlet,
// MW its molar mass.
AuditColumn gerg_column(CalculationType type, const CaseValues& read,
                        const thermo::Mixture& mixture);

// The classic bands of mechanical losses, in double precision: 3 % of the
// gas horsepower up to 3000 hp, 2.5 % up to 6000, 2 % up to 10000, 1.5 %
// above; a NaN falls in no band.
std::optional<double> banded_mechanical_losses(double gas_horsepower);

}  // namespace gascomp::commands
