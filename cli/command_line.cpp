/*
 * Turns an argument vector into one ParsedArguments that holds a command's request, text for
 * standard output, or an error line with its status. CLI11 writes the options into the fields of
 * one Raw; the finish functions then check the combinations the option parser was not told about
 * and turn names into enums and column indices. They return an error text, or nullopt on success.
 * The requests for gas, run and audit are filled in place and moved out, while batch, check and
 * DCOMP.DAT sweeps share one Request built at the end.
 */
#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>

#include "calc/case_run.h"
#include "cli/help_text.h"
#include "commands/case_quantities.h"
#include "commands/gas_quantities.h"
#include "commands/run_quantities.h"
#include "formats/number_text.h"
#include "formats/svg_chart.h"

namespace gascomp::cli {
namespace {

using commands::OutputFormat;
using commands::Request;

// The quantities, as the descriptor table gives them: "  Ea    adiabatic
// efficiency, fraction; as read (adiabatic only)".
std::string quantity_list() {
  std::string text =
      "Quantities (table columns after file, type, status, message and diagnostic; --y "
      "names). A quantity the case's calculation does not give is empty (JSON: null):\n";
  // The index n also goes to column_remark() and only_given_by(), so the remarks and the "only"
  // notes are right only while those two count the columns in the order of case_columns().
  const std::span<const formats::Quantity> columns = commands::case_columns();
  for (std::size_t n = 0; n < columns.size(); ++n) {
    const formats::Quantity& quantity = columns[n];
    std::string line = "  " + std::string(quantity.symbol);
    line.append(std::max<std::size_t>(2, 6 - quantity.symbol.size()), ' ');
    line += quantity.description;
    if (!quantity.unit.empty()) line += ", " + std::string(quantity.unit);
    if (const std::string_view remark = commands::column_remark(n); !remark.empty()) {
      line += "; " + std::string(remark);
    }
    if (const auto only = commands::only_given_by(n)) {
      line += " (" + std::string(commands::type_name(*only)) + " only)";
    }
    text += line + "\n";
  }
  return text;
}

// JSON has no literal for infinity or NaN, so such values are strings. The top-level, sweep, gas
// and run helps all print this text, so it has to hold for the tables of each.
constexpr const char kJsonValues[] =
    "JSON: a value that is not finite is the string \"inf\", \"-inf\", \"nan\" or \"-nan\".\n";

// "/?", the help's name on Windows, is --help wherever an option may stand.
std::vector<const char*> with_help_alias(int argc, const char* const* argv) {
  // Only the pointers are copied: the result is valid as long as argv's strings are, and the
  // literal put in place of "/?" lasts for the whole program.
  std::vector<const char*> args(argv, argv + argc);
  for (std::size_t n = 1; n < args.size(); ++n) {
    // After "--" CLI11 takes the remaining words as positional arguments, so a "/?" there is a
    // file name and is left alone.
    if (std::string_view(args[n]) == "--") break;
    if (std::string_view(args[n]) == "/?") args[n] = "--help";
  }
  return args;
}

// One line: CLI11's text after "gascomp: ", without its own prefix.
std::string error_line(std::string what) {
  // A CLI11 message can span several lines; each line feed becomes a blank, so the error stays one
  // line with the hint at its end.
  std::replace(what.begin(), what.end(), '\n', ' ');
  // Nine characters are the length of "gascomp: ". Removing them first keeps the name from
  // standing twice when the message already begins with it.
  if (what.starts_with("gascomp: ")) what.erase(0, 9);
  return "gascomp: " + what + " (see gascomp --help)\n";
}

// Sets no request, which is what makes run_command_line() write the error text and return this
// status instead of starting a command.
ParsedArguments bad_argument(std::string what) {
  ParsedArguments parsed;
  parsed.exit_status = ExitStatus::bad_argument;
  parsed.error = error_line(std::move(what));
  return parsed;
}

// A name other than "csv" and "json" gives the report. The IsMember check on --format has already
// refused unknown names, so only "report" gets that far.
OutputFormat format_named(const std::string& name) {
  if (name == "csv") return OutputFormat::csv;
  if (name == "json") return OutputFormat::json;
  return OutputFormat::report;
}

// Raw values as CLI11 gathers them.
struct Raw {
  // The top-level options and each subcommand's options of the same name fill separate fields,
  // because their defaults differ: "report" for files and run, "csv" for a sweep, "text" for gas.
  // The initial values here are also what the help shows as the defaults of the format options.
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
  std::string sweep_units = "SI";
  std::vector<std::string> check_files;
  std::string max_discharge_temperature;
  std::string gas_format = "text";
  commands::GasRequest gas;
  std::string run_format = "report";
  std::string run_units = "SI";
  commands::RunRequest run;
  commands::AuditRequest audit;
};

// The option keeps a reference to `format`, which must outlive the parse. The value it holds at
// this moment becomes the default shown in the help, so it has to be set before this call. The
// names are matched exactly: "CSV" is refused.
void add_format(CLI::App& app, std::string& format, const char* what,
                std::vector<std::string> allowed) {
  app.add_option("--format", format, what)
      ->type_name("FORMAT")
      ->check(CLI::IsMember(std::move(allowed)))
      ->default_str(format);
}

// A real-gas case file: its name ends in .toml, in either letter case.
bool is_case_toml(std::string_view path) {
  constexpr std::string_view kSuffix = ".toml";
  // With <= a name that is nothing but ".toml" does not count, since it has no stem; "a.TOML", six
  // characters, passes. The test also keeps the subtraction on the next line from going below
  // zero.
  if (path.size() <= kSuffix.size()) return false;
  const std::string_view end = path.substr(path.size() - kSuffix.size());
  // The cast to unsigned char matters: std::tolower is undefined for the negative values a plain
  // char can have for bytes of a non-ASCII name.
  for (std::size_t i = 0; i < kSuffix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(end[i])) != kSuffix[i]) return false;
  return true;
}

bool is_us_units(const std::string& units) {
  return units == "US" || units == "us";
}

// Fills the request of a sweep over a .toml case. The --vary texts are passed on unparsed, unlike
// in finish_sweep(): their names are key paths and their values may be in the file's own unit, so
// they cannot be matched against a fixed table of inputs here.
std::optional<std::string> finish_train_sweep(const CLI::App& sweep, const Raw& raw,
                                              commands::TrainSweepRequest& request) {
  request.case_file = raw.sweep_file;
  request.varies = raw.varies;
  request.format =
      raw.sweep_format == "json" ? commands::RunFormat::json : commands::RunFormat::csv;
  request.output = raw.sweep_output;
  request.plot = raw.plot;
  request.units = is_us_units(raw.sweep_units) ? commands::RunUnits::us : commands::RunUnits::si;
  request.allow_large = raw.allow_large;
  // The count tells whether --y stood on the command line. It is refused rather than ignored,
  // because the chart of a case file has a fixed set of curves.
  if (sweep.count("--y") > 0) {
    return std::string(
        "--y: a case file's chart draws the shaft power and the discharge temperatures; --y "
        "names quantities of DCOMP.DAT sweeps");
  }
  if (!request.plot.empty() && !formats::is_svg_file_name(request.plot)) {
    return "--plot " + request.plot + ": the chart is an SVG image; name a file ending in .svg";
  }
  return std::nullopt;
}

// Fills the request of a DCOMP.DAT sweep and returns the first problem found. The grid is parsed
// and counted before the chart is looked at, because the limit on the chart's lines needs the
// count of each varied input.
std::optional<std::string> finish_sweep(const Raw& raw, Request& request) {
  const std::span<const formats::Quantity> inputs = commands::case_inputs();
  request.command = commands::Command::sweep;
  request.format = format_named(raw.sweep_format);
  request.case_files = {raw.sweep_file.empty() ? kCaseFileName : raw.sweep_file};
  request.output = raw.sweep_output;
  request.allow_large = raw.allow_large;
  // The order of the --vary options is kept and has a meaning: the first input varies fastest and
  // is the chart's horizontal axis.
  for (const std::string& text : raw.varies) {
    auto vary = commands::parse_vary(text, inputs);
    if (auto* error = std::get_if<std::string>(&vary)) return *error;
    request.varies.push_back(std::get<commands::Vary>(vary));
  }
  // Gives either the number of grid points or an error text. allow_large has to be in the request
  // before this call, since it is passed along here.
  auto points = commands::grid_points(request.varies, inputs, request.allow_large);
  if (auto* error = std::get_if<std::string>(&points)) return *error;
  request.grid_points = std::get<std::uint64_t>(points);

  request.plot = raw.plot;
  // The rest concerns the chart alone, so a sweep without one ends here with `plotted` left empty.
  if (request.plot.empty()) return std::nullopt;
  if (!formats::is_svg_file_name(request.plot)) {
    return "--plot " + request.plot + ": the chart is an SVG image; name a file ending in .svg";
  }
  const std::span<const formats::Quantity> columns = commands::case_columns();
  // The default pair goes through the same lookup as names given with --y, so both symbols must
  // exist in case_columns(); renaming one there would make a plain --plot fail with an error about
  // --y.
  const std::vector<std::string> names =
      raw.plotted.empty() ? std::vector<std::string>{"GHP", "BHP"} : raw.plotted;
  std::vector<std::string_view> units;
  for (const std::string& name : names) {
    const std::optional<std::size_t> column = formats::find_quantity(columns, name);
    if (!column) {
      const std::string likely = formats::did_you_mean(columns, name);
      return "--y: \"" + name + "\" is not a quantity; " +
             (likely.empty() ? "the quantities are " + formats::symbol_list(columns) : likely);
    }
    // Duplicates are found by column index and not by spelling, so two names that lead to the same
    // column count as one quantity named twice.
    if (std::find(request.plotted.begin(), request.plotted.end(), *column) !=
        request.plotted.end()) {
      return "--y: " + name + " is named twice";
    }
    request.plotted.push_back(*column);
    // Collects each distinct unit once. Three quantities of which two share a unit need two axes
    // and pass; three different units are refused below.
    if (std::find(units.begin(), units.end(), columns[*column].unit) == units.end()) {
      units.push_back(columns[*column].unit);
    }
  }
  if (units.size() > 2) return std::string("--y: a chart has two axes, for at most two units");
  // A line is one plotted quantity at one combination of the inputs after the first, whose values
  // are the points along the line. Two quantities over inputs with 10, 3 and 4 values give 2 * 3 *
  // 4 = 24 lines of 10 points each, which is why the loop starts at 1.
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

// One quantity of a help's list: "  KEY   description, unit", the
// descriptions from column `width` + 2 (further after a longer key).
std::string quantity_line(const formats::Quantity& quantity, std::size_t width) {
  std::string line = "  " + std::string(quantity.symbol);
  line.append(std::max<std::size_t>(2, width - quantity.symbol.size()), ' ');
  line += quantity.description;
  if (!quantity.unit.empty()) line += ", " + std::string(quantity.unit);
  return line;
}

// The gas quantities, with their units, for the help of gascomp gas.
std::string gas_quantity_list() {
  std::string text = "Quantities (text lines; CSV columns and JSON keys, then warnings, error):\n";
  for (const commands::GasQuantity& entry : commands::gas_quantities())
    text += quantity_line(entry.quantity, 22) + "\n";
  return text;
}

// The options write straight into raw.gas. None is marked required, because which of them are
// needed depends on the others; finish_gas() decides that after the parse.
void add_gas(CLI::App& app, Raw& raw) {
  CLI::App* gas = app.add_subcommand(
      "gas", "The properties of a gas mixture at temperatures and pressures (GERG-2008)");
  gas->set_help_flag("-h,--help", "Print this help and exit");
  gas->footer(
      gas_quantity_list() +
      "Numbers are the shortest decimals that read back to the same double (up to 17 digits). "
      "A state outside 90-450 K or above 35 MPa has a warning; outside 60-700 K or above 70 MPa, "
      "or not a single gas phase, it is refused: its values are empty (JSON: null) and its "
      "message is the error.\n" +
      kJsonValues +
      "Units: temperatures K, degC, degF, degR; pressures Pa, kPa, MPa, bar, mbar, atm, psia "
      "(absolute), psig, barg, kPag, MPag (gauge, from --atmosphere); psi alone is refused.\n"
      "Exit status: 0 done, 1 a state was refused, 2 a bad argument, 255 standard output could "
      "not be written.");
  gas->add_option("--composition", raw.gas.composition,
                  "Mole fractions (or percent) NAME=AMOUNT,..., or @FILE with one NAME AMOUNT a "
                  "line (# comments); names as methane, n-butane, CO2")
      ->type_name("GAS");
  gas->add_option("--temperature", raw.gas.temperature,
                  "The temperature with its unit (400K, 126.85degC, 80degF, 540degR; a number "
                  "alone is K)")
      ->type_name("VALUE");
  gas->add_option("--pressure", raw.gas.pressure,
                  "The pressure with its unit (50MPa, 500bar, 14.7psia, 300psig; a number alone "
                  "is kPa)")
      ->type_name("VALUE");
  // default_str() changes only what the help shows, not the bound value. The atmosphere used when
  // the option is absent is the one GasRequest starts with, so the two have to be changed
  // together.
  gas->add_option("--atmosphere", raw.gas.atmosphere,
                  "The zero of gauge pressures (a number alone is kPa)")
      ->type_name("VALUE")
      ->default_str("101.325kPa");
  gas->add_option("--states", raw.gas.states_file,
                  "One state a line instead: a CSV file with the header T,p and optional units, "
                  "as T [degF],p (psig)")
      ->type_name("FILE.csv");
  add_format(*gas, raw.gas_format, "text, csv or json (JSON Lines)", {"text", "csv", "json"});
}

// Accepts a composition with either a states file or both a temperature and a pressure. The format
// is stored only once these checks have passed.
std::optional<std::string> finish_gas(const CLI::App& gas, Raw& raw) {
  if (gas.count("--composition") == 0) {
    return std::string("gas: --composition GAS is needed (NAME=AMOUNT,... or @FILE)");
  }
  const bool temperature = gas.count("--temperature") > 0;
  const bool pressure = gas.count("--pressure") > 0;
  // One of the two options beside --states is enough to refuse the command, since it would not be
  // clear which state was meant.
  if (!raw.gas.states_file.empty() && (temperature || pressure)) {
    return std::string(
        "gas: --states gives the temperatures and pressures; drop --temperature and --pressure");
  }
  // Without a states file both are needed: --temperature 400K alone is refused here, as is a
  // command that names neither.
  if (raw.gas.states_file.empty() && !(temperature && pressure)) {
    return std::string("gas: name both --temperature and --pressure, or --states FILE.csv");
  }
  raw.gas.format = raw.gas_format == "csv"    ? commands::GasFormat::csv
                   : raw.gas_format == "json" ? commands::GasFormat::json
                                              : commands::GasFormat::text;
  return std::nullopt;
}

// The keys of gascomp run's tables, with their units, for its help.
std::string run_quantity_list() {
  std::string text =
      "Quantities (CSV columns and JSON keys after stage and measured, then findings, error; "
      "SI whatever --units says):\n";
  for (const commands::RunQuantity& entry : commands::run_quantities())
    text += quantity_line(entry.quantity, 28) + (entry.in_total ? "\n" : " (stages only)\n");
  return text;
}

// CASEFILE is marked required, so CLI11 itself reports a missing one and finish_run() need not
// look for it.
void add_run(CLI::App& app, Raw& raw) {
  CLI::App* run = app.add_subcommand(
      "run", "Compute a real-gas compressor case file (TOML): its stages, coolers and total");
  run->set_help_flag("-h,--help", "Print this help and exit");
  run->footer(
      run_quantity_list() +
      "The report shows the case, each stage and intercooler, the total (its efficiencies the "
      "summed heads over the summed enthalpy rise) and the findings. A table has a row per "
      "stage (stage 1, 2, ...) and one for the total (stage \"total\"); a stage not computed has "
      "its values empty (JSON: null) and the reason as its error. With a measured discharge "
      "temperature the last stage is evaluated from it (measured: true) and its efficiencies "
      "are those found.\n" +
      kJsonValues +
      "Exit status: 0 done, 1 a finding (a limit exceeded, ...) or a refused stage, 2 a bad "
      "argument or an error in the case file (each as FILE:LINE:COLUMN: KEY: message), 255 "
      "standard output could not be written.");
  run->add_option("CASEFILE", raw.run.case_file, "The case file (see docs/casefile.md)")
      ->type_name("CASE.toml")
      ->required();
  add_format(*run, raw.run_format, "report, csv or json (JSON Lines)", {"report", "csv", "json"});
  run->add_option("--plot", raw.run.plot,
                  "Also draw each stage's path and the coolers on a temperature-entropy "
                  "chart, an SVG image")
      ->type_name("FILE.svg");
  run->add_option("--units", raw.run_units,
                  "The report's units: SI (kPa, degC, kJ/kg, kW, kg/h, m3/h) or US (psia, degF, "
                  "ft lbf/lb, hp, lb/h, acfm); table keys stay SI")
      ->type_name("UNITS")
      ->check(CLI::IsMember({"SI", "US"}, CLI::ignore_case))
      ->default_str(raw.run_units);
}

// The values go as typed into raw.audit, and no finish function follows: parse_arguments() moves
// the request out as it stands.
void add_audit(CLI::App& app, Raw& raw) {
  CLI::App* audit = app.add_subcommand(
      "audit", "Compare a DCOMP.DAT case with the textbook ideal gas and with GERG-2008");
  audit->set_help_flag("-h,--help", "Print this help and exit");
  audit->footer(
      "Each line of the classic report beside the same quantity by the textbook ideal-gas "
      "formulas (double precision) and, with --gas, by GERG-2008 at the same P1, T1, P2, "
      "flow and efficiency (an adiabatic case isentropic, a polytropic one by Schultz), "
      "with the differences in % of the classic value and a sentence for each of the "
      "classic model's conventions that explains one.\n"
      "Exit status: 0 done, 1 the case was rejected or a calculation refused it, 2 a bad "
      "argument or an unreadable file, 255 standard output could not be written.");
  audit->add_option("CASEFILE", raw.audit.case_file, "The case file (default DCOMP.DAT)");
  audit
      ->add_option("--gas", raw.audit.gas,
                   "The gas's composition for GERG-2008: NAME=AMOUNT,... or @FILE, as "
                   "gascomp gas --composition takes it")
      ->type_name("GAS");
}

// The chart's file name is checked here, before the command starts, so a wrong ending costs no
// calculation.
std::optional<std::string> finish_run(Raw& raw) {
  if (!raw.run.plot.empty() && !formats::is_svg_file_name(raw.run.plot)) {
    return "--plot " + raw.run.plot + ": the chart is an SVG image; name a file ending in .svg";
  }
  raw.run.format = raw.run_format == "csv"    ? commands::RunFormat::csv
                   : raw.run_format == "json" ? commands::RunFormat::json
                                              : commands::RunFormat::report;
  raw.run.units = is_us_units(raw.run_units) ? commands::RunUnits::us : commands::RunUnits::si;
  return std::nullopt;
}

}  // namespace

// Declares the whole command line, parses it, and then takes the first branch that fits: gas, run,
// audit, a .toml sweep, and last the three commands that share Request.
ParsedArguments parse_arguments(int argc, const char* const* argv) {
  // Declared before the app because the options hold references to its fields; the app is then
  // also destroyed first.
  Raw raw;
  CLI::App app(
      "Gas compressor calculations. With no arguments, gascomp reads DCOMP.DAT in the "
      "current directory and writes its report to RCOMP.RES and standard output; with case "
      "files named, it runs each and writes the reports or a table to standard output.",
      "gascomp");
  // The two literals are joined by the preprocessor's output, so GASCOMP_VERSION must expand to a
  // string literal.
  app.set_version_flag("--version", "gascomp " GASCOMP_VERSION, "Print the version and exit");
  app.set_help_flag("-h,--help", "Print this help and exit");
  app.footer(quantity_list() + kJsonValues +
             "Remarks (text after a record's values in a case file) are read past and appear in "
             "no output.\n"
             "gascomp sweep --help, check --help, gas --help, run --help and audit --help "
             "describe the commands; /? stands for --help.\n"
             "Exit status: 0 done, 1 a case was rejected (or check found something), 2 a bad "
             "argument, 255 an output could not be written.");
  add_format(app, raw.format, "report (each case's console report), csv or json (JSON Lines)",
             {"report", "csv", "json"});
  app.add_option("-o,--output", raw.output,
                 "Write to FILE (replaced whole) instead of standard "
                 "output")
      ->type_name("FILE");
  app.add_option("CASEFILE", raw.files,
                 "Case files, each in the format of DCOMP.DAT; with several, each report "
                 "follows a line ==> FILE <==")
      ->type_name("CASEFILE...");

  CLI::App* sweep = app.add_subcommand(
      "sweep", "Run one case (default DCOMP.DAT) over a grid of inputs and write a table");
  sweep->set_help_flag("-h,--help", "Print this help and exit");
  sweep->footer(quantity_list() + kJsonValues +
                "Exit status: 0 done, 1 the case was rejected, 2 a bad argument, 255 an output "
                "could not be written.");
  sweep->add_option("CASEFILE", raw.sweep_file,
                    "The case file (default DCOMP.DAT); a name ending in .toml is a real-gas "
                    "case file");
  // Without allow_extra_args(false) an option bound to a vector takes the words after it as
  // further values, and a CASEFILE written after --vary NAME=START:STOP:STEP would be read as
  // another range. Several ranges are given by repeating the option.
  sweep
      ->add_option("--vary", raw.varies,
                   "Vary input NAME (" + formats::symbol_list(commands::case_inputs()) +
                       ") from START to STOP by STEP; several make the grid of every "
                       "combination, the first varying fastest. For a .toml case file, NAME "
                       "is a key's path (discharge.pressure, cooler[0].outlet_temperature), "
                       "the values in the file's unit or the unit after STEP")
      ->type_name("NAME=START:STOP:STEP")
      ->required()
      ->allow_extra_args(false);
  add_format(*sweep, raw.sweep_format, "csv or json (JSON Lines)", {"csv", "json"});
  sweep->add_option("-o,--output", raw.sweep_output, "Write the table to FILE (replaced whole)")
      ->type_name("FILE");
  CLI::Option* plot =
      sweep
          ->add_option("--plot", raw.plot,
                       "Draw a line chart against the first varied input, an SVG image")
          ->type_name("FILE.svg");
  // The delimiter splits GHP,BHP into two names, and needs() makes --y without --plot a parse
  // error, so finish_sweep() does not have to report names that would go unused.
  sweep->add_option("--y", raw.plotted, "The quantities the chart draws (default GHP,BHP)")
      ->type_name("NAME,...")
      ->delimiter(',')
      ->needs(plot);
  sweep->add_flag("--allow-large", raw.allow_large, "Run a grid of more than 5000000 points");
  sweep
      ->add_option("--units", raw.sweep_units,
                   "The chart's units for a .toml case file: SI or US (tables are SI)")
      ->type_name("UNITS")
      ->check(CLI::IsMember({"SI", "US", "si", "us"}))
      ->default_str(raw.sweep_units);

  CLI::App* check = app.add_subcommand(
      "check", "List the inputs of each case (default DCOMP.DAT) that look wrong");
  check->set_help_flag("-h,--help", "Print this help and exit");
  check->footer(
      "Exit status: 0 nothing found, 1 a case was rejected or something was found, 2 a bad "
      "argument, 255 standard output could not be written.");
  check->add_option("CASEFILE", raw.check_files, "Case files (default DCOMP.DAT)")
      ->type_name("CASEFILE...");
  // Bound as text and converted after the parse, so that a bad number gets a message of its own.
  // The 300 is only shown in the help; the limit used without the option is the one Request starts
  // with.
  check
      ->add_option("--max-discharge-temperature", raw.max_discharge_temperature,
                   "List a discharge temperature above F degrees F (T1 + (T2s - T1)/E "
                   "adiabatic, the outlet temperature polytropic)")
      ->type_name("F")
      ->default_str("300");
  add_gas(app, raw);
  add_run(app, raw);
  add_audit(app, raw);
  // Zero is allowed because a plain list of case files is the batch command; two commands in one
  // call are a parse error.
  app.require_subcommand(0, 1);

  // CLI11 reports help and version requests by exceptions too. Both types derive from ParseError,
  // so their handlers must stand before its handler, or --help would end as a bad argument.
  try {
    const std::vector<const char*> args = with_help_alias(argc, argv);
    app.parse(static_cast<int>(args.size()), args.data());
  } catch (const CLI::CallForHelp&) {
    ParsedArguments parsed;
    // The app's help() passes on to the subcommand that was being parsed, so "gascomp gas --help"
    // prints the help of gas from this same line.
    parsed.out = wrapped_help(app.help());
    return parsed;
  } catch (const CLI::CallForVersion& version) {
    ParsedArguments parsed;
    parsed.out = std::string(version.what()) + "\n";
    return parsed;
  } catch (const CLI::ParseError& error) {
    return bad_argument(error.what());
  }

  // get_subcommand() throws for a name that was never added, and this call is outside the try
  // block; the names here and below must stay the same as those given to add_subcommand().
  if (const CLI::App* gas = app.get_subcommand("gas"); gas->parsed()) {
    // Options written before the command belong to the app and land in the top-level fields, which
    // gas does not read. In "gascomp --format csv gas ..." the csv would be lost without notice,
    // so the call is refused; run and audit do the same.
    if (!raw.files.empty() || app.count("--format") > 0 || app.count("--output") > 0) {
      return bad_argument(
          "gas takes its options after the command (gascomp gas --composition ...)");
    }
    if (const auto error = finish_gas(*gas, raw)) return bad_argument(*error);
    ParsedArguments parsed;
    // Moving out of raw is possible because the app, whose options refer to these fields, does not
    // parse again.
    parsed.gas = std::move(raw.gas);
    return parsed;
  }
  if (app.get_subcommand("run")->parsed()) {
    if (!raw.files.empty() || app.count("--format") > 0 || app.count("--output") > 0) {
      return bad_argument("run takes its options after the command (gascomp run CASE.toml ...)");
    }
    if (const auto error = finish_run(raw)) return bad_argument(*error);
    ParsedArguments parsed;
    parsed.run = std::move(raw.run);
    return parsed;
  }
  if (app.get_subcommand("audit")->parsed()) {
    if (!raw.files.empty() || app.count("--format") > 0 || app.count("--output") > 0) {
      return bad_argument(
          "audit takes its options after the command (gascomp audit DCOMP.DAT --gas ...)");
    }
    ParsedArguments parsed;
    parsed.audit = std::move(raw.audit);
    return parsed;
  }
  Request request;
  if (sweep->parsed() || check->parsed()) {
    // A file before the command is refused instead of being dropped. A case file that is itself
    // named "sweep" or "check" can still be run by putting "--" before it, as the message says.
    if (!raw.files.empty()) {
      return bad_argument("\"" + raw.files.front() + "\": case files go after the command (" +
                          "gascomp -- " + raw.files.front() + " ... runs files named like one)");
    }
    if (app.count("--format") > 0 || app.count("--output") > 0) {
      return bad_argument(sweep->parsed()
                              ? "--format and --output go after the command (gascomp sweep ...)"
                              : "check writes its findings to standard output and takes no "
                                "--format or --output");
    }
  }
  // Has to come before the general sweep branch: finish_sweep() would look up a key path such as
  // discharge.pressure among the DCOMP.DAT inputs.
  if (sweep->parsed() && is_case_toml(raw.sweep_file)) {
    commands::TrainSweepRequest train;
    if (const auto error = finish_train_sweep(*sweep, raw, train)) return bad_argument(*error);
    ParsedArguments parsed;
    parsed.train_sweep = std::move(train);
    return parsed;
  }
  if (sweep->parsed()) {
    // Asks for the count because raw.sweep_units is never empty: it starts as "SI", so its value
    // cannot show whether the option was given.
    if (sweep->count("--units") > 0) {
      return bad_argument("--units: the chart of a DCOMP.DAT sweep is in its own US units");
    }
    if (const auto error = finish_sweep(raw, request)) return bad_argument(*error);
  } else if (check->parsed()) {
    request.command = commands::Command::check;
    request.case_files = raw.check_files;
    if (check->count("--max-discharge-temperature") > 0) {
      const auto limit = formats::number_text::parse_decimal<double>(raw.max_discharge_temperature);
      // Written as a negated > so that NaN, for which every comparison is false, is refused as
      // well. -460 itself is refused and -459.9 is accepted.
      if (!limit || !(*limit > -460.0)) {
        return bad_argument("--max-discharge-temperature: \"" + raw.max_discharge_temperature +
                            "\" is not a temperature in degrees F above -460");
      }
      request.max_discharge_temperature = *limit;
    }
    if (request.case_files.empty()) request.case_files = {kCaseFileName};
  } else {
    request.command = commands::Command::batch;
    request.format = format_named(raw.format);
    request.case_files = raw.files;
    request.output = raw.output;
    // Reached when options are given without a file, as in "gascomp --format csv". Unlike sweep
    // and check, a batch does not fall back to DCOMP.DAT.
    if (request.case_files.empty()) {
      return bad_argument("no case file named (gascomp alone runs DCOMP.DAT into RCOMP.RES)");
    }
  }
  ParsedArguments parsed;
  parsed.request = std::move(request);
  return parsed;
}

}  // namespace gascomp::cli
