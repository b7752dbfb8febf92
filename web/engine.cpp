// The page's engine: small functions exported to JavaScript over the public
// library (the program's reader, models and reports) and the commands'
// input checks, sweep table and chart. Each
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

#include "calc/case_run.h"
#include "case_loop.h"
#include "commands/case_quantities.h"
#include "commands/findings.h"
#include "commands/sweep.h"
#include "commands/sweep_grid.h"
#include "formats/quantity.h"
#include "formats/svg_chart.h"
#include "formats/table.h"
#include "gascomp/gascomp.hpp"
#include "platform/bit_cast.h"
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
  formats::append_json_string(out, name);
  out += ':';
  formats::append_json_string(out, text);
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

// The public inputs are the values of a case file in their order.
CaseValues values_of(const CaseInputs& inputs) {
  return bit_cast<CaseValues>(inputs);
}

// "findings":[{"input":1,"text":"..."},...], in the order of `gascomp check`;
// the input is the place of the value each finding is about, which the
// page shows it beside (-1: the form as a whole).
void append_findings(std::string& out, const CaseText& read) {
  const CaseValues values = values_of(read.inputs);
  const commands::Findings found = commands::find_suspect_inputs(values);
  out += ",\"findings\":[";
  bool first = true;
  for (unsigned bit = 0; bit < 32; ++bit) {
    const auto one = static_cast<commands::Finding>(commands::Findings{1} << bit);
    if ((found & one) == 0) continue;
    const std::optional<std::size_t> input = commands::finding_input(one);
    for (const std::string& text :
         commands::finding_texts(one, values, type_of(read.calculation))) {
      if (!first) out += ',';
      first = false;
      out += "{\"input\":" + (input ? std::to_string(*input) : std::string("-1")) + ',';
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

std::string sweep(std::string_view case_text, std::string_view file, std::string_view vary_text,
                  std::string_view plotted_names) {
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
    return sweep_error(error->starts_with(prefix) ? error->substr(prefix.size()) : *error);
  }
  const std::vector<commands::Vary> varies{std::get<commands::Vary>(parsed)};
  if (varies.front().count > kMaxSweepPoints) {
    return sweep_error("the sweep has " + std::to_string(varies.front().count) +
                       " points; the page runs at most " + std::to_string(kMaxSweepPoints));
  }
  std::vector<std::size_t> plotted;
  if (const std::string error = plotted_quantities(plotted_names, plotted); !error.empty()) {
    return sweep_error(error);
  }

  commands::SweepCase start;
  start.file = file;
  start.type = type_of(read.calculation);
  start.inputs = values_of(read.inputs);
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
