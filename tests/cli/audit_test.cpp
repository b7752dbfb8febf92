// gascomp audit: the classic column against the classic program's own
// RCOMP.RES, the ideal-gas column against the textbook closed forms worked
// here in US units, the differences against the values printed beside
// them, the convention sentences exactly where they apply, GERG-2008
// against thermo's own inlet state, odd inputs that a calculation refuses,
// and the errors with their statuses.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "calc/case_run.h"
#include "commands/audit.h"
#include "commands/audit_columns.h"
#include "commands/audit_notes.h"
#include "commands/audit_text.h"
#include "tests/cli/cli_process.h"
#include "tests/support/scratch_dir.h"
#include "textio/value_list_reader.h"
#include "thermo/composition.h"
#include "thermo/mixture.h"
#include "thermo/state.h"

namespace gascomp {
namespace {

using commands::AuditRequest;
using commands::ClassicConvention;
using commands::CommandOutcome;
using commands::evaluate_audit;
using testing::ScratchDir;

// GASCOMP_EXAMPLES must be defined for this source as a string literal that names the examples
// directory, without a trailing slash, since the tests append one.
const std::string kExamples = GASCOMP_EXAMPLES;

// Width of the table's label column. Labels contain blanks, so a row is cut here and not at its
// first blank; the longest, such as "isentropic outlet T, degF", have 25 characters.
constexpr std::size_t kLabelWidth = 26;

// Carriage returns and line feeds go from the end only, blanks from both ends.
std::string trim(std::string text) {
  const std::size_t first = text.find_first_not_of(' ');
  const std::size_t last = text.find_last_not_of(" \r\n");
  // A text of blanks alone has no first character to start from, and substr would throw on npos;
  // it becomes the empty string.
  return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// Splits at line feeds. Empty lines inside the text are kept, because table_of finds the end of
// the table by one; a final line feed adds no empty line after it.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// The table of an audit: each row's label and its cells (classic, ideal
// gas, difference, then GERG-2008 and its difference), in order.
struct Row {
  std::string label;
  std::vector<std::string> cells;
};

// Skips to the header that starts with "quantity ", then takes rows until the first empty line.
// Text without that header gives no rows, so callers need a check that rows were seen, or a loop
// over them passes without testing anything.
std::vector<Row> table_of(const std::string& out) {
  std::vector<Row> rows;
  bool in_table = false;
  for (const std::string& line : lines_of(out)) {
    if (!in_table) {
      in_table = line.starts_with("quantity ");
      continue;
    }
    if (line.empty()) break;
    Row row{trim(line.substr(0, kLabelWidth)), {}};
    // Guards substr, which throws when the start lies past the end of a short line.
    std::string cells = line.size() > kLabelWidth ? line.substr(kLabelWidth) : "";
    std::size_t at = 0;
    while ((at = cells.find_first_not_of(' ', at)) != std::string::npos) {
      const std::size_t end = cells.find(' ', at);
      // For the last cell end is npos, which as a length takes the rest of the line; at then
      // becomes npos too, and the next search ends the loop.
      row.cells.push_back(cells.substr(at, end == std::string::npos ? end : end - at));
      at = end;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// The pointer refers into the caller's vector, so that vector must outlive it unchanged. It is
// null when no row has the label.
const Row* row_labelled(const std::vector<Row>& rows, const std::string& label) {
  for (const Row& row : rows)
    if (row.label == label) return &row;
  return nullptr;
}

// A cell's number: nothing for "-", INF and NaN as written.
std::optional<double> number(const std::string& cell) {
  // "-" marks a quantity that the column does not give, which must stay distinct from a computed
  // 0.
  if (cell == "-") return std::nullopt;
  if (cell == "INF" || cell == "+INF") return HUGE_VAL;
  if (cell == "-INF") return -HUGE_VAL;
  if (cell == "NaN" || cell == "-NaN") return NAN;
  char* end = nullptr;
  const double value = std::strtod(cell.c_str(), &end);
  // strtod stops at the first character it cannot use, so leftover text such as the "x" of "12x"
  // is caught here. The failure does not stop the test, and the leading number is still returned.
  EXPECT_EQ(*end, '\0') << "not a number: " << cell;
  return value;
}

// Half a unit of the last decimal a cell shows.
double half_unit(const std::string& cell) {
  const std::size_t point = cell.find('.');
  const std::size_t e = cell.find_first_of("eE");
  // In exponent form the bound is relative. With five decimals in the mantissa, 1.23457E+05 has a
  // last digit worth 1, half of it 0.5, and the bound gives 0.62; it never falls below the half
  // unit, as the mantissa is at least 1.
  if (e != std::string::npos) return 0.5e-5 * std::fabs(*number(cell));
  // Counts the characters after the point: "317.8" has one decimal and gives 0.05, "0.250" has
  // three and gives 0.0005, and "25000" has none and gives 0.5.
  const int decimals = point == std::string::npos ? 0 : static_cast<int>(cell.size() - point - 1);
  return 0.5 * std::pow(10.0, -decimals);
}

// Writes the case into the caller's scratch directory, over an earlier DCOMP.DAT, and audits it
// there. With an empty gas the table has no GERG-2008 columns.
CommandOutcome audit_of(const ScratchDir& dir, const std::string& text, std::string gas = {}) {
  dir.write("DCOMP.DAT", text);
  return evaluate_audit(AuditRequest{dir.file("DCOMP.DAT"), std::move(gas)});
}

// ---------------------------------------------------------------------
// The classic column is the classic report's lines, as RCOMP.RES shows them.

// The result file's label of each audit row (the isentropic outlet
// temperature is the audit's own row, which the classic report lacks).
const std::map<std::string, std::string> kAdiabaticReportLabels = {
    {"gas flow rate, lb/hr", "GAS FLOWRATE, lb/hr.:"},
    {"inlet pressure, psia", "INLET PRESSURE, psia:"},
    {"outlet pressure, psia", "OUTLET PRESSURE, psia:"},
    {"compression ratio", "COMPRESSION RATIO:"},
    {"inlet temperature, degF", "INLET TEMPERATURE, oF:"},
    {"specific heat ratio k", "RATIO OF SPECIFIC HEATS CAPACITIES, K:"},
    {"molecular weight MW", "MOLECULAR WEIGHT OF GAS, lb/lb-mole:"},
    {"inlet compressibility Z1", "INLET COMPRESSIBILITY FACTOR, Z1:"},
    {"outlet compressibility Z2", "OUTLET COMPRESSIBILITY FACTOR, Z2:"},
    {"mean compressibility ZAV", "AVERAGE COMPRESSIBILITY FACTOR, ZAV:"},
    {"adiabatic efficiency, %", "ADIABATIC EFFICIENCY, %:"},
    {"adiab. eff. at Ep = 0.75", "POLYTROPIC EFFICIENCY:"},
    {"adiabatic head, ft", "ADIABATIC HEAD, ft.:"},
    {"outlet temperature, degF", "OUTLET TEMPERATURE, oF:"},
    {"work done, ft-lbf/lbm", "WORK DONE, ft.-lbf/lbm:"},
    {"gas horsepower, hp", "GAS HORSEPOWER, hp:"},
    {"mechanical losses, hp", "MECHANICAL LOSSES, hp:"},
    {"brake horsepower, hp", "TOTAL BRAKE HORSEPOWER, hp:"},
};
// The report texts are lookup keys and must match letter for letter. They differ from the
// adiabatic report's in places: "HEAT CAPACITIES, k:" here against "HEATS CAPACITIES, K:" there,
// and two blanks before ZAV.
const std::map<std::string, std::string> kPolytropicReportLabels = {
    {"gas flow rate, lb/hr", "GAS FLOWRATE, lb/hr.:"},
    {"inlet pressure, psia", "INLET PRESSURE, psia:"},
    {"outlet pressure, psia", "OUTLET PRESSURE, psia:"},
    {"compression ratio", "COMPRESSION RATIO:"},
    {"inlet temperature, degF", "INLET TEMPERATURE, oF:"},
    {"polytropic exponent n", "POLYTROPIC EXPONENT, n:"},
    {"specific heat ratio k", "RATIO OF SPECIFIC HEAT CAPACITIES, k:"},
    {"molecular weight MW", "MOLECULAR WEIGHT OF GAS, lb/lb-mole:"},
    {"inlet density, lbm/ft^3", "INLET DENSITY, lbm/ft^3:"},
    {"inlet flow, ft^3/min", "INLET VOLUMETRIC FLOW RATE, ft^3/min:"},
    {"outlet density, lbm/ft^3", "OUTLET DENSITY, lbm/ft^3:"},
    {"outlet flow, ft^3/min", "OUTLET VOLUMETRIC FLOWRATE, ft^3/min.:"},
    {"inlet compressibility Z1", "INLET COMPRESSIBILITY FACTOR, Z1:"},
    {"outlet compressibility Z2", "OUTLET COMPRESSIBILITY FACTOR, Z2:"},
    {"mean compressibility ZAV", "AVERAGE COMPRESSIBILITY FACTOR,  ZAV:"},
    {"polytropic efficiency, %", "POLYTROPIC EFFICIENCY (%):"},
    {"adiabatic efficiency, %", "CALCULATED ADIABATIC EFFICIENCY (%):"},
    {"polytropic head, ft", "POLYTROPIC HEAD, ft:"},
    {"adiabatic head, ft", "ADIABATIC HEAD, ft:"},
    {"outlet temperature, degF", "OUTLET TEMPERATURE, oF:"},
    {"work done, ft-lbf/lbm", "WORK DONE, ft.-lbf/lbm:"},
    {"gas horsepower, hp", "GAS HORSEPOWER, hp:"},
    {"mechanical losses, hp", "MECHANICAL LOSSES, hp:"},
    {"brake horsepower, hp", "TOTAL BRAKE HORSEPOWER, hp:"},
};

// The report's value text by its label.
std::map<std::string, std::string> report_values(const std::string& report) {
  std::map<std::string, std::string> values;
  for (std::string line : lines_of(report)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A value line has its label from index 5 and its value from index 59. The test on the indent
    // drops headings and rules that start elsewhere, and the one on the length keeps the substr
    // calls below in range.
    if (line.size() <= 59 || line.find_first_not_of(' ') != 5) continue;
    // Should a label come twice, the later value replaces the earlier one.
    values[trim(line.substr(0, 59))] = trim(line.substr(59));
  }
  return values;
}

// One shipped example case. The adiabatic flag must agree with the keyword in its DCOMP.DAT,
// because it picks the label map and the rows that the tests expect.
struct Example {
  std::string name;
  std::string dir;  // under examples/
  bool adiabatic;
};

// gtest finds this by argument-dependent lookup, so it must stay in the type's namespace; without
// it a failing parameter would be shown as raw bytes.
void PrintTo(const Example& example, std::ostream* out) {
  *out << example.name;
}

class Examples : public ::testing::TestWithParam<Example> {};

// Runs the classic program and the audit on the same bytes, then looks up each audit row's classic
// cell in the report. Comparing against the program's real output ties the column to what users
// see, and not to a second copy of the formulas.
TEST_P(Examples, TheClassicColumnIsTheClassicReportLineByLine) {
  ScratchDir dir;
  dir.write("DCOMP.DAT", testing::file_bytes(kExamples + "/" + GetParam().dir + "/DCOMP.DAT"));
  // No arguments makes this the classic run, which reads DCOMP.DAT and leaves RCOMP.RES in the
  // scratch directory. It must finish before the report is read below.
  const testing::CliRun classic = testing::run_cli(dir.path(), {});
  ASSERT_EQ(classic.exit_status, 0) << classic.err;
  const std::map<std::string, std::string> report = report_values(dir.read("RCOMP.RES"));

  // The classic values may not depend on whether a gas is given, so both forms are held to the one
  // report.
  for (const std::string gas : {"", "methane=0.9,ethane=0.1"}) {
    const CommandOutcome outcome = evaluate_audit({dir.file("DCOMP.DAT"), gas});
    EXPECT_EQ(outcome.status, ExitStatus::completed) << outcome.error;
    EXPECT_EQ(outcome.error, "");
    const std::vector<Row> rows = table_of(outcome.out);
    const auto& labels = GetParam().adiabatic ? kAdiabaticReportLabels : kPolytropicReportLabels;
    std::size_t matched = 0;
    for (const Row& row : rows) {
      // Three cells are classic, ideal gas and difference; a gas adds GERG-2008 and its
      // difference. A lost or split cell would shift the indices used below, so this stops the
      // test.
      ASSERT_EQ(row.cells.size(), gas.empty() ? 3u : 5u) << row.label;
      const auto label = labels.find(row.label);
      if (label == labels.end()) {
        EXPECT_EQ(row.label, "isentropic outlet T, degF");
        EXPECT_EQ(row.cells[0], "-") << "the classic report has no such line";
        continue;
      }
      ++matched;
      ASSERT_TRUE(report.contains(label->second)) << label->second;
      const std::string& shown = report.at(label->second);
      // Both texts round the same value, perhaps to different decimals, and the coarser one sets
      // the bound: 0.05 if either shows a single decimal. The factor 1.0001 allows for decimals
      // that binary numbers cannot hold exactly.
      const double tolerance = std::max(half_unit(shown), half_unit(row.cells[0])) * 1.0001;
      EXPECT_NEAR(*number(row.cells[0]), *number(shown), tolerance) << row.label;
    }
    // The loop starts from the audit's rows, so by itself it would not notice a report line that
    // has no row. This count does.
    EXPECT_EQ(matched, labels.size()) << "every line of the report has its row";
  }
}

TEST_P(Examples, EveryDifferenceIsTheOneOfTheValuesBesideIt) {
  const std::string file = kExamples + "/" + GetParam().dir + "/DCOMP.DAT";
  const CommandOutcome outcome = evaluate_audit({file, "methane=1"});
  ASSERT_EQ(outcome.status, ExitStatus::completed) << outcome.error;
  std::size_t checked = 0;
  for (const Row& row : table_of(outcome.out)) {
    ASSERT_EQ(row.cells.size(), 5u) << row.label;
    const std::optional<double> classic = number(row.cells[0]);
    // The ideal gas stands at index 1 and GERG-2008 at 3, each with its difference in the next
    // cell.
    for (const std::size_t at : {std::size_t{1}, std::size_t{3}}) {
      const std::optional<double> other = number(row.cells[at]);
      const std::string& difference = row.cells[at + 1];
      // A percentage needs both values and a classic value other than 0 to divide by; otherwise
      // the cell must be "-", not INF or 0.
      if (!classic || !other || *classic == 0) {
        EXPECT_EQ(difference, "-") << row.label;
        continue;
      }
      // The printed values are rounded: the difference they give is known
      // within what their last digits allow.
      const double c = *classic, x = *other;
      const double expected = (x - c) / std::fabs(c) * 100;
      // How far the rounding of the two cells can move the percentage: an error in x counts by 1 /
      // |c|, one in c by |x / c| / |c|. For c = 100.0 and x = 110.0 that is 100 * (0.05 + 0.055) /
      // 100 = 0.105 points, and the rounding of the printed difference comes on top.
      const double slack =
          100 * (half_unit(row.cells[at]) + half_unit(row.cells[0]) * std::fabs(x / c)) /
              std::fabs(c) +
          half_unit(difference);
      EXPECT_NEAR(*number(difference), expected, slack * 1.001) << row.label << " " << at;
      ++checked;
    }
  }
  // Keeps the test from passing on an empty table or on one made up mostly of "-".
  EXPECT_GT(checked, 30u);
}

TEST_P(Examples, TheGergColumnIsTheMixturesOwnInletStateAndTheCasesEfficiency) {
  const std::string file = kExamples + "/" + GetParam().dir + "/DCOMP.DAT";
  const CommandOutcome outcome = evaluate_audit({file, "methane=0.9,ethane=0.1"});
  ASSERT_EQ(outcome.status, ExitStatus::completed) << outcome.error;
  const std::vector<Row> rows = table_of(outcome.out);
  // Reads the GERG-2008 cell of a row, index 3. That cell exists only when the audit was given a
  // gas, as above.
  const auto gerg = [&rows](const std::string& label) {
    const Row* row = row_labelled(rows, label);
    EXPECT_NE(row, nullptr) << label;
    return row == nullptr ? std::nullopt : number(row->cells[3]);
  };

  // The case is read again through the classic reader, so the expected state starts from the same
  // numbers as the audit and not from figures copied into the test.
  CaseData record;
  const CaseOutcome read = read_case_file(file.c_str(), record);
  ASSERT_TRUE(read.completed());
  const thermo::CompositionResult composition =
      thermo::parse_composition_text("methane=0.9,ethane=0.1");
  const thermo::Mixture mixture = thermo::make_mixture(composition.composition);
  // The exact offset of 459.67 is used, not the classic model's 460: 60 degF is 519.67 * 5 / 9 =
  // 288.706 K. The pressure factor below is the pascals in one psi, so 14.7 psia is about 101353
  // Pa.
  const double T1_K = (record.inlet_temperature + 459.67) * 5 / 9;
  const double p1_Pa = record.inlet_pressure * 6894.757293168361;
  const thermo::StateResult inlet = thermo::state_at_temperature_pressure(mixture, T1_K, p1_Pa);
  ASSERT_TRUE(inlet.ok()) << inlet.message;

  // The tolerances here are half of the last printed digit, four decimals for Z1 and three for the
  // molecular weight. The molar mass needs no conversion, since g/mol and lb/lb-mole give the same
  // number.
  EXPECT_NEAR(*gerg("inlet compressibility Z1"), inlet.state.compressibility, 0.5e-4);
  EXPECT_NEAR(*gerg("molecular weight MW"), composition.composition.molar_mass_g_per_mol, 0.5e-3);
  // The inlet density row belongs to the polytropic table; an adiabatic case has none to look up.
  if (!GetParam().adiabatic) {
    // lbm/ft^3 from kg/m^3: 0.45359237 kg per 0.3048^3 m^3.
    EXPECT_NEAR(*gerg("inlet density, lbm/ft^3"),
                inlet.state.density_kg_per_m3 * (0.3048 * 0.3048 * 0.3048) / 0.45359237, 0.5e-4);
  }
  // The case's efficiency is the stage's: isentropic in an adiabatic case,
  // polytropic (Schultz) in a polytropic one.
  const double efficiency = record.adiabatic_efficiency + record.polytropic_efficiency;
  EXPECT_NEAR(*gerg(GetParam().adiabatic ? "adiabatic efficiency, %" : "polytropic efficiency, %"),
              100 * efficiency, 0.5e-3);
  EXPECT_NE(outcome.out.find("  GERG-2008  methane 0.9, ethane 0.1 (molar mass "),
            std::string::npos)
      << outcome.out;
}

// No name generator is given, so gtest numbers the two cases /0 and /1 and shows the example's
// name through PrintTo.
INSTANTIATE_TEST_SUITE_P(Audit, Examples,
                         ::testing::Values(Example{"adiabatic", "adiabatic", true},
                                           Example{"polytropic", "polytropic", false}));

// ---------------------------------------------------------------------
// The ideal-gas column against the textbook closed forms, worked here in
// US units: T in degR = degF + 459.67, R = 1545.35 / MW ft-lbf/(lb degR),
// Z = (Z1 + Z2) / 2 once in the heads, 144 in^2/ft^2 in the densities,
// 33000 ft-lbf/min per hp.

struct CaseInputs {
  // One case in the classic program's units. The nine floats stand in the order in which the file
  // holds them, and both file_text and the CaseValues initialiser rely on that order. E is the
  // adiabatic or the polytropic efficiency, as the flag says.
  std::string name;
  bool adiabatic;
  float W, P1, P2, T1, k, MW, Z1, Z2, E;
};

void PrintTo(const CaseInputs& c, std::ostream* out) {
  *out << c.name;
}

// Writes the keyword and then three lines of three values. to_string gives six decimals, so 1.3f,
// which is really 1.29999995, is written as 1.300000; an input below about 1e-6 would be written
// as 0.
std::string file_text(const CaseInputs& c) {
  const auto text = [](float v) { return std::to_string(static_cast<double>(v)); };
  return std::string(c.adiabatic ? "ADIABATIC" : "POLYTROPIC") + "\n" + text(c.W) + " " +
         text(c.P1) + " " + text(c.P2) + "\n" + text(c.T1) + " " + text(c.k) + " " + text(c.MW) +
         "\n" + text(c.Z1) + " " + text(c.Z2) + " " + text(c.E) + "\n";
}

// The band's rate applies to the whole gas horsepower, not to the part above the limit, so the
// loss drops as a limit is crossed: 90 hp at 3000 hp, about 75 hp just above. The limits
// themselves belong to the lower band.
double losses(double ghp) {
  if (ghp <= 3000) return 0.03 * ghp;
  if (ghp <= 6000) return 0.025 * ghp;
  if (ghp <= 10000) return 0.02 * ghp;
  return 0.015 * ghp;
}

// The ideal gas's value of each row, by label.
std::map<std::string, double> textbook(const CaseInputs& c) {
  // The floats are widened first, so the formulas below run in double and add no single-precision
  // rounding of their own.
  const double W = c.W, P1 = c.P1, P2 = c.P2, k = c.k, MW = c.MW, E = c.E;
  const double T1R = c.T1 + 459.67;
  const double R = 1545.35 / MW;
  const double Z = (static_cast<double>(c.Z1) + c.Z2) / 2;
  const double r = P2 / P1;
  const double es = (k - 1) / k;
  // The isentropic head, with Z entering once. For the adiabatic example r = 4 and es = 0.3 / 1.3
  // = 0.2308, so r^es = 1.3770 and Hs = 0.9915 * 96.34 * 519.67 / 0.2308 * 0.3770, about 81100 ft.
  const double Hs = Z * R * T1R / es * (std::pow(r, es) - 1);
  // Rows common to both kinds of case: the inputs, and what follows from them without the
  // efficiency.
  std::map<std::string, double> v = {
      {"gas flow rate, lb/hr", W}, {"inlet pressure, psia", P1},      {"outlet pressure, psia", P2},
      {"compression ratio", r},    {"inlet temperature, degF", c.T1}, {"specific heat ratio k", k},
      {"molecular weight MW", MW}, {"mean compressibility ZAV", Z},   {"adiabatic head, ft", Hs},
  };
  double T2R = 0, work = 0;
  if (c.adiabatic) {
    // The efficiency divides the isentropic temperature rise, not the temperature: 519.67 * (1 +
    // 0.3770 / 0.76) = 777.5 degR, or 317.8 degF, against 255.9 degF for the isentropic outlet
    // below.
    T2R = T1R * (1 + (std::pow(r, es) - 1) / E);
    work = Hs / E;
    v["adiabatic efficiency, %"] = 100 * E;
    v["isentropic outlet T, degF"] = T1R * std::pow(r, es) - 459.67;
    // The adiabatic efficiency of a machine whose polytropic efficiency is 0.75. It depends on r
    // and k but not on E: for r = 4 and k = 1.3 it is 0.3770 / 0.5320 = 0.7087.
    v["adiab. eff. at Ep = 0.75"] = (std::pow(r, es) - 1) / (std::pow(r, es / 0.75) - 1);
  } else {
    const double e = es / E;  // (n - 1) / n
    const double Hp = Z * R * T1R / e * (std::pow(r, e) - 1);
    // Must come before the densities, since D2 needs the outlet temperature. In the polytropic
    // example e = 0.2063 / 0.78 = 0.2646, which gives n = 1 / (1 - e) = 1.360.
    T2R = T1R * std::pow(r, e);
    work = Hp / E;
    // Each density takes the Z of its own end, not the mean one. In the polytropic example the
    // inlet holds 144 * 300 * 18.9 / (0.96 * 1545.35 * 549.67) = 1.001 lbm/ft^3, so 100000 lb/hr
    // is about 1665 ft^3/min.
    const double D1 = 144 * P1 * MW / (c.Z1 * 1545.35 * T1R);
    const double D2 = 144 * P2 * MW / (c.Z2 * 1545.35 * T2R);
    v["polytropic exponent n"] = 1 / (1 - e);
    v["polytropic head, ft"] = Hp;
    v["polytropic efficiency, %"] = 100 * E;
    // A polytropic case is given no adiabatic efficiency, so it follows as the isentropic head
    // over the work actually done.
    v["adiabatic efficiency, %"] = 100 * Hs / work;
    v["inlet density, lbm/ft^3"] = D1;
    v["outlet density, lbm/ft^3"] = D2;
    v["inlet flow, ft^3/min"] = W / 60 / D1;
    v["outlet flow, ft^3/min"] = W / 60 / D2;
  }
  // W is in lb/hr while a horsepower is defined per minute, hence the 60. The adiabatic example
  // needs 25000 * 106710 / 1980000, about 1347 hp, and loses 3 % of that, about 40 hp.
  const double ghp = W * work / (33000 * 60);
  v["outlet temperature, degF"] = T2R - 459.67;
  v["work done, ft-lbf/lbm"] = work;
  v["gas horsepower, hp"] = ghp;
  v["mechanical losses, hp"] = losses(ghp);
  v["brake horsepower, hp"] = ghp + losses(ghp);
  return v;
}

class IdealGas : public ::testing::TestWithParam<CaseInputs> {};

// Compares the printed ideal-gas cells with textbook(), in both directions: a row unknown to
// textbook() must show "-", and the final count fails if one of its values has no row.
TEST_P(IdealGas, IsTheTextbookClosedForms) {
  const CaseInputs& c = GetParam();
  ScratchDir dir;
  const CommandOutcome outcome = audit_of(dir, file_text(c));
  ASSERT_EQ(outcome.status, ExitStatus::completed) << outcome.error << outcome.out;
  const std::map<std::string, double> expected = textbook(c);
  std::size_t given = 0;
  for (const Row& row : table_of(outcome.out)) {
    // at() throws on a row with too few cells, where [] would read past the end.
    const std::optional<double> shown = number(row.cells.at(1));
    const auto hand = expected.find(row.label);
    if (hand == expected.end()) {
      // Z1 and Z2 enter only the densities: the ideal gas has one Z.
      EXPECT_FALSE(shown) << row.label << " has no ideal-gas value";
      continue;
    }
    ++given;
    ASSERT_TRUE(shown) << row.label;
    // 1545.35 stands for 8.314472 J/(mol K) to 8e-7.
    EXPECT_NEAR(*shown, hand->second, half_unit(row.cells[1]) + 2e-6 * std::fabs(hand->second))
        << row.label;
  }
  EXPECT_EQ(given, expected.size());
}

INSTANTIATE_TEST_SUITE_P(
    Audit, IdealGas,
    ::testing::Values(
        CaseInputs{"adiabatic_example", true, 25000, 14.7f, 58.8f, 60, 1.3f, 16.04f, 0.998f, 0.985f,
                   0.76f},
        CaseInputs{"polytropic_example", false, 100000, 300, 900, 90, 1.26f, 18.9f, 0.96f, 0.93f,
                   0.78f},
        CaseInputs{"worked_adiabatic", true, 50000, 100, 300, 80, 1.3f, 18.5f, 0.98f, 0.95f, 0.78f},
        CaseInputs{"worked_polytropic", false, 50000, 100, 300, 80, 1.3f, 18.5f, 0.98f, 0.95f,
                   0.78f},
        // Large machines: the second and the last band of losses.
        CaseInputs{"second_band", true, 100000, 14.7f, 58.8f, 60, 1.3f, 16.04f, 0.998f, 0.985f,
                   0.76f},
        CaseInputs{"last_band", false, 500000, 300, 900, 90, 1.26f, 18.9f, 0.96f, 0.93f, 0.78f}));

// The column itself, before it is printed, to the closed forms' precision.
TEST(IdealGasColumn, AgreesWithTheClosedFormsToTheGasConstantsDigits) {
  // One case of each kind on the unprinted column, where no rounding of the output hides a small
  // error.
  for (const CaseInputs& c :
       {CaseInputs{"a", true, 50000, 100, 300, 80, 1.3f, 18.5f, 0.98f, 0.95f, 0.78f},
        CaseInputs{"p", false, 50000, 100, 300, 80, 1.3f, 18.5f, 0.98f, 0.95f, 0.78f}}) {
    const CalculationType type =
        c.adiabatic ? CalculationType::adiabatic : CalculationType::polytropic;
    // Filled by position, so the order must stay that of the nine values in the file.
    const CaseValues read = {c.W, c.P1, c.P2, c.T1, c.k, c.MW, c.Z1, c.Z2, c.E};
    const commands::AuditColumn column = commands::ideal_gas_column(type, read);
    ASSERT_FALSE(column.refused()) << column.refusal;
    const std::map<std::string, double> hand = textbook(c);
    using Q = commands::AuditQuantity;
    // These five are given for both kinds of case, so one list serves both passes of the loop.
    const std::pair<Q, const char*> checked[] = {
        {Q::adiabatic_head, "adiabatic head, ft"},
        {Q::outlet_temperature, "outlet temperature, degF"},
        {Q::work_done, "work done, ft-lbf/lbm"},
        {Q::gas_horsepower, "gas horsepower, hp"},
        {Q::adiabatic_efficiency, "adiabatic efficiency, %"}};
    for (const auto& [quantity, label] : checked) {
      ASSERT_TRUE(column[quantity]) << label;
      EXPECT_NEAR(*column[quantity], hand.at(label), 1e-6 * std::fabs(hand.at(label)))
          << c.name << ": " << label;
    }
  }
}

// ---------------------------------------------------------------------
// The convention sentences, each exactly where it applies.

struct Conventions {
  // A case text with the conventions that apply to it. Expected notes and sentence starts run in
  // parallel and in the order of the output; the sentences are matched by their starts because the
  // rest carries the case's own figures.
  std::string name;
  std::string text;
  std::vector<ClassicConvention> expected;
  std::vector<std::string> sentence_starts;  // in the text, in order
};

void PrintTo(const Conventions& c, std::ostream* out) {
  *out << c.name;
}

class ConventionSentences : public ::testing::TestWithParam<Conventions> {};

// Checks the notes twice: as values from classic_conventions, called on columns built here, and as
// paragraphs in the printed audit. The first shows which convention was found, the second that it
// reached the reader in the same order.
TEST_P(ConventionSentences, AppearWhereTheyApplyAndNowhereElse) {
  ScratchDir dir;
  const CommandOutcome outcome = audit_of(dir, GetParam().text);
  ASSERT_EQ(outcome.status, ExitStatus::completed) << outcome.error << outcome.out;

  CaseData record;
  ValueListReader reader(GetParam().text);
  const CaseOutcome read = read_case(reader, "case", record);
  ASSERT_TRUE(read.completed());
  // The inputs are taken from the record before compute_case works on it. The ideal-gas column
  // needs these inputs alone, while the classic column reads the record and so comes after the
  // calculation.
  const CaseValues values = case_values(record, *read.type);
  compute_case(*read.type, record);
  const std::vector<commands::ConventionNote> notes = commands::classic_conventions(
      *read.type, values, commands::classic_column(*read.type, record),
      commands::ideal_gas_column(*read.type, values));
  std::vector<ClassicConvention> found;
  for (const commands::ConventionNote& note : notes)
    found.push_back(note.convention);
  EXPECT_EQ(found, GetParam().expected);

  // The text's sentences: one "- " paragraph per note, in the same order.
  const std::size_t why = outcome.out.find("\nWhy the classic values differ:\n");
  // If the heading is missing, the position is npos and the substr below would throw, so the test
  // stops here.
  ASSERT_NE(why, std::string::npos) << outcome.out;
  std::vector<std::string> starts;
  for (const std::string& line : lines_of(outcome.out.substr(why)))
    if (line.starts_with("- ")) starts.push_back(line);
  // One count for both lists, checked first so that the index in the loop below fits either of
  // them.
  ASSERT_EQ(starts.size(), GetParam().sentence_starts.size()) << outcome.out.substr(why);
  for (std::size_t n = 0; n < starts.size(); ++n)
    EXPECT_TRUE(starts[n].starts_with("- " + GetParam().sentence_starts[n])) << starts[n];
}

const std::string kTwice = "The classic head carries ZAV twice";
// The polytropic report shows two heads, the polytropic and the adiabatic one, so the sentence is
// in the plural there.
const std::string kTwiceBoth = "The classic heads carry ZAV twice";
const std::string kIsentropic = "The classic outlet temperature is the isentropic one";
const std::string kWork = "The classic work done is";
const std::string kConstants = "The classic model takes absolute temperatures as degF + 460";
const std::string kFixedEp = "The classic adiabatic efficiency at Ep = 0.75";

using C = ClassicConvention;

// Each variant takes away one cause and expects its sentence alone to go: Z1 = Z2 = 1 removes the
// one on ZAV, Ea = 1 the one on the isentropic outlet temperature. The polytropic cases expect
// neither that sentence nor the one on Ep = 0.75.
INSTANTIATE_TEST_SUITE_P(
    Audit, ConventionSentences,
    ::testing::Values(
        Conventions{"adiabatic",
                    "ADIABATIC\n25000 14.7 58.8\n60 1.3 16.04\n0.998 0.985 0.76\n",
                    {C::average_compressibility_twice, C::isentropic_outlet_temperature,
                     C::work_done, C::rounded_constants, C::fixed_polytropic_efficiency},
                    {kTwice, kIsentropic, kWork, kConstants, kFixedEp}},
        // ZAV = 1: squared or not, the head is the same.
        Conventions{"adiabatic_z_one",
                    "ADIABATIC\n25000 14.7 58.8\n60 1.3 16.04\n1 1 0.76\n",
                    {C::isentropic_outlet_temperature, C::work_done, C::rounded_constants,
                     C::fixed_polytropic_efficiency},
                    {kIsentropic, kWork, kConstants, kFixedEp}},
        // Ea = 1: the isentropic outlet temperature is the actual one.
        Conventions{"adiabatic_ideal_machine",
                    "adiabatic\n25000 14.7 58.8\n60 1.3 16.04\n0.998 0.985 1\n",
                    {C::average_compressibility_twice, C::work_done, C::rounded_constants,
                     C::fixed_polytropic_efficiency},
                    {kTwice, kWork, kConstants, kFixedEp}},
        Conventions{"polytropic",
                    "polytropic\n100000 300 900\n90 1.26 18.9\n0.96 0.93 0.78\n",
                    {C::average_compressibility_twice, C::work_done, C::rounded_constants},
                    {kTwiceBoth, kWork, kConstants}},
        Conventions{"polytropic_z_one",
                    "POLYTROPIC\n100000 300 900\n90 1.26 18.9\n1 1 0.78\n",
                    {C::work_done, C::rounded_constants},
                    {kWork, kConstants}}));

// A plain TEST under the fixture's name. gtest lists the parameterised cases under
// Audit/ConventionSentences, so the two do not collide, but a filter on ConventionSentences.* runs
// this one alone.
TEST(ConventionSentences, CiteTheCasesOwnFigures) {
  ScratchDir dir;
  const CommandOutcome adiabatic =
      audit_of(dir, "ADIABATIC\n25000 14.7 58.8\n60 1.3 16.04\n0.998 0.985 0.76\n");
  // ZAV = 0.9915: heads 0.85 % below a head with Z once; T1R = 519.67 degR
  // at 60 degF, 0.33 of it 0.064 %; r * Pk = 4 * 4^(0.3/1.3) = 5.51.
  for (const char* figure : {"ZAV = 0.9915", "(-0.85 %)", "(T1R +0.064 % at 60 degF)",
                             "r * Pk = 5.51", "with Ea = 0.76, is 317.8 degF",
                             "its isentropic one 255.9 degF", "not 1545.35 (-0.023 %)"}) {
    // Joins wrapped lines in a copy, so the audit's own layout is still there for the failure
    // message.
    std::string text = adiabatic.out;
    // The sentences are wrapped; the figures are read with the lines joined.
    for (std::size_t at; (at = text.find("\n  ")) != std::string::npos;)
      text.replace(at, 3, " ");
    EXPECT_NE(text.find(figure), std::string::npos) << figure << "\n" << adiabatic.out;
  }
}

// ---------------------------------------------------------------------
// Odd inputs: what each calculation gives or refuses, never a crash.

struct OddCase {
  // A case text with the refusals expected of the two newer calculations and some classic cells.
  // The classic column has no refusal field: its arithmetic runs on whatever was read and shows
  // NaN or INF.
  std::string name;
  std::string text;
  std::string gas;
  std::string ideal_refusal;                               // empty: computed
  std::string gerg_refusal;                                // empty: computed (or no gas)
  std::vector<std::pair<std::string, std::string>> cells;  // label, classic cell
};

void PrintTo(const OddCase& c, std::ostream* out) {
  *out << c.name;
}

class OddInputs : public ::testing::TestWithParam<OddCase> {};

TEST_P(OddInputs, AreReportedAsEachCalculationGivesOrRefusesThem) {
  const OddCase& c = GetParam();
  ScratchDir dir;
  const CommandOutcome outcome = audit_of(dir, c.text, c.gas);
  // One refusal is enough for the status case_rejected, yet the table is still printed and the
  // error text stays empty, because the refusal is part of the report.
  const bool refused = !c.ideal_refusal.empty() || !c.gerg_refusal.empty();
  EXPECT_EQ(outcome.status, refused ? ExitStatus::case_rejected : ExitStatus::completed);
  EXPECT_EQ(outcome.error, "");
  // Long refusals are wrapped onto lines indented by four blanks. Replacing the line feed and the
  // indent, five characters, by one blank makes a message searchable as a whole.
  std::string joined = outcome.out;
  for (std::size_t at; (at = joined.find("\n    ")) != std::string::npos;)
    joined.replace(at, 5, " ");
  EXPECT_EQ(joined.find("  ideal gas: refused: " + c.ideal_refusal + "\n") != std::string::npos,
            !c.ideal_refusal.empty())
      << outcome.out;
  // Searches for the start of the message, so "the suction state" stands for a longer sentence.
  // With no refusal expected the search text ends after "refused: " and would find any GERG-2008
  // refusal.
  EXPECT_EQ(joined.find("  GERG-2008: refused: " + c.gerg_refusal) != std::string::npos,
            !c.gerg_refusal.empty())
      << outcome.out;
  const std::vector<Row> rows = table_of(outcome.out);
  ASSERT_FALSE(rows.empty());
  for (const auto& [label, classic] : c.cells) {
    const Row* row = row_labelled(rows, label);
    ASSERT_NE(row, nullptr) << label;
    // A NaN from 0/0 or inf * 0 carries the sign bit on some processors.
    if (classic == "NaN") {
      EXPECT_TRUE(row->cells[0] == "NaN" || row->cells[0] == "-NaN") << label << row->cells[0];
    } else {
      EXPECT_EQ(row->cells[0], classic) << label;
    }
  }
  // A refused calculation gives its inputs and nothing computed from them.
  if (!c.ideal_refusal.empty()) {
    // The stage's results are withheld together with their difference, while the inputs are still
    // shown.
    EXPECT_EQ(row_labelled(rows, "gas horsepower, hp")->cells[1], "-");
    EXPECT_EQ(row_labelled(rows, "gas horsepower, hp")->cells[2], "-");
    EXPECT_NE(row_labelled(rows, "inlet pressure, psia")->cells[1], "-");
  }
}

// Each case breaks one thing. 14.7 / 58.8 gives the ratio 0.250. A NaN flow is neither zero nor
// positive, so the flow rule refuses it. With k = 1 the exponent (k - 1) / k is 0 and the classic
// head becomes 0 / 0. At -440 degF the gas is at 19.67 degR, about 11 K, which the closed forms
// accept and the equation of state does not.
INSTANTIATE_TEST_SUITE_P(
    Audit, OddInputs,
    ::testing::Values(OddCase{"outlet_below_inlet",
                              "ADIABATIC\n25000 58.8 14.7\n60 1.3 16.04\n0.998 0.985 0.76\n",
                              "methane=1",
                              "the discharge pressure must be above the suction pressure",
                              "the discharge pressure must be above the suction pressure",
                              {{"compression ratio", "0.250"}}},
                      OddCase{"zero_efficiency",
                              "POLYTROPIC\n25000 14.7 58.8\n60 1.3 16.04\n0.998 0.985 0\n",
                              "",
                              "the efficiency must lie in (0, 1]",
                              "",
                              {{"polytropic efficiency, %", "0.000"}}},
                      OddCase{"nan_flow",
                              "ADIABATIC\nNaN 14.7 58.8\n60 1.3 16.04\n0.998 0.985 0.76\n",
                              "methane=1",
                              "the mass flow must be zero or positive",
                              "the mass flow must be zero or positive",
                              {{"gas flow rate, lb/hr", "NaN"}, {"brake horsepower, hp", "NaN"}}},
                      OddCase{"k_one",
                              "ADIABATIC\n25000 14.7 58.8\n60 1 16.04\n0.998 0.985 0.76\n",
                              "",
                              "the ideal gas's isentropic exponent must be above 1",
                              "",
                              {{"adiabatic head, ft", "NaN"}}},
                      // The equation of state refuses the inlet state; the textbook does not.
                      OddCase{"gas_out_of_range",
                              "ADIABATIC\n25000 14.7 58.8\n-440 1.3 16.04\n0.998 0.985 0.76\n",
                              "methane=1",
                              "",
                              "the suction state",
                              {{"inlet temperature, degF", "-440.000"}}}));

TEST(OddInputs, TheEfficiencyAtEp075NeedsNoEfficiencyFromTheCase) {
  // Ea = 0: the stage is refused, but the classic comparison figure, for a
  // polytropic 0.75, does not depend on Ea and every column gives it.
  ScratchDir dir;
  const CommandOutcome outcome =
      audit_of(dir, "ADIABATIC\n25000 14.7 58.8\n60 1.3 16.04\n0.998 0.985 0\n", "methane=1");
  EXPECT_EQ(outcome.status, ExitStatus::case_rejected);
  const std::vector<Row> rows = table_of(outcome.out);
  const Row* row = row_labelled(rows, "adiab. eff. at Ep = 0.75");
  ASSERT_NE(row, nullptr);
  // With r = 4 and k = 1.3 this is (4^0.2308 - 1) / (4^0.3077 - 1) = 0.3770 / 0.5320 = 0.7087, in
  // both the classic and the ideal-gas column.
  EXPECT_NEAR(*number(row->cells[0]), 0.7087, 1e-4);
  EXPECT_NEAR(*number(row->cells[1]), 0.7087, 1e-4);
  EXPECT_NE(row->cells[3], "-");
  // The classic work divides the head by Ea = 0, and the infinity carries through to the
  // horsepower instead of stopping the audit.
  EXPECT_EQ(row_labelled(rows, "gas horsepower, hp")->cells[0], "INF");
}

TEST(PercentDifference, IsInPercentOfTheClassicMagnitude) {
  struct Case {
    std::optional<double> classic, other, expected;
  };
  // Dividing by the magnitude keeps the sign meaningful: from -100 to -90 is +10 %, since the
  // value rose. A classic value that is zero, infinite or absent, or another value that is NaN or
  // absent, gives no percentage.
  const Case cases[] = {
      {100.0, 110.0, 10.0},
      {-100.0, -90.0, 10.0},  // above a negative classic value: positive
      {-100.0, -110.0, -10.0},
      {0.0, 1.0, std::nullopt},
      {HUGE_VAL, 1.0, std::nullopt},
      {1.0, NAN, std::nullopt},
      {std::nullopt, 1.0, std::nullopt},
      {1.0, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<double> got = commands::percent_difference(c.classic, c.other);
    // Checked before either optional is unwrapped; a mismatch ends the test here.
    ASSERT_EQ(got.has_value(), c.expected.has_value());
    if (got) {
      EXPECT_DOUBLE_EQ(*got, *c.expected);
    }
  }
}

// ---------------------------------------------------------------------
// Errors: status 2 and one line for what cannot be read, status 1 and the
// classic reader's diagnostic for a case it rejects; nothing on `out`.

TEST(AuditErrors, HaveTheirStatusAndOneLine) {
  ScratchDir dir;
  dir.write("good.dat", "ADIABATIC\n25000 14.7 58.8\n60 1.3 16.04\n0.998 0.985 0.76\n");
  // The keyword is accepted in capitals or in small letters, not mixed, so "Adiabatic" is refused
  // even though the numbers after it are good.
  dir.write("keyword.dat", "Adiabatic\n25000 14.7 58.8\n60 1.3 16.04\n0.998 0.985 0.76\n");
  // The bad number starts in column 10: seven characters of "25000.0", a comma and a blank come
  // before it. The message must quote it with its semicolon.
  dir.write("number.dat", "ADIABATIC\n25000.0, 14.7;, 58.8\n60 1.3 16.04\n0.998 0.985 0.76\n");
  dir.write("short.dat", "POLYTROPIC\n1 2 3\n4 5 6\n7 8\n");
  dir.write("bad.gas", "methane 0.5\n");
  struct Error {
    std::string file;
    std::string gas;
    ExitStatus status;
    std::string line;  // after "gascomp: audit: "
  };
  // Prefix for the file names. An empty name leaves the directory itself, which opens but cannot
  // be read as a file, hence EISDIR below.
  const std::string at = dir.path() + "/";
  // The system's part of a message is taken from strerror at run time, because its wording differs
  // between platforms. A file that cannot be read or a bad composition gives bad_argument; a file
  // that was read but holds no valid case gives case_rejected.
  const Error errors[] = {
      {"none.dat", "", ExitStatus::bad_argument,
       "cannot read \"" + at + "none.dat\": " + std::strerror(ENOENT)},
      {"", "", ExitStatus::bad_argument, "cannot read \"" + at + "\": " + std::strerror(EISDIR)},
      {"good.dat", "methane=0.5", ExitStatus::bad_argument,
       "--gas: the amounts sum to 0.5, not 1 or 100"},
      {"good.dat", "@" + at + "missing.gas", ExitStatus::bad_argument,
       "--gas: cannot read \"" + at + "missing.gas\": " + std::strerror(ENOENT)},
      {"good.dat", "@" + at + "bad.gas", ExitStatus::bad_argument,
       "--gas: " + at + "bad.gas: the amounts sum to 0.5, not 1 or 100"},
      // A bad composition is found before the case file is read.
      {"none.dat", "methane=0.5", ExitStatus::bad_argument,
       "--gas: the amounts sum to 0.5, not 1 or 100"},
      {"keyword.dat", "methane=1", ExitStatus::case_rejected,
       at + "keyword.dat: record 1: keyword \"Adiabatic     \" not recognised; columns 1 to 14 "
            "must hold ADIABATIC, adiabatic, POLYTROPIC or polytropic from column 1, followed "
            "by blanks only"},
      {"number.dat", "", ExitStatus::case_rejected,
       at + "number.dat: record 2, column 10: \"14.7;\" is not a valid number (inlet pressure "
            "P1)"},
      {"short.dat", "", ExitStatus::case_rejected,
       at + "short.dat: the data ends after 8 of the 9 values; the next one expected is the "
            "polytropic efficiency (value group 3, value 3)"},
  };
  for (const Error& e : errors) {
    const CommandOutcome outcome = evaluate_audit({at + e.file, e.gas});
    EXPECT_EQ(outcome.status, e.status) << e.file << " " << e.gas;
    // The whole text is compared, so a second line or a missing line feed would fail as well.
    EXPECT_EQ(outcome.error, "gascomp: audit: " + e.line + "\n");
    EXPECT_EQ(outcome.out, "");
  }
}

// A gas that starts with "@" names a file, with one component and its amount on a line and "#" for
// comments. Equal output also means that the report does not mention where the composition came
// from.
TEST(AuditErrors, ACompositionFileServesAsTheTextDoes) {
  ScratchDir dir;
  dir.write("DCOMP.DAT", "ADIABATIC\n25000 14.7 58.8\n60 1.3 16.04\n0.998 0.985 0.76\n");
  dir.write("gas.txt", "# natural gas\nmethane 0.9\nethane 0.1\n");
  const CommandOutcome from_file =
      evaluate_audit({dir.file("DCOMP.DAT"), "@" + dir.file("gas.txt")});
  const CommandOutcome from_text =
      evaluate_audit({dir.file("DCOMP.DAT"), "methane=0.9,ethane=0.1"});
  EXPECT_EQ(from_file.status, ExitStatus::completed) << from_file.error;
  EXPECT_EQ(from_file.out, from_text.out);
}

}  // namespace
}  // namespace gascomp
