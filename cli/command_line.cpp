/*
 * Turns the argument vector into a Request, or into the text and exit status that end the run
 * without one. CLI11 first gathers plain strings and flags into a Raw, whose fields the options
 * are bound to by reference; after the parse they are checked against each other and converted.
 * Sweep and check have fields of their own in Raw, so an option or file placed before the
 * subcommand can be told apart. finish_sweep() checks what spans several options: the grid, the
 * chart's quantities and its number of lines. An error comes back through bad_argument() as one
 * line.
 */
#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>

#include "calc/case_run.h"
#include "commands/case_quantities.h"
#include "formats/svg_chart.h"

namespace gascomp::cli {
namespace {

using commands::OutputFormat;
using commands::Request;

std::string quantity_list() {
  std::string text = "Quantities (table columns, --y names):\n";
  for (const formats::Quantity& quantity : commands::case_columns()) {
    std::string line = "  " + std::string(quantity.symbol);
    line.append(std::max<std::size_t>(2, 6 - quantity.symbol.size()), ' ');
    line += quantity.description;
    if (!quantity.unit.empty()) line += ", " + std::string(quantity.unit);
    text += line + "\n";
  }
  return text;
}

// One line: CLI11's text after "gascomp: ", without its own prefix.
std::string error_line(std::string what) {
  std::replace(what.begin(), what.end(), '\n', ' ');
  // The prefix is nine characters long; a text that already starts with it would otherwise show it
  // twice.
  if (what.starts_with("gascomp: ")) what.erase(0, 9);
  return "gascomp: " + what + " (see gascomp --help)\n";
}

// The request stays empty, which is how the caller knows to print the error and return the status
// instead of running a command.
ParsedArguments bad_argument(std::string what) {
  ParsedArguments parsed;
  parsed.exit_status = ExitStatus::bad_argument;
  parsed.error = error_line(std::move(what));
  return parsed;
}

// Any name other than csv and json falls to report; the check set in add_format() has CLI11 refuse
// unknown names before this runs.
OutputFormat format_named(const std::string& name) {
  if (name == "csv") return OutputFormat::csv;
  if (name == "json") return OutputFormat::json;
  return OutputFormat::report;
}

// Raw values as CLI11 gathers them.
struct Raw {
  // This starting value is also the default in the help text, as add_format() hands the string's
  // current value to default_str().
  std::string format = "report";
  std::vector<std::string> files;
  std::string output;
  std::string sweep_format = "csv";
  std::string sweep_file;
  std::string sweep_output;
  std::vector<std::string> varies;
  bool allow_large = false;
  std::string plot;
  std::vector<std::string> plotted;
  std::vector<std::string> check_files;
};

void add_format(CLI::App& app, std::string& format, const char* what,
                std::vector<std::string> allowed) {
  app.add_option("--format", format, what)
      ->type_name("FORMAT")
      ->check(CLI::IsMember(std::move(allowed)))
      ->default_str(format);
}

// Fills the request for a sweep and returns the text of the first error, or nothing when all is
// well. The order matters: grid_points() needs every --vary parsed, and the line count at the end
// needs both the varied inputs and the plotted columns.
std::optional<std::string> finish_sweep(const Raw& raw, Request& request) {
  const std::span<const formats::Quantity> inputs = commands::case_inputs();
  request.command = commands::Command::sweep;
  request.format = format_named(raw.sweep_format);
  request.case_files = {raw.sweep_file.empty() ? kCaseFileName : raw.sweep_file};
  request.output = raw.sweep_output;
  request.allow_large = raw.allow_large;
  for (const std::string& text : raw.varies) {
    auto vary = commands::parse_vary(text, inputs);
    if (auto* error = std::get_if<std::string>(&vary)) return *error;
    request.varies.push_back(std::get<commands::Vary>(vary));
  }
  auto points = commands::grid_points(request.varies, inputs, request.allow_large);
  if (auto* error = std::get_if<std::string>(&points)) return *error;
  request.grid_points = std::get<std::uint64_t>(points);

  request.plot = raw.plot;
  if (request.plot.empty()) return std::nullopt;
  const std::span<const formats::Quantity> columns = commands::case_columns();
  const std::vector<std::string> names =
      raw.plotted.empty() ? std::vector<std::string>{"GHP", "BHP"} : raw.plotted;
  std::vector<std::string_view> units;
  for (const std::string& name : names) {
    const std::optional<std::size_t> column = formats::find_quantity(columns, name);
    if (!column) {
      return "--y: \"" + name + "\" is not a quantity (" + std::string(columns.front().symbol) +
             " to " + std::string(columns.back().symbol) + ": see the list below --help)";
    }
    // Compared by column and not by spelling, so two names that find_quantity() maps to one column
    // count as a repeat.
    if (std::find(request.plotted.begin(), request.plotted.end(), *column) !=
        request.plotted.end()) {
      return "--y: " + name + " is named twice";
    }
    request.plotted.push_back(*column);
    // Each unit counts once: three quantities in two units still fit the chart's two axes.
    if (std::find(units.begin(), units.end(), columns[*column].unit) == units.end()) {
      units.push_back(columns[*column].unit);
    }
  }
  if (units.size() > 2) return std::string("--y: a chart has two axes, for at most two units");
  // The first varied input is the x axis, so the product takes in only the later ones: two
  // quantities, with a second input of 5 values and a third of 3, make 2 * 5 * 3 = 30 lines.
  std::uint64_t lines = request.plotted.size();
  for (std::size_t n = 1; n < request.varies.size(); ++n)
    lines *= request.varies[n].count;
  if (lines > formats::kMaxChartSeries) {
    return "--plot: " + std::to_string(lines) +
           " lines (each --y for each value of the inputs "
           "varied after the first); a chart draws at most " +
           std::to_string(formats::kMaxChartSeries);
  }
  return std::nullopt;
}

}  // namespace

ParsedArguments parse_arguments(int argc, const char* const* argv) {
  Raw raw;
  // The options below keep references into raw and parse() writes through them, so raw must
  // outlive the parse.
  CLI::App app(
      "Gas compressor calculations. With no arguments, gascomp reads DCOMP.DAT in the "
      "current directory and writes its report to RCOMP.RES and standard output; with case "
      "files named, it runs each and writes the reports or a table to standard output.",
      "gascomp");
  app.set_version_flag("--version", "gascomp " GASCOMP_VERSION, "Print the version and exit");
  app.set_help_flag("-h,--help", "Print this help and exit");
  app.footer(quantity_list() +
             "Exit status: 0 done, 1 a case was rejected (or check found something), 2 a bad "
             "argument, 255 an output could not be written.");
  add_format(app, raw.format, "report (each case's console report), csv or json (JSON Lines)",
             {"report", "csv", "json"});
  app.add_option("-o,--output", raw.output,
                 "Write to FILE (replaced whole) instead of standard "
                 "output")
      ->type_name("FILE");
  app.add_option("CASEFILE", raw.files, "Case files, each in the format of DCOMP.DAT")
      ->type_name("CASEFILE...");

  CLI::App* sweep = app.add_subcommand(
      "sweep", "Run one case (default DCOMP.DAT) over a grid of inputs and write a table");
  sweep->set_help_flag("-h,--help", "Print this help and exit");
  sweep->footer(quantity_list());
  sweep->add_option("CASEFILE", raw.sweep_file, "The case file (default DCOMP.DAT)");
  // Each --vary takes exactly one value; without allow_extra_args(false) CLI11 would let this list
  // option swallow a case file named after it.
  sweep
      ->add_option("--vary", raw.varies,
                   "Vary input NAME (" + formats::symbol_list(commands::case_inputs()) +
                       ") from START to STOP by STEP; several make the grid of every "
                       "combination, the first varying fastest")
      ->type_name("NAME=START:STOP:STEP")
      ->required()
      ->allow_extra_args(false);
  add_format(*sweep, raw.sweep_format, "csv or json (JSON Lines)", {"csv", "json"});
  sweep->add_option("-o,--output", raw.sweep_output, "Write the table to FILE (replaced whole)")
      ->type_name("FILE");
  CLI::Option* plot =
      sweep->add_option("--plot", raw.plot, "Draw a line chart against the first varied input")
          ->type_name("FILE.svg");
  // A comma splits one value into several names, so GHP,BHP gives two entries, and needs(plot)
  // makes CLI11 refuse --y without --plot.
  sweep->add_option("--y", raw.plotted, "The quantities the chart draws (default GHP,BHP)")
      ->type_name("NAME,...")
      ->delimiter(',')
      ->needs(plot);
  sweep->add_flag("--allow-large", raw.allow_large, "Run a grid of more than 5000000 points");

  CLI::App* check = app.add_subcommand(
      "check", "List the inputs of each case (default DCOMP.DAT) that look wrong");
  check->set_help_flag("-h,--help", "Print this help and exit");
  check->add_option("CASEFILE", raw.check_files, "Case files (default DCOMP.DAT)")
      ->type_name("CASEFILE...");
  app.require_subcommand(0, 1);

  // CLI11 signals help and version with exceptions derived from ParseError, so their handlers must
  // come before the general one.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    ParsedArguments parsed;
    // Once a subcommand has been entered, help() returns that subcommand's text, so sweep --help
    // describes the sweep.
    parsed.out = app.help();
    return parsed;
  } catch (const CLI::CallForVersion& version) {
    ParsedArguments parsed;
    parsed.out = std::string(version.what()) + "\n";
    return parsed;
  } catch (const CLI::ParseError& error) {
    return bad_argument(error.what());
  }

  Request request;
  // Case files and options given before the subcommand land in the batch's fields, which sweep and
  // check do not read; refusing them here keeps them from being ignored silently.
  if (sweep->parsed() || check->parsed()) {
    if (!raw.files.empty()) {
      return bad_argument("\"" + raw.files.front() + "\": case files go after the command (" +
                          "gascomp -- " + raw.files.front() + " ... runs files named like one)");
    }
    // Counted rather than compared with raw.format, which holds report whether or not the option
    // was given.
    if (app.count("--format") > 0 || app.count("--output") > 0) {
      return bad_argument(sweep->parsed()
                              ? "--format and --output go after the command (gascomp sweep ...)"
                              : "check writes its findings to standard output and takes no "
                                "--format or --output");
    }
  }
  if (sweep->parsed()) {
    if (const auto error = finish_sweep(raw, request)) return bad_argument(*error);
  } else if (check->parsed()) {
    request.command = commands::Command::check;
    request.case_files = raw.check_files;
    if (request.case_files.empty()) request.case_files = {kCaseFileName};
  } else {
    request.command = commands::Command::batch;
    request.format = format_named(raw.format);
    request.case_files = raw.files;
    request.output = raw.output;
    // Reached when options come without a file, as in gascomp --format csv.
    if (request.case_files.empty()) {
      return bad_argument("no case file named (gascomp alone runs DCOMP.DAT into RCOMP.RES)");
    }
  }
  ParsedArguments parsed;
  parsed.request = std::move(request);
  return parsed;
}

}  // namespace gascomp::cli
