/*
 * Ties the short names used in tables and sweeps to the fields of the case record. Constant tables
 * hold the names, units and member pointers, so the same code can reach a field of any record by
 * name or by place. Lookups return pointers into these tables, which stay valid for the whole run.
 * The efficiency is the special case: a case file holds one value, and the calculation type
 * decides which of two fields receives it.
 */
#include "cli/quantities.h"

namespace gascomp::cli {
namespace {

// The order here is the column order. E has no field of its own: its null pointer makes
// quantity_value return the efficiency passed beside the record. That value is a fraction, while
// Ea and Ep are shown in percent.
constexpr Quantity kQuantities[] = {
    {"W", "gas flow rate", "lb/hr", &CaseData::gas_flow_rate},
    {"P1", "inlet pressure", "psia", &CaseData::inlet_pressure},
    {"P2", "outlet pressure", "psia", &CaseData::outlet_pressure},
    {"T1", "inlet temperature", "F", &CaseData::inlet_temperature},
    {"k", "ratio of specific heats", "", &CaseData::specific_heat_ratio},
    {"MW", "molecular weight", "lb/lb-mole", &CaseData::molecular_weight},
    {"Z1", "inlet compressibility", "", &CaseData::inlet_compressibility},
    {"Z2", "outlet compressibility", "", &CaseData::outlet_compressibility},
    {"Ea", "adiabatic efficiency", "%", &CaseData::adiabatic_efficiency},
    {"Ep", "polytropic efficiency", "%", &CaseData::polytropic_efficiency},
    {"r", "compression ratio", "", &CaseData::compression_ratio},
    {"ZAV", "average compressibility", "", &CaseData::average_compressibility},
    {"n", "polytropic exponent", "", &CaseData::polytropic_exponent},
    {"D1", "inlet density", "lbm/ft^3", &CaseData::inlet_density},
    {"Q1", "inlet volumetric flow", "ft^3/min", &CaseData::inlet_volumetric_flow},
    {"D2", "outlet density", "lbm/ft^3", &CaseData::outlet_density},
    {"Q2", "outlet volumetric flow", "ft^3/min", &CaseData::outlet_volumetric_flow},
    {"Hp", "polytropic head", "ft", &CaseData::polytropic_head},
    {"Had", "adiabatic head", "ft", &CaseData::adiabatic_head},
    {"T2", "outlet temperature", "F", &CaseData::outlet_temperature},
    {"WD", "work done", "ft-lbf/lbm", &CaseData::work_done},
    {"GHP", "gas horsepower", "hp", &CaseData::gas_horsepower},
    {"ML", "mechanical losses", "hp", &CaseData::mechanical_losses},
    {"BHP", "total brake horsepower", "hp", &CaseData::brake_horsepower},
    {"Ec", "calculated adiabatic efficiency", "", &CaseData::calculated_adiabatic_efficiency},
    {"E", "efficiency as read", "", nullptr},
};

// Each index equals the entry's position in the array. Code that walks the nine inputs by position
// relies on this, so the two must change together.
constexpr Input kInputs[] = {
    {"W", "gas flow rate", "lb/hr", 0},
    {"P1", "inlet pressure", "psia", 1},
    {"P2", "outlet pressure", "psia", 2},
    {"T1", "inlet temperature", "F", 3},
    {"k", "ratio of specific heats", "", 4},
    {"MW", "molecular weight", "lb/lb-mole", 5},
    {"Z1", "inlet compressibility", "", 6},
    {"Z2", "outlet compressibility", "", 7},
    {"E", "efficiency", "", 8},
};

// Only eight fields, places 0 to 7; the ninth value depends on the calculation type and is
// resolved in input_field.
constexpr float CaseData::*kInputFields[] = {
    &CaseData::gas_flow_rate,         &CaseData::inlet_pressure,
    &CaseData::outlet_pressure,       &CaseData::inlet_temperature,
    &CaseData::specific_heat_ratio,   &CaseData::molecular_weight,
    &CaseData::inlet_compressibility, &CaseData::outlet_compressibility,
};

}  // namespace

std::span<const Quantity> table_quantities() {
  return kQuantities;
}

const Quantity* find_quantity(std::string_view name) {
  // Iterating by reference matters: the address returned is that of the table entry, not of a loop
  // copy.
  for (const Quantity& quantity : kQuantities) {
    if (quantity.name == name) return &quantity;
  }
  return nullptr;
}

std::span<const Input> variable_inputs() {
  return kInputs;
}

// Only the nine inputs match. "GHP" is a quantity but not an input, and the efficiency is found as
// "E", not as "Ea" or "Ep". Other names give null.
const Input* find_input(std::string_view name) {
  for (const Input& input : kInputs) {
    if (input.name == name) return &input;
  }
  return nullptr;
}

// Index 2 gives outlet_pressure for both types, while 8 gives adiabatic_efficiency or
// polytropic_efficiency. The index is not checked, so callers keep it within 0 to 8.
float CaseData::*input_field(int index, CalculationType type) {
  if (index < 8) return kInputFields[index];
  return type == CalculationType::adiabatic ? &CaseData::adiabatic_efficiency
                                            : &CaseData::polytropic_efficiency;
}

// Meant for a record before the model has run, when the efficiency is still the fraction from the
// file. The values are matched to CaseInputs by position, so their order must follow its
// declaration.
CaseInputs case_inputs(const CaseData& r, CalculationType type) {
  return {r.gas_flow_rate,         r.inlet_pressure,         r.outlet_pressure,
          r.inlet_temperature,     r.specific_heat_ratio,    r.molecular_weight,
          r.inlet_compressibility, r.outlet_compressibility, r.*input_field(8, type)};
}

}  // namespace gascomp::cli
