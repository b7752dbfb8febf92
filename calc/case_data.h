#pragma once

namespace gascomp {

// The one record of a compressor case. Every field is a single-precision
// real and starts at zero; a field the running model does not set keeps
// its zero. Units: lb/hr, psia, degrees F, lb/lb-mole, ft, hp.
struct CaseData {
  // Inputs, read from the case file.
  float gas_flow_rate = 0.0f;           // W, lb/hr
  float inlet_pressure = 0.0f;          // P1, psia
  float outlet_pressure = 0.0f;         // P2, psia
  float inlet_temperature = 0.0f;       // T1, degrees F
  float specific_heat_ratio = 0.0f;     // k
  float molecular_weight = 0.0f;        // MW, lb/lb-mole
  float inlet_compressibility = 0.0f;   // Z1
  float outlet_compressibility = 0.0f;  // Z2
  float adiabatic_efficiency = 0.0f;    // Ea: input fraction (adiabatic), result (polytropic)
  float polytropic_efficiency = 0.0f;   // Ep: input fraction (polytropic), 0.75 (adiabatic)

  // Results of the models.
  float compression_ratio = 0.0f;                // r
  float average_compressibility = 0.0f;          // ZAV
  float polytropic_exponent = 0.0f;              // n
  float inlet_density = 0.0f;                    // D1, lbm/ft^3
  float inlet_volumetric_flow = 0.0f;            // Q1, ft^3/min
  float outlet_density = 0.0f;                   // D2, lbm/ft^3
  float outlet_volumetric_flow = 0.0f;           // Q2, ft^3/min
  float polytropic_head = 0.0f;                  // Hp, ft
  float adiabatic_head = 0.0f;                   // Had, ft
  float outlet_temperature = 0.0f;               // T2, degrees F
  float work_done = 0.0f;                        // WD, ft-lbf/lbm
  float gas_horsepower = 0.0f;                   // GHP, hp
  float mechanical_losses = 0.0f;                // ML, hp
  float brake_horsepower = 0.0f;                 // BHP, hp
  float calculated_adiabatic_efficiency = 0.0f;  // Ec, fraction
};

// The program's one case record, with static lifetime.
CaseData& program_case_data();

}  // namespace gascomp
