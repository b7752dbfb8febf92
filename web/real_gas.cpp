/*
 * Turns the page's plain strings into command requests, runs the matching evaluate function on
 * text held in memory, and packs the outcome into a JSON string. The four run functions share one
 * path: fill a request, evaluate it, then hand the exit code, both output texts and, for run and
 * sweep, the chart to command_result. read_composition stands apart, writing its own object piece
 * by piece from the parser's result. No state is kept between calls.
 */
#include "real_gas.h"

#include <cmath>
#include <vector>

#include "calc/exit_status.h"
#include "commands/audit.h"
#include "commands/gas.h"
#include "commands/run.h"
#include "commands/train_sweep.h"
#include "formats/double_text.h"
#include "formats/table.h"
#include "json_member.h"
#include "thermo/composition.h"

namespace gascomp::web {
namespace {

// Only the exact spellings "US" and "us" select US units; anything else, "Us" or an empty string
// included, means SI.
commands::RunUnits units_named(std::string_view units) {
  return units == "US" || units == "us" ? commands::RunUnits::us : commands::RunUnits::si;
}

// The lines of `text`, without carriage returns, blank ones left out.
std::vector<std::string> lines_of(std::string_view text) {
  // For example, "a\r\n\r\nb" gives "a" and "b": the middle line is empty once its carriage return
  // is gone, so the emptiness test must follow the stripping.
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a newline empties `text`, which ends the loop; adding 1 to npos would
    // wrap to 0 and repeat that line forever.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (!line.empty()) lines.emplace_back(line);
  }
  return lines;
}

// A finite number as JSON, anything else as null.
void append_json_number(std::string& out, double value) {
  // JSON has no notation for NaN or infinity, so writing one would make the whole object
  // unparsable.
  if (std::isfinite(value)) {
    formats::append_double(out, value);
  } else {
    out += "null";
  }
}

}  // namespace

std::string run_real_gas(std::string_view text, std::string_view name, std::string_view format,
                         std::string_view units) {
  commands::RunRequest request;
  request.case_file = std::string(name);
  request.format = format == "csv"    ? commands::RunFormat::csv
                   : format == "json" ? commands::RunFormat::json
                                      : commands::RunFormat::report;
  request.units = units_named(units);
  request.plot = "chart.svg";
  const commands::RunOutcome outcome = commands::evaluate_run_text(text, request);
  return command_result(exit_code(outcome.status), outcome.out, outcome.error, &outcome.svg);
}

// The page answers within about a second: a real-gas point takes about
// 70 us in the browser.
constexpr std::uint64_t kMaxRealGasSweepPoints = 10'000;

std::string run_real_gas_sweep(std::string_view text, std::string_view name,
                               std::string_view varies, std::string_view format,
                               std::string_view units) {
  commands::TrainSweepRequest request;
  request.case_file = std::string(name);
  request.varies = lines_of(varies);
  request.format = format == "json" ? commands::RunFormat::json : commands::RunFormat::csv;
  request.output = "table";
  request.plot = "chart.svg";
  request.units = units_named(units);
  // At 70 us a point, 10,000 points come to about 0.7 s.
  request.most_points = kMaxRealGasSweepPoints;
  // With no line left to vary, the reply is made here without evaluating; the empty chart keeps
  // "svg" present, as in every other sweep reply.
  if (request.varies.empty()) {
    const std::string no_chart;
    return command_result(exit_code(ExitStatus::bad_argument), "",
                          "gascomp: --vary is required (see gascomp --help)\n", &no_chart);
  }
  const commands::TrainSweepOutcome outcome = commands::evaluate_train_sweep_text(text, request);
  return command_result(exit_code(outcome.status), outcome.out, outcome.error, &outcome.svg);
}

std::string run_audit(std::string_view text, std::string_view name, std::string_view gas) {
  commands::AuditRequest request;
  request.case_file = std::string(name);
  request.gas = std::string(gas);
  const commands::CommandOutcome outcome = commands::evaluate_audit_text(text, request);
  return command_result(exit_code(outcome.status), outcome.out, outcome.error);
}

std::string run_gas(std::string_view composition, std::string_view states_csv,
                    std::string_view format) {
  commands::GasRequest request;
  request.composition = std::string(composition);
  request.states_file = "states.csv";
  request.format = format == "csv"    ? commands::GasFormat::csv
                   : format == "json" ? commands::GasFormat::json
                                      : commands::GasFormat::text;
  const commands::GasOutcome outcome = commands::evaluate_gas_text(states_csv, request);
  return command_result(exit_code(outcome.status), outcome.out, outcome.error);
}

std::string read_composition(std::string_view text) {
  const thermo::CompositionResult read = thermo::parse_composition_text(text);
  std::string out = read.ok() ? "{\"ok\":true," : "{\"ok\":false,";
  append_json_member(out, "message", read.message);
  out += ",\"sum\":";
  append_json_number(out, read.sum);
  // A refused composition ends after "sum", so a reader must check "ok" before using the basis,
  // molar mass or components.
  if (!read.ok()) return out + '}';
  // Compares the relative distance from 100 with that from 1. A sum of 99 gives 0.01 against 98,
  // so percent; 0.98 gives about 0.99 against 0.02, so fraction.
  const bool percent = std::fabs(read.sum / 100 - 1) < std::fabs(read.sum - 1);
  out += ',';
  append_json_member(out, "basis", percent ? "percent" : "fraction");
  out += ",\"molar_mass_g_per_mol\":";
  append_json_number(out, read.composition.molar_mass_g_per_mol);
  out += ",\"components\":[";
  bool first = true;
  for (const thermo::ComponentShare& share : read.composition.shares) {
    if (!first) out += ',';
    first = false;
    out += '{';
    append_json_member(out, "name", share.name);
    out += ",\"mole_fraction\":";
    append_json_number(out, share.mole_fraction);
    out += ",\"mass_fraction\":";
    append_json_number(out, share.mass_fraction);
    out += '}';
  }
  return out + "]}";
}

}  // namespace gascomp::web
