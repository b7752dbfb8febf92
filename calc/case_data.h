#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace gascomp {

// The one record of a compressor case. Every field is a single-precision
// real and starts at zero; a field the running model does not set keeps
// its zero. What each field is, its symbol and its unit: kCaseQuantities.
struct CaseData {
  // Inputs, read from the case file.
  float gas_flow_rate = 0.0f;
  float inlet_pressure = 0.0f;
  float outlet_pressure = 0.0f;
  float inlet_temperature = 0.0f;
  float specific_heat_ratio = 0.0f;
  float molecular_weight = 0.0f;
  float inlet_compressibility = 0.0f;
  float outlet_compressibility = 0.0f;
  float adiabatic_efficiency = 0.0f;   // input fraction (adiabatic), result (polytropic)
  float polytropic_efficiency = 0.0f;  // input fraction (polytropic), 0.75 (adiabatic)

  // Results of the models.
  float compression_ratio = 0.0f;
  float average_compressibility = 0.0f;
  float polytropic_exponent = 0.0f;
  float inlet_density = 0.0f;
  float inlet_volumetric_flow = 0.0f;
  float outlet_density = 0.0f;
  float outlet_volumetric_flow = 0.0f;
  float polytropic_head = 0.0f;
  float adiabatic_head = 0.0f;
  float outlet_temperature = 0.0f;
  float work_done = 0.0f;
  float gas_horsepower = 0.0f;
  float mechanical_losses = 0.0f;
  float brake_horsepower = 0.0f;
  float calculated_adiabatic_efficiency = 0.0f;
};

// The program's one case record, with static lifetime.
CaseData& program_case_data();

// How a table takes a quantity from a case of one calculation, once its
// model ran. A quantity that calculation's report does not show is not
// given: its cell stays empty.
enum class QuantitySource : unsigned char {
  not_given,
  field,    // the record field, as the model left it
  percent,  // the record field, which the model left in percent: as a fraction
  read,     // the efficiency as read from the case file, a fraction
};

// One quantity of a case: its symbol (a table's column, the name a sweep
// or a chart takes), what it is, its unit (empty for a pure number), the
// record field of that name, where each calculation gives it, and a remark
// for the help (empty when the description says it all). Every value is a
// single-precision real, written as the shortest decimal that reads back
// to it.
struct CaseQuantity {
  std::string_view symbol;
  std::string_view description;
  std::string_view unit;
  float CaseData::*field = nullptr;
  QuantitySource adiabatic = QuantitySource::field;
  QuantitySource polytropic = QuantitySource::field;
  // The field a polytropic case gives it in, when not `field` (the
  // polytropic model keeps its calculated adiabatic efficiency in the
  // adiabatic efficiency's field).
  float CaseData::*polytropic_field = nullptr;
  std::string_view remark = {};
};

inline constexpr QuantitySource kNotGiven = QuantitySource::not_given;
inline constexpr QuantitySource kField = QuantitySource::field;
inline constexpr QuantitySource kPercent = QuantitySource::percent;
inline constexpr QuantitySource kRead = QuantitySource::read;

// Every quantity of a case: the record's fields in their declared order,
// then the efficiency as read. Each is given where its calculation's
// report shows it, and every efficiency as a fraction. The diagnostics,
// the tables, the checks, the sweeps, the page and the library all take
// the case's quantities from here.
inline constexpr CaseQuantity kCaseQuantities[] = {
    {"W", "gas flow rate", "lb/hr", &CaseData::gas_flow_rate},
    {"P1", "inlet pressure", "psia", &CaseData::inlet_pressure},
    {"P2", "outlet pressure", "psia", &CaseData::outlet_pressure},
    {"T1", "inlet temperature", "F", &CaseData::inlet_temperature},
    {"k", "ratio of specific heats", "", &CaseData::specific_heat_ratio},
    {"MW", "molecular weight", "lb/lb-mole", &CaseData::molecular_weight},
    {"Z1", "inlet compressibility", "", &CaseData::inlet_compressibility},
    {"Z2", "outlet compressibility", "", &CaseData::outlet_compressibility},
    {"Ea", "adiabatic efficiency", "fraction", &CaseData::adiabatic_efficiency, kRead, kNotGiven,
     nullptr, "as read"},
    {"Ep", "polytropic efficiency", "fraction", &CaseData::polytropic_efficiency, kNotGiven, kRead,
     nullptr, "as read"},
    {"r", "compression ratio", "", &CaseData::compression_ratio},
    {"ZAV", "average compressibility", "", &CaseData::average_compressibility},
    {"n", "polytropic exponent", "", &CaseData::polytropic_exponent, kNotGiven},
    {"D1", "inlet density", "lbm/ft^3", &CaseData::inlet_density, kNotGiven},
    {"Q1", "inlet volumetric flow", "ft^3/min", &CaseData::inlet_volumetric_flow, kNotGiven},
    {"D2", "outlet density", "lbm/ft^3", &CaseData::outlet_density, kNotGiven},
    {"Q2", "outlet volumetric flow", "ft^3/min", &CaseData::outlet_volumetric_flow, kNotGiven},
    {"Hp", "polytropic head", "ft", &CaseData::polytropic_head, kNotGiven},
    {"Had", "adiabatic head", "ft", &CaseData::adiabatic_head},
    {"T2", "outlet temperature", "F", &CaseData::outlet_temperature, kField, kField, nullptr,
     "adiabatic: the isentropic one"},
    {"WD", "work done", "ft-lbf/lbm", &CaseData::work_done},
    {"GHP", "gas horsepower", "hp", &CaseData::gas_horsepower},
    {"ML", "mechanical losses", "hp", &CaseData::mechanical_losses},
    {"BHP", "total brake horsepower", "hp", &CaseData::brake_horsepower},
    {"Ec", "calculated adiabatic efficiency", "fraction",
     &CaseData::calculated_adiabatic_efficiency, kField, kPercent, &CaseData::adiabatic_efficiency,
     "from Ep, or from 0.75 in an adiabatic case"},
    {"E", "efficiency as read", "fraction", nullptr, kRead, kRead},
};

// The ninth value of a case file: the efficiency of the case's calculation
// as a fraction, which the record keeps as its adiabatic or its polytropic
// efficiency (input_field in case_run.h says which).
inline constexpr CaseQuantity kCaseEfficiency = {.symbol = "E",
                                                 .description = "efficiency",
                                                 .unit = "fraction",
                                                 .adiabatic = kRead,
                                                 .polytropic = kRead};

// How many values a case file holds.
inline constexpr std::size_t kCaseInputCount = 9;

// The values of a case file in their order: the record's first eight
// fields, then the efficiency.
inline constexpr std::array<const CaseQuantity*, kCaseInputCount> kCaseInputs = [] {
  std::array<const CaseQuantity*, kCaseInputCount> inputs{};
  for (std::size_t n = 0; n + 1 < kCaseInputCount; ++n)
    inputs[n] = &kCaseQuantities[n];
  inputs[kCaseInputCount - 1] = &kCaseEfficiency;
  return inputs;
}();

// The place (0 to 8) of the case-file value named `symbol`; a name that is
// not one stops the build where a constant needs it.
consteval std::size_t case_input_place(std::string_view symbol) {
  std::size_t place = 0;
  while (kCaseInputs[place]->symbol != symbol)
    ++place;
  return place;
}

}  // namespace gascomp
