// The page's engine: small functions exported to JavaScript over the public
// library (the program's reader, models and reports) and the command
// line's input checks, sweep table and chart. Each
// text argument comes as bytes and a length; each function returns a JSON
// object, valid until the next call, whose length gascomp_web_result_size()
// gives.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "case_loop.h"
#include "cli/case_table.h"
#include "cli/commands.h"
#include "cli/findings.h"
#include "cli/quantities.h"
#include "cli/svg_chart.h"
#include "cli/sweep_grid.h"
#include "gascomp/gascomp.hpp"
#include "textio/report_output.h"
#include "value_text.h"

namespace gascomp::web {
namespace {

std::string result_text;

const char* result(std::string text) {
  result_text = std::move(text);
  return result_text.c_str();
}

std::string_view bytes(const char* data, std::size_t size) {
  return {data == nullptr ? "" : data, data == nullptr ? 0 : size};
}

const char* calculation_name(Calculation calculation) {
  return calculation == Calculation::adiabatic ? "adiabatic" : "polytropic";
}

// "name":"text"
void append_json_member(std::string& out, std::string_view name, std::string_view text) {
  cli::append_json_string(out, name);
  out += ':';
  cli::append_json_string(out, text);
}

// A JSON object's start: {"ok":true or {"ok":false.
std::string object_start(bool ok) {
  return ok ? "{\"ok\":true" : "{\"ok\":false";
}

// The program's message and diagnostic line for a rejected case.
void append_rejection(std::string& out, const CaseText& read) {
  out += ',';
  append_json_member(out, "message", read.message);
  out += ',';
  append_json_member(out, "diagnostic", read.diagnostic);
}

// The page refuses larger sweeps: their table would not fit a page's memory.
constexpr std::uint64_t kMaxSweepPoints = 100'000;

CalculationType type_of(Calculation calculation) {
  return calculation == Calculation::adiabatic ? CalculationType::adiabatic
                                               : CalculationType::polytropic;
}

// The input (0 to 8, in case-file order) each check concerns, so that the
// page shows it beside that field; a check not listed goes with the form.
int finding_input(cli::Findings bit) {
  for (int index = 0; index < 9; ++index) {
    if (bit == cli::not_finite_bit(index)) return index;
  }
  static constexpr std::pair<cli::Findings, int> kInputs[] = {
      {cli::kInletPressureLow, 1},  {cli::kOutletPressureLow, 2}, {cli::kNoCompression, 2},
      {cli::kEfficiencyPercent, 8}, {cli::kRatioTooLow, 4},       {cli::kRatioTooHigh, 4},
      {cli::kWeightOutOfRange, 5},  {cli::kInletZOutOfRange, 6},  {cli::kOutletZOutOfRange, 7},
      {cli::kBelowAbsoluteZero, 3},
  };
  for (const auto& [finding, input] : kInputs) {
    if (bit == finding) return input;
  }
  return -1;
}

// "findings":[{"input":1,"text":"..."},...], in the order of `gascomp check`.
void append_findings(std::string& out, const CaseText& read) {
  const CaseInputs& inputs = read.inputs;
  const cli::Findings found = cli::find_suspect_inputs(inputs);
  out += ",\"findings\":[";
  bool first = true;
  for (unsigned bit = 0; bit < 32; ++bit) {
    const cli::Findings one = cli::Findings{1} << bit;
    if ((found & one) == 0) continue;
    for (const std::string& text : cli::finding_texts(one, inputs, type_of(read.calculation))) {
      if (!first) out += ',';
      first = false;
      out += "{\"input\":" + std::to_string(finding_input(one)) + ',';
      append_json_member(out, "text", text);
      out += '}';
    }
  }
  out += ']';
}

std::string sweep_error(std::string_view text) {
  std::string out = object_start(false) + ',';
  append_json_member(out, "error", text);
  return out + '}';
}

// The case record a sweep starts from: the inputs as read.
CaseData case_record(const CaseText& read) {
  CaseData record;
  record.gas_flow_rate = read.inputs.gas_flow_rate;
  record.inlet_pressure = read.inputs.inlet_pressure;
  record.outlet_pressure = read.inputs.outlet_pressure;
  record.inlet_temperature = read.inputs.inlet_temperature;
  record.specific_heat_ratio = read.inputs.specific_heat_ratio;
  record.molecular_weight = read.inputs.molecular_weight;
  record.inlet_compressibility = read.inputs.inlet_compressibility;
  record.outlet_compressibility = read.inputs.outlet_compressibility;
  record.*cli::input_field(8, type_of(read.calculation)) = read.inputs.efficiency;
  return record;
}

// The quantities named in `names` (comma-separated), or what is wrong.
std::string plotted_quantities(std::string_view names, std::vector<const cli::Quantity*>& plotted) {
  std::vector<std::string_view> units;
  while (!names.empty()) {
    const std::size_t comma = names.find(',');
    const std::string_view name = names.substr(0, comma);
    names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
    const cli::Quantity* quantity = cli::find_quantity(name);
    if (quantity == nullptr) return "\"" + std::string(name) + "\" is not a quantity";
    for (const cli::Quantity* earlier : plotted) {
      if (earlier == quantity) return std::string(name) + " is named twice";
    }
    plotted.push_back(quantity);
    bool known = false;
    for (const std::string_view unit : units)
      known = known || unit == quantity->unit;
    if (!known) units.push_back(quantity->unit);
  }
  if (plotted.empty()) return "choose at least one quantity to draw";
  if (units.size() > 2) return "a chart has two axes, for at most two units";
  if (plotted.size() > cli::kMaxChartSeries) {
    return "a chart draws at most " + std::to_string(cli::kMaxChartSeries) + " lines";
  }
  return {};
}

std::string sweep(std::string_view case_text, std::string_view file, std::string_view vary_text,
                  std::string_view plotted_names) {
  const CaseText read = read_case_text(case_text);
  if (!read.ok) {
    std::string out = object_start(false);
    append_rejection(out, read);
    return out + '}';
  }
  const auto parsed = cli::parse_vary(vary_text);
  if (const auto* error = std::get_if<std::string>(&parsed)) {
    // Without the command line's "--vary NAME=...: " in front.
    const std::string prefix = "--vary " + std::string(vary_text) + ": ";
    return sweep_error(error->starts_with(prefix) ? error->substr(prefix.size()) : *error);
  }
  const std::vector<cli::Vary> varies{std::get<cli::Vary>(parsed)};
  if (varies.front().count > kMaxSweepPoints) {
    return sweep_error("the sweep has " + std::to_string(varies.front().count) +
                       " points; the page runs at most " + std::to_string(kMaxSweepPoints));
  }
  std::vector<const cli::Quantity*> plotted;
  if (const std::string error = plotted_quantities(plotted_names, plotted); !error.empty()) {
    return sweep_error(error);
  }

  cli::SweepCase start;
  start.file = file;
  start.type = type_of(read.calculation);
  start.inputs = case_record(read);
  cli::Chart chart = cli::empty_chart(start, varies, plotted);
  std::string table;
  {
    ReportOutput output = ReportOutput::memory(&table);
    cli::TextSink sink(output);
    cli::append_table_header(sink.buffer, cli::TableFormat::csv);
    cli::sweep_table(start, varies, cli::TableFormat::csv, sink, plotted, &chart, nullptr);
    sink.flush();
  }
  std::string out = object_start(true);
  out += ",\"points\":" + std::to_string(varies.front().count) + ',';
  append_json_member(out, "csv", table);
  out += ',';
  append_json_member(out, "svg", cli::render_svg(chart));
  return out + '}';
}

void append_catalogue_entry(std::string& out, std::string_view name, std::string_view description,
                            std::string_view unit) {
  out += '{';
  append_json_member(out, "name", name);
  out += ',';
  append_json_member(out, "description", description);
  out += ',';
  append_json_member(out, "unit_suffix", cli::unit_suffix(unit));
  out += '}';
}

std::string catalogue() {
  std::string out = "{";
  append_json_member(out, "version", version());
  out += ",\"max_points\":" + std::to_string(kMaxSweepPoints) + ",\"inputs\":[";
  bool first = true;
  for (const cli::Input& input : cli::variable_inputs()) {
    if (!first) out += ',';
    first = false;
    append_catalogue_entry(out, input.name, input.description, input.unit);
  }
  out += "],\"quantities\":[";
  first = true;
  for (const cli::Quantity& quantity : cli::table_quantities()) {
    if (!first) out += ',';
    first = false;
    append_catalogue_entry(out, quantity.name, quantity.description, quantity.unit);
  }
  out += ']';
  return out + '}';
}

std::string run_case_text(std::string_view text) {
  const CaseText read = read_case_text(text);
  std::string out = object_start(read.ok) + ',';
  append_json_member(out, "type_of_service", read.type_of_service);
  if (!read.ok) {
    append_rejection(out, read);
    return out + '}';
  }
  out += ',';
  append_json_member(out, "calculation", calculation_name(read.calculation));
  const float values[] = {read.inputs.gas_flow_rate,
                          read.inputs.inlet_pressure,
                          read.inputs.outlet_pressure,
                          read.inputs.inlet_temperature,
                          read.inputs.specific_heat_ratio,
                          read.inputs.molecular_weight,
                          read.inputs.inlet_compressibility,
                          read.inputs.outlet_compressibility,
                          read.inputs.efficiency};
  out += ",\"inputs\":[";
  for (std::size_t n = 0; n < std::size(values); ++n) {
    if (n > 0) out += ',';
    cli::append_json_string(out, value_text(values[n]));
  }
  out += ']';
  const CaseResults results = compute(read.calculation, read.inputs);
  out += ',';
  append_json_member(
      out, "console",
      render_report(read.calculation, results, ReportCopy::console, read.type_of_service));
  out += ',';
  append_json_member(
      out, "result_file",
      render_report(read.calculation, results, ReportCopy::result_file, read.type_of_service));
  append_findings(out, read);
  return out + '}';
}

}  // namespace
}  // namespace gascomp::web

extern "C" {

EMSCRIPTEN_KEEPALIVE std::size_t gascomp_web_result_size() {
  return gascomp::web::result_text.size();
}

// What the engine offers: its version, the most points a sweep may have,
// and the inputs and quantities a sweep names ("(psia)" after each, as the
// chart writes it).
EMSCRIPTEN_KEEPALIVE const char* gascomp_web_catalogue() {
  return gascomp::web::result(gascomp::web::catalogue());
}

// One case file's text, read, computed and rendered: "ok", the keyword
// record's 14 columns, and either the message and diagnostic of a rejected
// case or the calculation, the nine values as the form shows them, both
// report copies and the input checks.
EMSCRIPTEN_KEEPALIVE const char* gascomp_web_case(const char* text, std::size_t size) {
  return gascomp::web::result(gascomp::web::run_case_text(gascomp::web::bytes(text, size)));
}

// A sweep of one input ("P2=30:120:5") from a case file's text, as
// `gascomp sweep FILE --vary ... --plot` runs it: the CSV table and the
// SVG chart of the quantities named (comma-separated), or why not.
EMSCRIPTEN_KEEPALIVE const char* gascomp_web_sweep(const char* text, std::size_t size,
                                                   const char* file, std::size_t file_size,
                                                   const char* vary, std::size_t vary_size,
                                                   const char* plotted, std::size_t plotted_size) {
  return gascomp::web::result(gascomp::web::sweep(
      gascomp::web::bytes(text, size), gascomp::web::bytes(file, file_size),
      gascomp::web::bytes(vary, vary_size), gascomp::web::bytes(plotted, plotted_size)));
}

// The speed test's loop (see case_loop.h); the count is a double so that
// JavaScript passes large ones exactly.
EMSCRIPTEN_KEEPALIVE double gascomp_web_loop(const char* text, std::size_t size, double count) {
  return static_cast<double>(
      gascomp::web::run_case_loop(gascomp::web::bytes(text, size), static_cast<long>(count)));
}

}  // extern "C"
