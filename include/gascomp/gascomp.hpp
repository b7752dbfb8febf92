// gascomp's calculation for other programs: the adiabatic and polytropic
// compressor models in IEEE single precision, the case-file reader and the
// fixed-column reports, with exactly the bits of the gascomp program.
//
// Link gascomp::gascomp (CMake: find_package(gascomp)) or `pkg-config
// --libs gascomp`. The C interface is <gascomp/gascomp.h>.
#pragma once

#include <string>
#include <string_view>

namespace gascomp {

// Which model to run.
enum class Calculation { adiabatic, polytropic };

// The nine inputs of a case, in their order and units in the case file.
struct CaseInputs {
  float gas_flow_rate = 0.0f;           // W, lb/hr
  float inlet_pressure = 0.0f;          // P1, psia
  float outlet_pressure = 0.0f;         // P2, psia
  float inlet_temperature = 0.0f;       // T1, degrees F
  float specific_heat_ratio = 0.0f;     // k
  float molecular_weight = 0.0f;        // MW, lb/lb-mole
  float inlet_compressibility = 0.0f;   // Z1
  float outlet_compressibility = 0.0f;  // Z2
  float efficiency = 0.0f;              // adiabatic or polytropic efficiency, a fraction
};

// Every quantity of a computed case, as the report prints it, in the order
// of the command line's table columns W to Ec: the inputs as the model
// leaves them (the adiabatic efficiency in percent after an adiabatic
// case, both efficiencies in percent after a polytropic one) and every
// result. A quantity the model does not compute is zero.
struct CaseResults {
  float gas_flow_rate = 0.0f;
  float inlet_pressure = 0.0f;
  float outlet_pressure = 0.0f;
  float inlet_temperature = 0.0f;
  float specific_heat_ratio = 0.0f;
  float molecular_weight = 0.0f;
  float inlet_compressibility = 0.0f;
  float outlet_compressibility = 0.0f;
  float adiabatic_efficiency = 0.0f;
  float polytropic_efficiency = 0.0f;
  float compression_ratio = 0.0f;
  float average_compressibility = 0.0f;
  float polytropic_exponent = 0.0f;
  float inlet_density = 0.0f;           // lbm/ft^3
  float inlet_volumetric_flow = 0.0f;   // ft^3/min
  float outlet_density = 0.0f;          // lbm/ft^3
  float outlet_volumetric_flow = 0.0f;  // ft^3/min
  float polytropic_head = 0.0f;         // ft
  float adiabatic_head = 0.0f;          // ft
  float outlet_temperature = 0.0f;      // degrees F
  float work_done = 0.0f;               // ft-lbf/lbm
  float gas_horsepower = 0.0f;          // hp
  float mechanical_losses = 0.0f;       // hp
  float brake_horsepower = 0.0f;        // hp
  float calculated_adiabatic_efficiency = 0.0f;
};

// The two copies of a report: the result file's and the console's.
enum class ReportCopy { result_file, console };

// Runs the model on the inputs. Nothing is range-checked: divisions by zero
// and invalid operations give infinities and NaNs, as in the program. The
// caller's floating-point settings are left as they were.
CaseResults compute(Calculation calculation, const CaseInputs& inputs);

// The whole report of a computed case, CR LF line ends included, byte for
// byte what the program writes. `type_of_service` is what the report's
// TYPE OF SERVICE line shows (14 characters, blank-padded or cut); empty
// means the keyword in capitals.
std::string render_report(Calculation calculation, const CaseResults& results, ReportCopy copy,
                          std::string_view type_of_service = {});

// A case file's text read by the program's reader: the calculation, the
// inputs and the keyword record, or why it was rejected.
struct CaseText {
  bool ok = false;
  Calculation calculation = Calculation::adiabatic;
  CaseInputs inputs;
  std::string type_of_service;  // the keyword record's 14 columns as read
  std::string message;          // on rejection: the program's console line, CR LF included
  std::string diagnostic;       // on rejection: the line saying why, LF included
};
CaseText read_case_text(std::string_view text);

// The version of the library, "MAJOR.MINOR.PATCH".
const char* version();

}  // namespace gascomp
