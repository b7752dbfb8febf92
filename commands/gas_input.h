#pragma once
// What `gascomp gas` reads: the composition (its text, or @FILE with one
// "name value" a line) and the states (one from the options, or a CSV
// file of temperatures and pressures with their units in the header).
// Every error is the text of one line, without "gascomp: ".
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "thermo/composition.h"
#include "units/quantities.h"

namespace gascomp::commands {

// A state asked for, SI; `line` is its line in the states file (0: given
// by --temperature and --pressure).
struct GasStateInput {
  double temperature_K = 0;
  double pressure_Pa = 0;
  std::size_t line = 0;
};

// The whole of a text file, read through the platform layer, or why not.
std::variant<std::string, std::string> read_text_file(const std::string& path);

// "methane=0.9,ethane=0.1" or "@FILE"; the error starts "--composition: ".
std::variant<thermo::Composition, std::string> read_gas_composition(std::string_view composition);

// The states of a CSV file's text `body` named `file`: a header of the
// columns T and p, in either order, each with an optional unit in
// brackets or parentheses ("T [degF]", "p (psig)"; none: K and kPa), then
// one state a line. A field may carry its own unit ("300 psig"). Blank
// lines are skipped. An error names the file, line and column.
std::variant<std::vector<GasStateInput>, std::string> parse_gas_states(std::string_view file,
                                                                       std::string_view body,
                                                                       units::Pressure atmosphere);

}  // namespace gascomp::commands
