// The page's engine: small functions exported to JavaScript over the public
// library (the program's reader, models and reports), the commands' input
// checks, sweep table and chart, and the sweep ranges the page starts with;
// and the real-gas commands (real_gas.h) and case file fields (case_fields.h).
// Each text argument comes as bytes and a length; each function returns a
// JSON object, valid until the next call, whose length
// gascomp_web_result_size() gives.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "calc/case_run.h"
#include "case_fields.h"
#include "case_loop.h"
#include "commands/case_quantities.h"
#include "commands/check_findings.h"
#include "commands/findings.h"
#include "commands/request.h"
#include "commands/sweep.h"
#include "commands/sweep_grid.h"
#include "formats/number_text.h"
#include "formats/quantity.h"
#include "formats/svg_chart.h"
#include "formats/table.h"
#include "gascomp/gascomp.hpp"
#include "json_member.h"
#include "platform/bit_cast.h"
#include "real_gas.h"
#include "rejected_input.h"
#include "stage_loop.h"
#include "sweep_range.h"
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

// A JSON object's start: {"ok":true or {"ok":false.
std::string object_start(bool ok) {
  return ok ? "{\"ok\":true" : "{\"ok\":false";
}

// The program's message and diagnostic line for a rejected case, and the
// place of the value the diagnostic names (-1: none).
void append_rejection(std::string& out, const CaseText& read) {
  out += ',';
  append_json_member(out, "message", read.message);
  out += ',';
  append_json_member(out, "diagnostic", read.diagnostic);
  const std::optional<std::size_t> input = rejected_input(read.diagnostic);
  out += ",\"input\":" + (input ? std::to_string(*input) : std::string("-1"));
}

// The page refuses larger sweeps: their table would not fit a page's memory.
constexpr std::uint64_t kMaxSweepPoints = 100'000;

CalculationType type_of(Calculation calculation) {
  return calculation == Calculation::adiabatic ? CalculationType::adiabatic
                                               : CalculationType::polytropic;
}

// The public inputs are the values of a case file in their order.
CaseValues values_of(const CaseInputs& inputs) {
  return bit_cast<CaseValues>(inputs);
}

// "findings":[{"input":1,"text":"..."},...]: what `gascomp check` lists
// for the case file `text` read, in its order and words, with its default
// limits; the input is the place of the value each finding is about, which
// the page shows it beside (-1: the case as a whole).
void append_findings(std::string& out, std::string_view text, const CaseText& read) {
  const CalculationType type = type_of(read.calculation);
  const CaseData record = case_record(type, values_of(read.inputs));
  out += ",\"findings\":[";
  bool first = true;
  for (const commands::ListedFinding& finding :
       commands::check_findings(text, record, type, commands::kDefaultMaxDischargeTemperature)) {
    if (!first) out += ',';
    first = false;
    out +=
        "{\"input\":" + (finding.input ? std::to_string(*finding.input) : std::string("-1")) + ',';
    append_json_member(out, "text", finding.text);
    out += '}';
  }
  out += ']';
}

// The range's fields a sweep refusal concerns: "from", "to", "step".
using RangeFields = std::vector<std::string_view>;

std::string sweep_error(std::string_view text, const RangeFields& fields = {}) {
  std::string out = object_start(false) + ',';
  append_json_member(out, "error", text);
  out += ",\"fields\":[";
  for (std::size_t n = 0; n < fields.size(); ++n) {
    if (n > 0) out += ',';
    formats::append_json_string(out, fields[n]);
  }
  return out + "]}";
}

// The field of the range a reason of parse_vary is about.
RangeFields vary_error_fields(std::string_view reason) {
  if (reason.starts_with("START ")) return {"from"};
  if (reason.starts_with("STOP ")) return {"to"};
  if (reason.starts_with("STEP ") || reason.starts_with("the step") ||
      reason.starts_with("too many")) {
    return {"step"};
  }
  return {};
}

// Why the page refuses a range the input checks object to: how many of
// its points and what they say at the first.
std::string range_refusal(const RangeFindings& found, const commands::Vary& vary,
                          CalculationType type) {
  const formats::Quantity& input = commands::case_inputs()[vary.input];
  std::string text = "the input checks object to " + std::to_string(found.suspect_points) +
                     " of its " + std::to_string(vary.count) + " points, first at " +
                     std::string(input.symbol) + " = ";
  formats::append_float(text, found.first_point[vary.input]);
  text += ": ";
  const std::vector<std::string> said =
      commands::finding_texts(found.first_findings, found.first_point, type);
  for (std::size_t n = 0; n < said.size(); ++n) {
    if (n > 0) text += "; ";
    text += said[n];
  }
  return text;
}

// The columns named in `names` (comma-separated), or what is wrong.
std::string plotted_quantities(std::string_view names, std::vector<std::size_t>& plotted) {
  const std::span<const formats::Quantity> columns = commands::case_columns();
  std::vector<std::string_view> units;
  while (!names.empty()) {
    const std::size_t comma = names.find(',');
    const std::string_view name = names.substr(0, comma);
    names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
    const std::optional<std::size_t> column = formats::find_quantity(columns, name);
    if (!column) return "\"" + std::string(name) + "\" is not a quantity";
    for (const std::size_t earlier : plotted) {
      if (earlier == *column) return std::string(name) + " is named twice";
    }
    plotted.push_back(*column);
    bool known = false;
    for (const std::string_view unit : units)
      known = known || unit == columns[*column].unit;
    if (!known) units.push_back(columns[*column].unit);
  }
  if (plotted.empty()) return "choose at least one quantity to draw";
  if (units.size() > 2) return "a chart has two axes, for at most two units";
  if (plotted.size() > formats::kMaxChartSeries) {
    return "a chart draws at most " + std::to_string(formats::kMaxChartSeries) + " lines";
  }
  return {};
}

// With `check_inputs`, a range with points the input checks object to (for
// the input varied) is refused rather than run.
std::string sweep(std::string_view case_text, std::string_view file, std::string_view vary_text,
                  std::string_view plotted_names, bool check_inputs) {
  const CaseText read = read_case_text(case_text);
  if (!read.ok) {
    std::string out = object_start(false);
    append_rejection(out, read);
    return out + '}';
  }
  const auto parsed = commands::parse_vary(vary_text, commands::case_inputs());
  if (const auto* error = std::get_if<std::string>(&parsed)) {
    // Without the command line's "--vary NAME=...: " in front.
    const std::string prefix = "--vary " + std::string(vary_text) + ": ";
    const std::string reason = error->starts_with(prefix) ? error->substr(prefix.size()) : *error;
    return sweep_error(reason, vary_error_fields(reason));
  }
  const std::vector<commands::Vary> varies{std::get<commands::Vary>(parsed)};
  if (varies.front().count > kMaxSweepPoints) {
    return sweep_error("the sweep has " + std::to_string(varies.front().count) +
                           " points; the page runs at most " + std::to_string(kMaxSweepPoints),
                       {"step"});
  }
  const CaseValues values = values_of(read.inputs);
  if (check_inputs) {
    const RangeFindings found = check_range(values, varies.front());
    if (found.suspect_points > 0) {
      RangeFields fields;
      if (found.first_end) fields.push_back("from");
      if (found.last_end) fields.push_back("to");
      if (fields.empty()) fields = {"from", "to"};
      return sweep_error(range_refusal(found, varies.front(), type_of(read.calculation)), fields);
    }
  }
  std::vector<std::size_t> plotted;
  if (const std::string error = plotted_quantities(plotted_names, plotted); !error.empty()) {
    return sweep_error(error);
  }

  commands::SweepCase start;
  start.file = file;
  start.type = type_of(read.calculation);
  start.inputs = values;
  if (const auto not_given = commands::plotted_not_given(start, plotted)) {
    return sweep_error(*not_given);
  }
  formats::Chart chart = commands::empty_chart(start, varies, plotted);
  std::string table;
  {
    ReportOutput output = ReportOutput::memory(&table);
    commands::TextSink sink(output);
    formats::append_table_header(sink.buffer, formats::TableFormat::csv,
                                 commands::case_table_columns());
    commands::sweep_table(start, varies, formats::TableFormat::csv, sink, plotted, &chart, nullptr);
    sink.flush();
  }
  std::string out = object_start(true);
  out += ",\"points\":" + std::to_string(varies.front().count) + ',';
  append_json_member(out, "csv", table);
  out += ',';
  append_json_member(out, "svg", formats::render_svg(chart));
  return out + '}';
}

// The range a sweep of the input named `name` starts with for this case.
std::string sweep_range(std::string_view case_text, std::string_view name) {
  const CaseText read = read_case_text(case_text);
  if (!read.ok) {
    std::string out = object_start(false);
    append_rejection(out, read);
    return out + '}';
  }
  const std::optional<std::size_t> input = formats::find_quantity(commands::case_inputs(), name);
  if (!input) return sweep_error("\"" + std::string(name) + "\" is not an input a sweep can vary");
  const CaseValues values = values_of(read.inputs);
  const RangeText range = default_range(values, *input);
  std::string out = object_start(true) + ',';
  append_json_member(out, "value", value_text(values[*input]));
  out += ',';
  append_json_member(out, "from", range.from);
  out += ',';
  append_json_member(out, "to", range.to);
  out += ',';
  append_json_member(out, "step", range.step);
  return out + '}';
}

// [{"name":...,"description":...,"unit_suffix":...},...]
void append_catalogue(std::string& out, std::span<const formats::Quantity> quantities) {
  out += '[';
  bool first = true;
  for (const formats::Quantity& quantity : quantities) {
    if (!first) out += ',';
    first = false;
    out += '{';
    append_json_member(out, "name", quantity.symbol);
    out += ',';
    append_json_member(out, "description", quantity.description);
    out += ',';
    append_json_member(out, "unit_suffix", formats::unit_suffix(quantity.unit));
    out += '}';
  }
  out += ']';
}

std::string catalogue() {
  std::string out = "{";
  append_json_member(out, "version", version());
  out += ",\"max_points\":" + std::to_string(kMaxSweepPoints) + ",\"inputs\":";
  append_catalogue(out, commands::case_inputs());
  out += ",\"quantities\":";
  append_catalogue(out, commands::case_columns());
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
  const CaseValues values = values_of(read.inputs);
  out += ",\"inputs\":[";
  for (std::size_t n = 0; n < values.size(); ++n) {
    if (n > 0) out += ',';
    formats::append_json_string(out, value_text(values[n]));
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
  append_findings(out, text, read);
  return out + '}';
}

}  // namespace
}  // namespace gascomp::web

extern "C" {

// A real-gas case file (TOML) run as the command line runs it (see
// run_real_gas): FORMAT report, csv or json; UNITS SI or US.
EMSCRIPTEN_KEEPALIVE const char* gascomp_web_run(const char* text, std::size_t size,
                                                 const char* name, std::size_t name_size,
                                                 const char* format, std::size_t format_size,
                                                 const char* units, std::size_t units_size) {
  using gascomp::web::bytes;
  return gascomp::web::result(gascomp::web::run_real_gas(bytes(text, size), bytes(name, name_size),
                                                         bytes(format, format_size),
                                                         bytes(units, units_size)));
}

// A real-gas case file swept as the command line sweeps it (see
// run_real_gas_sweep): VARIES one KEY=START:STOP:STEP[ UNIT] a line;
// FORMAT csv or json; UNITS SI or US.
EMSCRIPTEN_KEEPALIVE const char* gascomp_web_run_sweep(const char* text, std::size_t size,
                                                       const char* name, std::size_t name_size,
                                                       const char* varies, std::size_t varies_size,
                                                       const char* format, std::size_t format_size,
                                                       const char* units, std::size_t units_size) {
  using gascomp::web::bytes;
  return gascomp::web::result(gascomp::web::run_real_gas_sweep(
      bytes(text, size), bytes(name, name_size), bytes(varies, varies_size),
      bytes(format, format_size), bytes(units, units_size)));
}

// `gascomp audit NAME --gas GAS` of a DCOMP.DAT's text (GAS empty: no --gas).
EMSCRIPTEN_KEEPALIVE const char* gascomp_web_audit(const char* text, std::size_t size,
                                                   const char* name, std::size_t name_size,
                                                   const char* gas, std::size_t gas_size) {
  using gascomp::web::bytes;
  return gascomp::web::result(
      gascomp::web::run_audit(bytes(text, size), bytes(name, name_size), bytes(gas, gas_size)));
}

// `gascomp gas --composition C --states FILE --format F`, FILE holding
// STATES (a CSV of T and p): F text, csv or json.
EMSCRIPTEN_KEEPALIVE const char* gascomp_web_gas(const char* composition, std::size_t size,
                                                 const char* states, std::size_t states_size,
                                                 const char* format, std::size_t format_size) {
  using gascomp::web::bytes;
  return gascomp::web::result(gascomp::web::run_gas(
      bytes(composition, size), bytes(states, states_size), bytes(format, format_size)));
}

// A composition as `gascomp gas` reads it (see read_composition).
EMSCRIPTEN_KEEPALIVE const char* gascomp_web_composition(const char* text, std::size_t size) {
  return gascomp::web::result(gascomp::web::read_composition(gascomp::web::bytes(text, size)));
}

// A real-gas case file's values by path and its errors (see case_fields).
EMSCRIPTEN_KEEPALIVE const char* gascomp_web_case_fields(const char* text, std::size_t size,
                                                         const char* name, std::size_t name_size) {
  using gascomp::web::bytes;
  return gascomp::web::result(gascomp::web::case_fields(bytes(text, size), bytes(name, name_size)));
}

// The real-gas speed test's loop (see stage_loop.h).
EMSCRIPTEN_KEEPALIVE double gascomp_web_stage_loop(double count) {
  return gascomp::web::run_stage_loop(static_cast<long>(count));
}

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
// SVG chart of the quantities named (comma-separated), or why not and
// which fields of the range the reason is about. With `check_inputs` not
// 0, a range whose points the input checks object to is refused.
EMSCRIPTEN_KEEPALIVE const char* gascomp_web_sweep(const char* text, std::size_t size,
                                                   const char* file, std::size_t file_size,
                                                   const char* vary, std::size_t vary_size,
                                                   const char* plotted, std::size_t plotted_size,
                                                   int check_inputs) {
  return gascomp::web::result(
      gascomp::web::sweep(gascomp::web::bytes(text, size), gascomp::web::bytes(file, file_size),
                          gascomp::web::bytes(vary, vary_size),
                          gascomp::web::bytes(plotted, plotted_size), check_inputs != 0));
}

// The range FROM:TO:STEP a sweep of the input `name` starts with, about
// the case's value of it (also given), or why there is none.
EMSCRIPTEN_KEEPALIVE const char* gascomp_web_sweep_range(const char* text, std::size_t size,
                                                         const char* name, std::size_t name_size) {
  return gascomp::web::result(gascomp::web::sweep_range(gascomp::web::bytes(text, size),
                                                        gascomp::web::bytes(name, name_size)));
}

// The speed test's loop (see case_loop.h); the count is a double so that
// JavaScript passes large ones exactly.
EMSCRIPTEN_KEEPALIVE double gascomp_web_loop(const char* text, std::size_t size, double count) {
  return static_cast<double>(
      gascomp::web::run_case_loop(gascomp::web::bytes(text, size), static_cast<long>(count)));
}

}  // extern "C"
