#pragma once
// The output of `gascomp run`: for people, a report of the case, each
// stage and intercooler, the total and the findings, in SI or US units;
// as a table, CSV (a header line, then a line per stage and one for the
// total) or JSON Lines (one object per stage, "stage": 1, 2, ..., and one
// with "stage": "total"). Table keys are those of run_quantities(), in SI
// whatever the report's units, between "stage", "measured" and
// "findings", "error". A stage not computed (and the total of a refused
// run) has every quantity empty (JSON: null) and the reason as its error.
// Table numbers are the shortest decimals that read back to the same
// doubles; the report rounds them to six significant digits.
#include <string>
#include <string_view>

#include "casefile/case_input.h"
#include "commands/run_calculation.h"
#include "commands/run_quantities.h"

namespace gascomp::commands {

enum class RunFormat { report, csv, json };

void append_run_report(std::string& out, std::string_view file, const casefile::CaseInput& input,
                       const RunCalculation& run, RunUnits units);

// csv or json.
void append_run_table(std::string& out, RunFormat format, const RunCalculation& run);

// The table in parts, for tables of many runs: the CSV header line and
// the rows of one run, each with `lead` before its own fields (CSV: the
// fields, each followed by a comma; JSON: the members, each followed by
// a comma).
void append_run_header(std::string& out, std::string_view lead);
void append_run_rows(std::string& out, RunFormat format, const RunCalculation& run,
                     std::string_view lead);

}  // namespace gascomp::commands
