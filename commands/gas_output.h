#pragma once
// The output of `gascomp gas`: for people, a block for the composition and
// one per state; as a table, CSV (a header line, then one line per state)
// or JSON Lines (one object per state), the keys of gas_quantities(), then
// "warnings" and "error". A refused state has every quantity empty (JSON:
// null) and its message as the error. Numbers are the shortest decimals
// that read back to the same doubles.
#include <string>
#include <string_view>

#include "commands/gas_input.h"
#include "thermo/state.h"

namespace gascomp::commands {

enum class GasFormat { text, csv, json };

// What comes before the first state: the composition (text), the header
// line (CSV), nothing (JSON).
void append_gas_start(std::string& out, GasFormat format, const thermo::Composition& composition);

// One state: `number` counts from 1 (0: the only state of the run);
// `file` names the states file, if any.
void append_gas_state(std::string& out, GasFormat format, std::size_t number, std::string_view file,
                      const GasStateInput& input, const thermo::StateResult& result);

}  // namespace gascomp::commands
