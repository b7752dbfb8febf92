#pragma once
// What a stage calculation returns: its end states, heads, efficiencies,
// powers and findings. SI units; heads per unit mass.
#include <cmath>
#include <string>
#include <vector>

#include "compression/status.h"

namespace gascomp::compression {

struct Point {
  double pressure_Pa = 0;
  double temperature_K = 0;
  double compressibility = 0;  // Z
  double density_kg_per_m3 = 0;
  double isentropic_exponent = 0;  // kappa
  double enthalpy_J_per_kg = 0;    // ideal gas: relative to the suction state
  double entropy_J_per_kg_K = 0;   // ideal gas: relative to the suction state
};

// Something a user should know about a result that is still a result.
struct Finding {
  std::string code;     // discharge_temperature_limit, driver_power_limit, thermo_warning, ...
  std::string message;  // in SI units
  // What was found past a limit, and the limit: temperatures in K (a
  // discharge, a cooler's outlet against the water dew point), powers in
  // W; NaN where the finding has none.
  double value = NAN;
  double limit = NAN;
};

struct StageResult {
  Status status = Status::ok;
  std::string message;  // the error, when not ok
  Point suction;
  Point discharge;
  Point isentropic_discharge;  // at the discharge pressure and the suction entropy
  double inlet_volume_flow_m3_per_s = 0;
  double isentropic_head_J_per_kg = 0;
  double polytropic_head_J_per_kg = 0;
  double isentropic_efficiency = 0;
  double polytropic_efficiency = 0;
  double polytropic_exponent = 0;  // n = ln(p2/p1) / ln(v1/v2)
  double schultz_factor = 0;
  double mass_flow_kg_per_s = 0;
  double gas_power_W = 0;
  double mechanical_losses_W = 0;
  double shaft_power_W = 0;
  std::vector<Finding> findings;
  int states = 0;  // equation-of-state (T, p) states computed, flashes included
  bool ok() const { return status == Status::ok; }
};

}  // namespace gascomp::compression
