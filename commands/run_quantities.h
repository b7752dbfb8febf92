#pragma once
// The quantities of one row of `gascomp run` (a stage, or the train's
// total): the key (a CSV column, a JSON member) naming its SI unit, what it
// is, how the report shows it, and its value from compression's result.
#include <span>
#include <string_view>

#include "compression/results.h"
#include "formats/quantity.h"

namespace gascomp::commands {

// What a value measures, and so the units a report shows it in.
enum class RunDimension {
  pressure,     // key in kPa
  temperature,  // key in K
  head,         // key in J/kg
  efficiency,   // key a fraction
  number,       // key without a unit
  mass_flow,    // key in kg/s
  volume_flow,  // key in m3/h
  power,        // key in kW
  density,      // key in kg/m3
};

enum class RunUnits { si, us };

// A report unit: shown = key value x factor + offset.
struct ReportUnit {
  std::string_view symbol;
  double factor = 1;
  double offset = 0;
};

ReportUnit report_unit(RunDimension dimension, RunUnits units);

struct RunQuantity {
  formats::Quantity quantity;  // symbol: the key; unit: the key's (SI) unit
  RunDimension dimension;
  double (*value)(const compression::StageResult& row);
  bool in_total;  // false: a stage's alone (empty in the total's row)
};

// In output order, suction_pressure_kPa first.
std::span<const RunQuantity> run_quantities();

}  // namespace gascomp::commands
