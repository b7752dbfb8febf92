#pragma once
// The real-gas commands for the page, each as the command line runs it and
// as a JSON object: {"status":N,"out":"...","error":"..."} with the exit
// status, the bytes for standard output (a sweep's: its table) and for
// standard error, and for run and sweep "svg", the chart.
#include <string>
#include <string_view>

namespace gascomp::web {

// `gascomp run NAME --format FORMAT --units UNITS --plot x.svg` of a case
// file's text: FORMAT report, csv or json; UNITS SI or US.
std::string run_real_gas(std::string_view text, std::string_view name, std::string_view format,
                         std::string_view units);

// `gascomp sweep NAME --vary V1 --vary V2 ... --format FORMAT --units UNITS
// --plot x.svg -o table` of a case file's text, with one
// KEY=START:STOP:STEP[ UNIT] per line of `varies` (blank lines skipped):
// FORMAT csv or json.
std::string run_real_gas_sweep(std::string_view text, std::string_view name,
                               std::string_view varies, std::string_view format,
                               std::string_view units);

// `gascomp audit NAME --gas GAS` of a DCOMP.DAT's text (no --gas when GAS
// is empty).
std::string run_audit(std::string_view text, std::string_view name, std::string_view gas);

// `gascomp gas --composition COMPOSITION --states states.csv --format
// FORMAT`, states.csv holding `states_csv`: FORMAT text, csv or json.
std::string run_gas(std::string_view composition, std::string_view states_csv,
                    std::string_view format);

// A composition ("methane=0.9,ethane=0.1") as `gascomp gas` reads it:
// {"ok":..,"message":..,"sum":..,"basis":"fraction"|"percent",
// "molar_mass_g_per_mol":..,"components":[{"name","mole_fraction",
// "mass_fraction"},...]}; the sum is of the amounts as written (0 when an
// entry is refused), the basis which of 1 and 100 it was normalised from.
std::string read_composition(std::string_view text);

}  // namespace gascomp::web
