#pragma once
// `gascomp gas`: the properties of a gas mixture at given temperatures and
// pressures, from the equation of state in thermo/.
#include <string>
#include <string_view>

#include "calc/exit_status.h"
#include "commands/command_io.h"
#include "commands/gas_output.h"

namespace gascomp::commands {

// The options as written; the units are read when the command runs.
struct GasRequest {
  std::string composition;  // "methane=0.9,ethane=0.1" or "@FILE"
  std::string temperature;  // with a unit; a plain number is K
  std::string pressure;     // with a unit; a plain number is kPa
  std::string atmosphere;   // the zero of gauge pressures; empty: 101.325 kPa
  std::string states_file;  // instead of temperature and pressure
  GasFormat format = GasFormat::text;
};

// What the command writes and how it ends: a bad argument (status 2)
// leaves `out` empty and `error` one line; a refused state is a row of
// `out` and status 1.
using GasOutcome = CommandOutcome;

GasOutcome evaluate_gas(const GasRequest& request);

// The same with the states file's text given (the page's): `states_file`
// only names it in the rows and errors.
GasOutcome evaluate_gas_text(std::string_view states_text, const GasRequest& request);

// evaluate_gas, its output to standard output and its error to standard
// error; an output that fails ends the run with status 255.
ExitStatus run_gas(const GasRequest& request);

}  // namespace gascomp::commands
