/*
 * Two constant tables, one per type of calculation, fix which quantities an audit prints, in which
 * order, under which label and with how many decimals. audit_rows hands out the table of a case,
 * and the text writer uses the quantity of each row as the index into its columns, so a row names
 * a value without holding it. A check at compile time keeps the labels within their field.
 */
#pragma once
// The rows of `gascomp audit`: the lines of the classic report of each
// calculation, in its order, with the report's unit and decimals, and the
// quantities the other calculations add beside them.
#include <span>
#include <string_view>

#include "calc/report_layouts.h"
#include "commands/audit_columns.h"

namespace gascomp::commands {

// A row may name a quantity that some calculation does not give: the lookup then finds an empty
// optional and the table shows "-".
struct AuditRow {
  AuditQuantity quantity;
  std::string_view label;  // with its unit, at most kAuditLabelWidth - 1 characters
  // The classic value is formatted with this count; for the other columns it is a starting point
  // that is lowered when a value is too wide.
  int decimals;
};

// One more than the longest label allowed, so that padding leaves at least one blank: "outlet
// compressibility Z2" has 25 characters and gets exactly one.
inline constexpr std::size_t kAuditLabelWidth = 26;

// The isentropic outlet temperature has its own row because the other columns take the efficiency
// into their outlet temperature, while the classic one leaves it out. The order of the entries is
// the order of printing.
inline constexpr AuditRow kAdiabaticAuditRows[] = {
    {AuditQuantity::gas_flow_rate, "gas flow rate, lb/hr", 3},
    {AuditQuantity::inlet_pressure, "inlet pressure, psia", 3},
    {AuditQuantity::outlet_pressure, "outlet pressure, psia", 3},
    {AuditQuantity::compression_ratio, "compression ratio", 3},
    {AuditQuantity::inlet_temperature, "inlet temperature, degF", 3},
    {AuditQuantity::specific_heat_ratio, "specific heat ratio k", 4},
    {AuditQuantity::molecular_weight, "molecular weight MW", 3},
    {AuditQuantity::inlet_compressibility, "inlet compressibility Z1", 4},
    {AuditQuantity::outlet_compressibility, "outlet compressibility Z2", 4},
    {AuditQuantity::average_compressibility, "mean compressibility ZAV", 4},
    {AuditQuantity::adiabatic_efficiency, "adiabatic efficiency, %", 3},
    {AuditQuantity::efficiency_at_075, "adiab. eff. at Ep = 0.75", 4},
    {AuditQuantity::adiabatic_head, "adiabatic head, ft", 3},
    {AuditQuantity::outlet_temperature, "outlet temperature, degF", 3},
    {AuditQuantity::isentropic_outlet_temperature, "isentropic outlet T, degF", 3},
    {AuditQuantity::work_done, "work done, ft-lbf/lbm", 3},
    {AuditQuantity::gas_horsepower, "gas horsepower, hp", 3},
    {AuditQuantity::mechanical_losses, "mechanical losses, hp", 3},
    {AuditQuantity::brake_horsepower, "brake horsepower, hp", 3},
};

// Both efficiencies and both heads appear here, with the densities and volumetric flows that the
// adiabatic table lacks; the isentropic outlet temperature and the efficiency at 0.75 belong to
// that table alone.
inline constexpr AuditRow kPolytropicAuditRows[] = {
    {AuditQuantity::gas_flow_rate, "gas flow rate, lb/hr", 3},
    {AuditQuantity::inlet_pressure, "inlet pressure, psia", 3},
    {AuditQuantity::outlet_pressure, "outlet pressure, psia", 3},
    {AuditQuantity::compression_ratio, "compression ratio", 3},
    {AuditQuantity::inlet_temperature, "inlet temperature, degF", 3},
    {AuditQuantity::polytropic_exponent, "polytropic exponent n", 4},
    {AuditQuantity::specific_heat_ratio, "specific heat ratio k", 4},
    {AuditQuantity::molecular_weight, "molecular weight MW", 3},
    {AuditQuantity::inlet_density, "inlet density, lbm/ft^3", 4},
    {AuditQuantity::inlet_volumetric_flow, "inlet flow, ft^3/min", 3},
    {AuditQuantity::outlet_density, "outlet density, lbm/ft^3", 4},
    {AuditQuantity::outlet_volumetric_flow, "outlet flow, ft^3/min", 3},
    {AuditQuantity::inlet_compressibility, "inlet compressibility Z1", 4},
    {AuditQuantity::outlet_compressibility, "outlet compressibility Z2", 4},
    {AuditQuantity::average_compressibility, "mean compressibility ZAV", 4},
    {AuditQuantity::polytropic_efficiency, "polytropic efficiency, %", 3},
    {AuditQuantity::adiabatic_efficiency, "adiabatic efficiency, %", 3},
    {AuditQuantity::polytropic_head, "polytropic head, ft", 3},
    {AuditQuantity::adiabatic_head, "adiabatic head, ft", 3},
    {AuditQuantity::outlet_temperature, "outlet temperature, degF", 3},
    {AuditQuantity::work_done, "work done, ft-lbf/lbm", 3},
    {AuditQuantity::gas_horsepower, "gas horsepower, hp", 3},
    {AuditQuantity::mechanical_losses, "mechanical losses, hp", 3},
    {AuditQuantity::brake_horsepower, "brake horsepower, hp", 3},
};

// A label of 26 characters or more stops the build instead of pushing its numbers out of line. A
// further table is checked only once it is added to this list.
static_assert([] {
  // The arrays have 19 and 24 rows and so differ in type; as spans they fit in one list.
  for (const auto& rows : {std::span<const AuditRow>(kAdiabaticAuditRows),
                           std::span<const AuditRow>(kPolytropicAuditRows)}) {
    for (const AuditRow& row : rows)
      if (row.label.size() >= kAuditLabelWidth) return false;
  }
  return true;
}());

// Any type but adiabatic gets the polytropic rows. The span refers to a constant with static
// storage, so it stays valid for the whole run.
inline std::span<const AuditRow> audit_rows(CalculationType type) {
  if (type == CalculationType::adiabatic) return kAdiabaticAuditRows;
  return kPolytropicAuditRows;
}

}  // namespace gascomp::commands
