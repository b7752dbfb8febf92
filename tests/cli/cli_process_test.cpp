// The built program with arguments, as a process: a table of command lines
// with their exit statuses and outputs, none of which touches RCOMP.RES or
// a case file; the sweep against single runs; output files; the chart.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "calc/case_run.h"
#include "calc/report.h"
#include "commands/case_quantities.h"
#include "formats/number_text.h"
#include "tests/cli/chart_tools.h"
#include "tests/cli/cli_process.h"
#include "tests/cli/table_reader.h"
#include "tests/cli/table_record.h"

namespace gascomp {
namespace {

using testing::CliRun;
using testing::ScratchDir;

// The expected texts in this file are built from the same bytes that are written into the scratch
// directories, so a change to an example reaches both sides.
std::string example(const std::string& name) {
  return testing::file_bytes(std::string(GASCOMP_EXAMPLES) + "/" + name + "/DCOMP.DAT");
}

// Planted as RCOMP.RES in each CaseDir. A run that wrote a classic report there would change these
// bytes and be caught by expect_untouched.
const std::string kOldReport = "AN OLDER REPORT\r\n";
// Completes, but with two findings: P1 is 0 psia and E is 76. It separates commands that only list
// warnings, which exit with 0, from check, which exits with 1.
const std::string kSuspect = "ADIABATIC\n25000, 0, 58.8\n60, 1.3, 16.04\n0.998, 0.985, 76\n";
// The stray semicolon makes the second value of record 2 unreadable. "25000.0," takes columns 1 to
// 8 and a blank column 9, so the bad value starts at column 10, the column the expected diagnostic
// names.
const std::string kBroken = "ADIABATIC\n25000.0, 14.7;, 58.8\n60.0, 1.3, 16.04\n0.998 0.985 0.76\n";

// A directory of case files, an older RCOMP.RES and a subdirectory.
struct CaseDir {
  // Without DCOMP.DAT, a command that names no case file has nothing to fall back on; the rows
  // that test that message pass false. The directory adir is there to be named where a file is
  // wanted.
  explicit CaseDir(bool with_dcomp = true) {
    files = {{"good.dat", example("adiabatic")},
             {"poly.dat", example("polytropic")},
             {"bad.dat", kSuspect},
             {"broken.dat", kBroken},
             {"RCOMP.RES", kOldReport}};
    if (with_dcomp) files["DCOMP.DAT"] = example("adiabatic");
    for (const auto& [name, bytes] : files)
      dir.write(name, bytes);
    ::mkdir(dir.file("adir").c_str(), 0755);
  }
  // Every file as it was, and nothing more than `added`.
  void expect_untouched(const std::vector<std::string>& added = {}) const {
    // Checks contents first, then the list of names. The map the files were written from is also
    // the reference, so a file put in with dir.write alone, like the older t.csv below, is not
    // compared here and has to be named in added.
    for (const auto& [name, bytes] : files)
      EXPECT_EQ(dir.read(name), bytes) << name;
    // The names in added must be present, though their contents are left to the caller. As the
    // lists must be equal, a leftover temporary file fails the check as surely as a missing one.
    std::vector<std::string> expected = added;
    for (const auto& entry : files)
      expected.push_back(entry.first);
    expected.push_back("adir");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(dir.names(), expected);
  }

  ScratchDir dir;
  std::map<std::string, std::string> files;
};

// Counts line breaks, so a CR LF pair is one line and a last line without a break is not counted.
std::size_t line_count(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// One command line and what it must do. The defaults carry meaning: a row that says nothing about
// standard error expects it to be empty, while standard output may have any length unless
// out_lines is given. Rows are filled in by position, so a new member belongs at the end.
struct CommandLineRun {
  std::vector<std::string> args;
  int exit_status;
  std::vector<std::string> out_has = {};  // each a part of standard output
  std::vector<std::string> err_has = {};  // each a part of standard error
  long out_lines = -1;                    // lines of standard output (-1: any)
  long err_lines = 0;                     // lines of standard error
  std::vector<std::string> added = {};    // files the run leaves
  bool with_dcomp = true;
};

// gtest finds this by argument-dependent lookup and uses it to show the parameter, so it has to
// stay in the namespace of CommandLineRun. A failing row is then named by its command line and not
// by a dump of bytes.
void PrintTo(const CommandLineRun& run, std::ostream* out) {
  *out << "gascomp";
  for (const std::string& arg : run.args)
    *out << " " << arg;
}

class CommandLines : public ::testing::TestWithParam<CommandLineRun> {};

TEST_P(CommandLines, ExitAndWriteAsTheySay) {
  const CommandLineRun& expected = GetParam();
  // A new directory for each row, so no row can see files another one left.
  const CaseDir cases(expected.with_dcomp);
  const CliRun run = testing::run_cli(cases.dir.path(), expected.args);
  EXPECT_EQ(run.exit_status, expected.exit_status) << run.err;
  for (const std::string& part : expected.out_has)
    EXPECT_NE(run.out.find(part), std::string::npos) << part << " in\n" << run.out;
  for (const std::string& part : expected.err_has)
    EXPECT_NE(run.err.find(part), std::string::npos) << part << " in\n" << run.err;
  // The test for -1 comes first, because the cast would turn it into a huge count.
  if (expected.out_lines >= 0) {
    EXPECT_EQ(line_count(run.out), static_cast<std::size_t>(expected.out_lines)) << run.out;
  }
  // Counted for every row, so an unexpected extra message fails even where the expected part is
  // found.
  EXPECT_EQ(line_count(run.err), static_cast<std::size_t>(expected.err_lines)) << run.err;
  // back() needs a string that is not empty. The final line break also makes the count above
  // right: without it the last message would go uncounted.
  if (!run.err.empty()) {
    EXPECT_EQ(run.err.back(), '\n');
  }
  // Runs after failures too, so a command refused for its arguments must also leave no output file
  // behind.
  cases.expect_untouched(expected.added);
}

const std::string kMissing = "   DATA FILE DOES NOT EXIST\r\n";
const std::string kBadValue = "   ERROR MESSAGE IN THE DATA VALUE\r\n";
// Only the beginning of the header, as out_has looks for parts; the full list of columns is tested
// in case_table_test.cpp.
const std::string kCsvHeader = "file,type,status,message,diagnostic,W,P1,P2,";

// Exit statuses in the rows: 0 for success, 1 for a rejected case or a finding of check, 2 for bad
// arguments, 255 for output that cannot be written. Line counts follow from the input:
// P2=20:200:10 is 19 points, so 20 CSV lines with the header; adding T1=40:100:20, four points,
// gives 19 x 4 = 76 JSON lines, which have no header. Four CSV cases of which three are rejected
// give 5 lines out and 3 diagnostics.
INSTANTIATE_TEST_SUITE_P(
    Program, CommandLines,
    ::testing::Values(
        CommandLineRun{{"--version"}, 0, {"gascomp " GASCOMP_PROJECT_VERSION "\n"}, {}, 1},
        CommandLineRun{{"--help"}, 0, {"Usage:", "sweep", "check", "--format"}},
        CommandLineRun{{"sweep", "--help"}, 0, {"--vary", "--plot", "--allow-large"}},
        CommandLineRun{{"check", "--help"}, 0, {"CASEFILE"}},
        CommandLineRun{{"--frmat", "csv", "good.dat"}, 2, {}, {"--frmat"}, 0, 1},
        CommandLineRun{{"--format", "xml", "good.dat"}, 2, {}, {"xml"}, 0, 1},
        CommandLineRun{{"--format", "csv"}, 2, {}, {"no case file"}, 0, 1},
        CommandLineRun{{"good.dat"}, 0, {"ADIABATIC COMPRESSION CALCULATION"}, {}, 25},
        CommandLineRun{{"--", "good.dat"}, 0, {"ADIABATIC COMPRESSION CALCULATION"}, {}, 25},
        // With several case files, a line names each before its report.
        CommandLineRun{{"good.dat", "poly.dat"},
                       0,
                       {"==> good.dat <==\r\n\r\n\r\n\r\n      ", "POLYTROPIC COMPRESSION",
                        "\r\n==> poly.dat <==\r\n\r\n"},
                       {},
                       1 + 25 + 1 + 31},
        CommandLineRun{{"/?"}, 0, {"Usage: gascomp", "--format"}},
        CommandLineRun{{"sweep", "/?"}, 0, {"Usage: gascomp sweep", "--vary"}},
        CommandLineRun{{"--", "/?"}, 1, {kMissing}, {"gascomp: /?: "}, 1, 1},
        CommandLineRun{{"missing.dat"},
                       1,
                       {kMissing},
                       {"gascomp: missing.dat: No such file or directory\n"},
                       1,
                       1},
        CommandLineRun{{"broken.dat", "good.dat"},
                       1,
                       {"==> broken.dat <==\r\n" + kBadValue + "==> good.dat <==\r\n",
                        "ADIABATIC COMPRESSION"},
                       {"gascomp: broken.dat: record 2, column 10: \"14.7;\" is not a valid "
                        "number (inlet pressure P1)\n"},
                       1 + 1 + 1 + 25,
                       1},
        CommandLineRun{{"adir"}, 1, {kMissing}, {"gascomp: adir: Is a directory\n"}, 1, 1},
        CommandLineRun{{"--format", "csv", "good.dat", "poly.dat"}, 0, {kCsvHeader}, {}, 3},
        CommandLineRun{{"--format", "json", "good.dat", "poly.dat"},
                       0,
                       {"{\"file\":\"good.dat\",\"type\":\"adiabatic\",\"status\":\"completed\""},
                       {},
                       2},
        CommandLineRun{{"--format", "csv", "good.dat", "broken.dat", "missing.dat", "adir"},
                       1,
                       {"broken.dat,adiabatic,rejected,ERROR MESSAGE IN THE DATA VALUE,",
                        "missing.dat,,rejected,DATA FILE DOES NOT EXIST,gascomp: missing.dat: "
                        "No such file or directory,"},
                       {"broken.dat", "missing.dat", "adir"},
                       5,
                       3},
        CommandLineRun{{"--format", "csv", "bad.dat"},
                       0,
                       {"\"P1 = 0 psia is below 1 psia: probably gauge rather than absolute "
                        "pressure, or the wrong unit; E = 76 is above 1: "},
                       {},
                       2},
        CommandLineRun{{"check", "bad.dat"},
                       1,
                       {"bad.dat: P1 = 0 psia is below 1 psia",
                        "bad.dat: E = 76 is above 1: the adiabatic efficiency is a fraction"},
                       {},
                       2},
        CommandLineRun{
            {"check", "good.dat", "poly.dat"}, 1, {"good.dat: the discharge temperature"}, {}, 1},
        CommandLineRun{{"check", "--max-discharge-temperature", "320"}, 0, {}, {}, 0},
        CommandLineRun{
            {"check"}, 1, {}, {"gascomp: DCOMP.DAT: No such file or directory\n"}, 0, 1, {}, false},
        CommandLineRun{{"check", "broken.dat", "bad.dat"},
                       1,
                       {"bad.dat: P1 = 0 psia"},
                       {"gascomp: broken.dat: record 2"},
                       2,
                       1},
        CommandLineRun{{"sweep", "good.dat", "--vary", "P2=20:200:10"}, 0, {kCsvHeader}, {}, 20},
        CommandLineRun{
            {"sweep", "--vary", "P2=20:200:10", "--vary", "T1=40:100:20", "--format", "json"},
            0,
            {"{\"file\":\"DCOMP.DAT\""},
            {},
            76},
        CommandLineRun{
            {"sweep", "good.dat", "--vary", "P2=1:2:0"}, 2, {}, {"the step is zero"}, 0, 1},
        CommandLineRun{
            {"sweep", "good.dat", "--vary", "P2=2:1:1"}, 2, {}, {"must be negative"}, 0, 1},
        CommandLineRun{
            {"sweep", "good.dat", "--vary", "P2=1:2:-1"}, 2, {}, {"must be positive"}, 0, 1},
        CommandLineRun{
            {"sweep", "good.dat", "--vary", "Q=1:2:1"}, 2, {}, {"\"Q\" is not an input"}, 0, 1},
        CommandLineRun{{"sweep", "good.dat", "--vary", "W=1:6000000:1"},
                       2,
                       {},
                       {"6000000 points, more than 5000000"},
                       0,
                       1},
        CommandLineRun{{"sweep", "missing.dat", "--vary", "P2=1:2:1"},
                       1,
                       {},
                       {"gascomp: missing.dat: No such file or directory\n"},
                       0,
                       1},
        CommandLineRun{{"sweep", "adir", "--vary", "P2=1:2:1", "-o", "t.csv"},
                       1,
                       {},
                       {"gascomp: adir: Is a directory\n"},
                       0,
                       1},
        CommandLineRun{{"sweep", "--vary", "P2=1:2:1"},
                       1,
                       {},
                       {"gascomp: DCOMP.DAT: No such file or directory\n"},
                       0,
                       1,
                       {},
                       false},
        CommandLineRun{{"--format", "csv", "-o", "good.dat", "poly.dat", "good.dat"},
                       2,
                       {},
                       {"\"good.dat\" is a case file"},
                       0,
                       1},
        CommandLineRun{{"sweep", "c.svg", "--vary", "P2=20:30:10", "--plot", "c.svg"},
                       2,
                       {},
                       {"\"c.svg\" is a case file"},
                       0,
                       1},
        CommandLineRun{
            {"sweep", "good.dat", "--vary", "P2=20:30:10", "-o", "c.svg", "--plot", "c.svg"},
            2,
            {},
            {"the same file"},
            0,
            1},
        CommandLineRun{{"sweep", "good.dat", "--vary", "P2=20:30:10", "-o", "t.csv"},
                       0,
                       {},
                       {},
                       0,
                       0,
                       {"t.csv"}},
        CommandLineRun{
            {"--format", "json", "-o", "t.json", "good.dat"}, 0, {}, {}, 0, 0, {"t.json"}},
        CommandLineRun{
            {"sweep", "good.dat", "--vary", "P2=20:30:10", "--plot", "c.svg", "--y", "GHP,T2"},
            0,
            {},
            {},
            3,
            0,
            {"c.svg"}},
        // A quantity the case's calculation does not give cannot be drawn.
        CommandLineRun{
            {"sweep", "good.dat", "--vary", "P2=20:30:10", "--plot", "c.svg", "--y", "GHP,Q1"},
            2,
            {},
            {"gascomp: --y Q1: the adiabatic calculation of good.dat gives no Q1 (inlet "
             "volumetric flow); the polytropic one does (see gascomp --help)\n"},
            0,
            1},
        CommandLineRun{
            {"sweep", "poly.dat", "--vary", "P2=20:30:10", "--plot", "c.svg", "--y", "Ea"},
            2,
            {},
            {"--y Ea: the polytropic calculation of poly.dat gives no Ea (adiabatic efficiency); "
             "the adiabatic one does"},
            0,
            1},
        CommandLineRun{
            {"--format", "csv", "-o", "adir", "good.dat"}, 255, {}, {"gascomp: adir: "}, 0, 1}));

// The console report of `gascomp FILE` is the classic run's, byte for
// byte, and no RCOMP.RES is made.
TEST(Program, ReportsAreTheClassicConsoleReports) {
  for (const char* name : {"adiabatic", "polytropic"}) {
    // The classic run takes no arguments and reads DCOMP.DAT. It gets a directory of its own
    // because it writes RCOMP.RES, which would spoil the check of names at the end.
    ScratchDir classic;
    classic.write("DCOMP.DAT", example(name));
    const CliRun expected = testing::run_cli(classic.path(), {});
    ASSERT_EQ(expected.exit_status, 0);

    // Holds only case.dat, so the list of names afterwards proves that the run with an argument
    // created nothing.
    ScratchDir dir;
    dir.write("case.dat", example(name));
    const CliRun run = testing::run_cli(dir.path(), {"case.dat"});
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.out, expected.out);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"case.dat"});
  }
}

// The report of `record`, as the classic run lays it out.
std::string report_of(CalculationType type, ReportVariant variant, const CaseData& record,
                      std::string_view calculation_type) {
  // Renders a record through the library's own layout. Type and keyword are parameters because
  // these tests have only a process's output to go by, not the outcome of reading a case.
  std::string text;
  ReportOutput output = ReportOutput::memory(&text);
  const Report& layout = report_layout(type, variant);
  write_report_title(output, layout);
  write_report_results(output, layout, record, calculation_type);
  return text;
}

// Every CSV value, rounded as the report rounds it, prints what the
// classic run printed: in RCOMP.RES and on the console.
TEST(Program, CsvValuesPrintTheClassicReportsDigits) {
  const std::vector<std::string> cases = {
      example("adiabatic"),
      example("polytropic"),
      "ADIABATIC\n50000 100 300\n80 1.3 18.5\n0.98 0.95 0.78\n",
      "POLYTROPIC\n50000 100 300\n80.35 1.2875 18.5042\n0.98 0.95 0.78\n",
      "ADIABATIC\n25000 14.7 58.8\n60 1.3 16.04\n0.998 0.985 0\n",
      "POLYTROPIC\n0 0 0\n0 0 0\n0 0 0\n",
      "ADIABATIC\n1E30 14.7 58.8\n60 1.3 16.04\n0.998 0.985 0.76\n"};
  for (const std::string& text : cases) {
    // Both runs share this directory: the first writes RCOMP.RES, the second prints the table and
    // has to leave that file alone, since it is read only afterwards.
    ScratchDir classic;
    classic.write("DCOMP.DAT", text);
    const CliRun report = testing::run_cli(classic.path(), {});
    ASSERT_EQ(report.exit_status, 0) << text;

    const CliRun table = testing::run_cli(classic.path(), {"--format", "csv", "DCOMP.DAT"});
    ASSERT_EQ(table.exit_status, 0) << table.err;
    const auto rows = testing::read_csv(table.out);
    ASSERT_TRUE(rows.has_value()) << table.out;
    ASSERT_EQ(rows->size(), 2u);
    // The row's own type column picks the layout, so the record is rebuilt and rendered from the
    // table's text alone.
    const CalculationType type =
        (*rows)[1][1] == "adiabatic" ? CalculationType::adiabatic : CalculationType::polytropic;
    const CaseData record = testing::record_from(type, (*rows)[0], (*rows)[1]);
    // The report shows the keyword as a field of 14 characters. Adding 14 blanks first makes the
    // text long enough whatever the first line is, and the view then cuts it: ADIABATIC keeps 5
    // blanks, POLYTROPIC 4.
    const std::string keyword = text.substr(0, text.find('\n')) + std::string(14, ' ');
    // Looks into keyword without copying it, so keyword has to live until both reports are
    // rendered.
    const std::string_view calculation_type(keyword.data(), 14);
    // The two layouts are checked against different outputs: the result file against RCOMP.RES,
    // the console one against standard output.
    EXPECT_EQ(report_of(type, ReportVariant::result_file, record, calculation_type),
              classic.read("RCOMP.RES"))
        << text;
    EXPECT_EQ(report_of(type, ReportVariant::console, record, calculation_type), report.out)
        << text;
  }
}

// `gascomp sweep examples/adiabatic/DCOMP.DAT --vary P2=20:200:10` gives
// 19 rows, each the values of a single run with that outlet pressure.
TEST(Program, SweepRowsAgreeWithSingleRuns) {
  ScratchDir dir;
  // Run from an empty directory with the case file given by its path, so the sweep cannot be
  // reading a DCOMP.DAT that happens to lie there.
  const CliRun sweep =
      testing::run_cli(dir.path(), {"sweep", std::string(GASCOMP_EXAMPLES) + "/adiabatic/DCOMP.DAT",
                                    "--vary", "P2=20:200:10", "--format", "csv"});
  ASSERT_EQ(sweep.exit_status, 0) << sweep.err;
  EXPECT_EQ(sweep.err, "");
  const auto rows = testing::read_csv(sweep.out);
  ASSERT_TRUE(rows.has_value());
  // A header and 19 points: (200 - 20) / 10 + 1, both ends included.
  ASSERT_EQ(rows->size(), 20u);
  const std::vector<std::string>& header = rows->front();
  // Found by name and not by position. When the name is missing, find returns the end and the
  // index equals the header's size, which the ASSERT below catches.
  const std::size_t p2_column =
      static_cast<std::size_t>(std::find(header.begin(), header.end(), "P2") - header.begin());
  ASSERT_LT(p2_column, header.size());

  const std::string original = example("adiabatic");
  for (int i = 0; i < 19; ++i) {
    const std::vector<std::string>& row = (*rows)[static_cast<std::size_t>(i) + 1];
    // From 20 at i = 0 to 200 at i = 18. The text also serves as the expected cell, as whole
    // numbers of this size print without a point or an exponent.
    const std::string p2 = std::to_string(20 + 10 * i);
    EXPECT_EQ(row[p2_column], p2);
    // The same case with this outlet pressure written in, run alone.
    std::string text = original;
    // The example's second record as it is written there. If the example changes, the ASSERT stops
    // the test; otherwise the replacement would have no valid place to start.
    const std::string group = "25000.0, 14.7, 58.8";
    ASSERT_NE(text.find(group), std::string::npos);
    // Only the outlet pressure changes, so any difference from the sweep's row comes from the
    // sweep.
    text.replace(text.find(group), group.size(), "25000.0, 14.7, " + p2);
    ScratchDir single;
    single.write("DCOMP.DAT", text);
    const CliRun run = testing::run_cli(single.path(), {});
    ASSERT_EQ(run.exit_status, 0);
    // The sweep's row is turned back into a record and rendered, which lets it be compared with a
    // run that prints only reports. Agreement is thus to the digits the two reports show. The
    // keyword passed below is padded to 14 characters by hand.
    const CaseData record = testing::record_from(CalculationType::adiabatic, header, row);
    EXPECT_EQ(
        report_of(CalculationType::adiabatic, ReportVariant::console, record, "ADIABATIC     "),
        run.out)
        << "P2 = " << p2;
    EXPECT_EQ(
        report_of(CalculationType::adiabatic, ReportVariant::result_file, record, "ADIABATIC     "),
        single.read("RCOMP.RES"))
        << "P2 = " << p2;
  }
}

TEST(Program, JsonLinesAreWellFormedAndMatchTheCsv) {
  const CaseDir cases;
  // Six efficiencies, 0.70 to 0.80, by three inlet pressures, 0.5, 150.5 and 300.5, so 18 points.
  // The step 0.02 has no exact binary form, so the count also shows that the end point is not lost
  // to rounding.
  const std::vector<std::string> args = {"sweep",          "poly.dat", "--vary",
                                         "E=0.7:0.8:0.02", "--vary",   "P1=0.5:300.5:150"};
  // The two runs differ only in the format, so row n + 1 of the CSV and line n of the JSON are the
  // same point.
  std::vector<std::string> csv_args = args;
  csv_args.insert(csv_args.end(), {"--format", "csv"});
  std::vector<std::string> json_args = args;
  json_args.insert(json_args.end(), {"--format", "json"});
  const CliRun csv = testing::run_cli(cases.dir.path(), csv_args);
  const CliRun json = testing::run_cli(cases.dir.path(), json_args);
  ASSERT_EQ(csv.exit_status, 0);
  ASSERT_EQ(json.exit_status, 0);
  const auto rows = testing::read_csv(csv.out);
  const auto lines = testing::read_lines(json.out);
  ASSERT_TRUE(rows.has_value() && lines.has_value());
  // The header accounts for the one row more than the JSON has lines.
  ASSERT_EQ(rows->size(), 6u * 3u + 1u);
  ASSERT_EQ(lines->size(), 6u * 3u);
  const std::vector<std::string>& header = rows->front();
  for (std::size_t n = 0; n < lines->size(); ++n) {
    const auto object = testing::JsonParser((*lines)[n]).document();
    ASSERT_TRUE(object.has_value()) << (*lines)[n];
    EXPECT_EQ(object->member_order, header);
    const std::vector<std::string>& row = (*rows)[n + 1];
    // Compares the printed digits, not parsed numbers. Where the polytropic calculation gives no
    // value, the CSV cell is empty and the JSON null must have an empty text to match.
    for (std::size_t c = 5; c + 1 < header.size(); ++c)
      EXPECT_EQ(object->members.at(header[c]).text, row[c]) << header[c];
    // The first input varies fastest; P1 = 0.5 is a finding in every such row.
    const auto e_column = std::find(header.begin(), header.end(), "E") - header.begin();
    std::string e;
    // Start plus index times step, worked out in double and narrowed once. For n = 7 the index is
    // 7 % 6 = 1 and the value 0.72. Adding up the step in float would gather rounding errors and
    // could print other digits.
    formats::append_float(e, static_cast<float>(0.7 + static_cast<double>(n % 6) * 0.02));
    EXPECT_EQ(row[static_cast<std::size_t>(e_column)], e);
    const bool gauge = n < 6;
    // Counts just this finding by how it begins, so other warnings in a row do not disturb the
    // test. Exactly one is wanted where P1 is 0.5 and none elsewhere.
    std::size_t gauge_warnings = 0;
    for (const testing::JsonValue& warning : object->members.at("warnings").items)
      gauge_warnings += warning.text.starts_with("P1 = 0.5 psia is below 1 psia") ? 1 : 0;
    EXPECT_EQ(gauge_warnings, gauge ? 1u : 0u) << (*lines)[n];
  }
}

TEST(Program, AnOutputFileIsReplacedWholeAndOnlyByACompleteTable) {
  const CaseDir cases;
  // The file that has to survive the two failing runs.
  cases.dir.write("t.csv", "an older table\n");
  // Fails on its arguments: a step of zero.
  const CliRun bad = testing::run_cli(cases.dir.path(),
                                      {"sweep", "good.dat", "--vary", "P2=1:2:0", "-o", "t.csv"});
  EXPECT_EQ(bad.exit_status, 2);
  EXPECT_EQ(cases.dir.read("t.csv"), "an older table\n");
  // Fails later, on reading the case, which is a different path from the bad argument above; the
  // older table has to survive this one too.
  const CliRun rejected = testing::run_cli(
      cases.dir.path(), {"sweep", "broken.dat", "--vary", "P2=1:2:1", "-o", "t.csv"});
  EXPECT_EQ(rejected.exit_status, 1);
  EXPECT_EQ(cases.dir.read("t.csv"), "an older table\n");

  // The same sweep on standard output supplies the expected bytes, so the file must hold the whole
  // table and nothing else.
  const CliRun to_stdout =
      testing::run_cli(cases.dir.path(), {"sweep", "good.dat", "--vary", "P2=20:200:10"});
  const CliRun to_file = testing::run_cli(
      cases.dir.path(), {"sweep", "good.dat", "--vary", "P2=20:200:10", "-o", "t.csv"});
  EXPECT_EQ(to_file.exit_status, 0);
  EXPECT_EQ(to_file.out, "");
  EXPECT_EQ(cases.dir.read("t.csv"), to_stdout.out);
  // t.csv must be the only addition: a temporary file left beside it would show up in the list of
  // names.
  cases.expect_untouched({"t.csv"});
}

TEST(Program, AFullStandardOutputIsAnOutputFailure) {
  const CaseDir cases;
  // /dev/full is a Linux device that refuses every write with "No space left on device", which
  // brings about a full disk without filling one.
  const CliRun run = testing::run_cli(cases.dir.path(),
                                      {"sweep", "good.dat", "--vary", "P2=20:200:10"}, "/dev/full");
  EXPECT_EQ(run.exit_status, 255);
  // The whole of standard error is compared, so the failure has to be reported once and not again
  // for each later write.
  EXPECT_EQ(run.err, "gascomp: standard output: WRITE failed: No space left on device\n");
  cases.expect_untouched();
}

TEST(Program, TheChartIsWellFormedNamesItsAxesAndSeriesAndRenders) {
  const CaseDir cases;
  // Three quantities in two units: GHP and BHP share the left axis in hp, and T2 gets the right
  // one in degrees.
  const CliRun run =
      testing::run_cli(cases.dir.path(), {"sweep", "good.dat", "--vary", "P2=20:200:10", "--plot",
                                          "chart.svg", "--y", "GHP,BHP,T2", "-o", "t.csv"});
  ASSERT_EQ(run.exit_status, 0) << run.err;
  const std::string svg = cases.dir.read("chart.svg");
  // The > before a text and the </text> after it tie the name to a whole element, so a label with
  // more in it does not match; the last entry leaves the end open because the list of inputs goes
  // on. The degree sign's literal is split before F, which would otherwise be read as another hex
  // digit.
  for (const char* name :
       {">P2, outlet pressure (psia)</text>", ">GHP, BHP (hp)</text>",
        ">T2 (\xC2\xB0"
        "F)</text>",
        ">GHP, gas horsepower (hp), left axis</text>",
        ">BHP, total brake horsepower (hp), left axis</text>",
        ">T2, outlet temperature (\xC2\xB0"
        "F), right axis</text>",
        "<title>good.dat</title>", ">good.dat</text>",
        ">adiabatic calculation; W = 25000 lb/hr, P1 = 14.7 psia, T1 = 60 \xC2\xB0"
        "F, k = 1.3,"}) {
    EXPECT_NE(svg.find(name), std::string::npos) << name;
  }
  // The checks that need no tool come first. Each skip ends the test there, so what has already
  // been checked still counts.
  if (!testing::have_tool(testing::kXmllint)) GTEST_SKIP() << "xmllint missing (libxml2-utils)";
  EXPECT_EQ(testing::run_tool({testing::kXmllint, "--noout", cases.dir.file("chart.svg")}), 0);

  if (!testing::have_tool(testing::kRsvgConvert)) {
    GTEST_SKIP() << "rsvg-convert missing (librsvg2-bin): the chart was not rendered";
  }
  if (!testing::kCanReadPng) GTEST_SKIP() << "built without libpng: the picture was not read";
  ScratchDir picture_dir;
  const std::string png = picture_dir.file("chart.png");
  // An ASSERT, as there is no picture to read if the conversion failed.
  ASSERT_EQ(testing::run_tool({testing::kRsvgConvert, "--format=png", "--output=" + png,
                               cases.dir.file("chart.svg")}),
            0);
  const auto picture = testing::read_png(png);
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->width, 900u);
  // Widened before the multiplication, so the product is not worked out in 32 bits.
  const std::size_t pixels = std::size_t{picture->width} * picture->height;
  // The tolerance is per channel: 8 here takes 247 to 255 as white. The coloured lines below get
  // 24 and black 40, since smoothed edges are mixed with the background; pixels that are mostly
  // background still do not count.
  const std::size_t white = picture->count(0xffffff, 8);
  EXPECT_LT(white, pixels);
  EXPECT_GT(white, pixels / 2);  // a chart, not a blot
  // Each line in its colour: blue, red and green, each well drawn.
  for (const std::uint32_t colour : {0x1f77b4u, 0xd62728u, 0x2ca02cu})
    EXPECT_GT(picture->count(colour, 24), 300u) << std::hex << colour;
  // The black of the frame, ticks and labels.
  EXPECT_GT(picture->count(0x000000, 40), 2000u);
}

// The chart is SVG, and only a name that says so takes it; any other is a
// bad argument before anything is read or written.
TEST(Program, ThePlotIsWrittenOnlyUnderAnSvgName) {
  // A value for --plot and whether it must be taken.
  struct Name {
    const char* plot;
    bool taken;
  };
  // What counts is the last extension, in any case of letters, with something before it: c.svg.png
  // ends in the wrong one, and .svg or adir/.svg has no name in front of it.
  for (const Name& name :
       {Name{"c.svg", true}, Name{"C.SVG", true}, Name{"c.Svg", true}, Name{"adir/c.svg", true},
        Name{"c.png", false}, Name{"c.svg.png", false}, Name{"c.svgz", false}, Name{"c", false},
        Name{"svg", false}, Name{".svg", false}, Name{"adir/.svg", false}, Name{"c.pdf", false}}) {
    const CaseDir cases;
    // The table goes to a file as well, so that a refused name can be shown to have stopped that
    // output too.
    const CliRun run = testing::run_cli(
        cases.dir.path(),
        {"sweep", "good.dat", "--vary", "P2=20:30:10", "--plot", name.plot, "-o", "t.csv"});
    if (name.taken) {
      EXPECT_EQ(run.exit_status, 0) << name.plot << ": " << run.err;
      EXPECT_EQ(run.err, "");
      // Read under the very name that was given, so the case of its letters and its directory must
      // have been kept.
      EXPECT_TRUE(cases.dir.read(name.plot).starts_with("<?xml ")) << name.plot;
    } else {
      EXPECT_EQ(run.exit_status, 2) << name.plot;
      EXPECT_EQ(run.err, "gascomp: --plot " + std::string(name.plot) +
                             ": the chart is an SVG image; name a file ending in .svg (see "
                             "gascomp --help)\n");
      // Called with nothing added: neither the chart nor t.csv may exist after a refusal.
      cases.expect_untouched();
    }
  }
}

// Fixed paths, tested with have_tool before use, so a machine without the tools skips the checks
// and does not fail them.
constexpr const char* kPython = "/usr/bin/python3";
constexpr const char* kJq = "/usr/bin/jq";

// Each line one strict JSON document (no NaN or Infinity tokens, UTF-8),
// each quantity a number, null, or a string that float() reads as a
// value that is not finite.
constexpr const char* kStrictJsonLines = R"(
import json, math, sys
def refuse(token):
    raise ValueError("not JSON: " + token)
texts = {"file", "type", "status", "message", "diagnostic", "warnings"}
with open(sys.argv[1], encoding="utf-8", errors="strict") as lines:
    for line in lines:
        row = json.loads(line, parse_constant=refuse)
        for key, value in row.items():
            if key in texts or value is None or type(value) in (int, float):
                continue
            if not (isinstance(value, str) and value in ("inf", "-inf", "nan", "-nan")
                    and not math.isfinite(float(value))):
                sys.exit(key + ": " + repr(value))
)";

// The JSON tables, infinities, NaNs and names that are not UTF-8 among
// them, read by Python's json module and by jq where they are installed.
TEST(Program, JsonTablesAreStrictJsonThatOtherToolsRead) {
  const bool python = testing::have_tool(kPython);
  const bool jq = testing::have_tool(kJq);
  // Skips only when both are missing; with one of them the files are still written and that tool's
  // checks are made.
  if (!python && !jq) GTEST_SKIP() << "neither python3 nor jq is installed";
  ScratchDir dir;
  dir.write("good.dat", example("adiabatic"));
  dir.write("poly.dat", example("polytropic"));
  // An efficiency of 0 makes the horsepower infinite, and the negative flow in the next file turns
  // its sign. nan.dat gives 0/0.
  dir.write("inf.dat", "ADIABATIC\n25000 14.7 58.8\n60 1.3 16.04\n0.998 0.985 0\n");
  dir.write("minus.dat", "ADIABATIC\n-25000 14.7 58.8\n60 1.3 16.04\n0.998 0.985 0\n");
  dir.write("nan.dat", "POLYTROPIC\n0 0 0\n0 0 0\n0 0 0\n");
  // A name with a two-byte UTF-8 letter, a tab and a control character: the letter has to pass
  // through and the other two have to be escaped.
  dir.write("caf\xC3\xA9 \t\x01.dat", example("polytropic"));
  // Latin-1 bytes in both the name and a value. The value cannot be read, so the case is rejected
  // and its row has a diagnostic to write as well.
  dir.write("latin\xE9.dat", "ADIABATIC\n25000, 14\xE9.7, 58.8\n");
  dir.write("script.py", kStrictJsonLines);
  const std::vector<std::vector<std::string>> runs = {
      {"--format", "json", "-o", "batch.json", "good.dat", "poly.dat", "inf.dat", "minus.dat",
       "nan.dat", "caf\xC3\xA9 \t\x01.dat", "latin\xE9.dat", "missing\xFF.dat"},
      {"sweep", "inf.dat", "--vary", "W=-1:1:0.5", "--format", "json", "-o", "sweep.json"},
  };
  for (const std::vector<std::string>& args : runs) {
    const CliRun run = testing::run_cli(dir.path(), args);
    // The batch holds cases that are rejected, so its status is not expected to be 0. What must
    // not happen is 2, a refusal of the arguments, which would leave no table to look at.
    ASSERT_NE(run.exit_status, 2) << run.err;
  }
  const std::string batch = dir.read("batch.json");
  // One line for each of the eight files named, the rejected and the missing ones included.
  EXPECT_EQ(line_count(batch), 8u);
  // The entry nan" has no opening quote so that it matches both "nan" and "-nan": the sign of the
  // NaN from 0/0 depends on the processor.
  for (const char* part :
       {"\"GHP\":\"inf\"", "\"GHP\":\"-inf\"", "\"Ep\":null", "nan\"",
        "\"file\":\"latin\xEF\xBF\xBD.dat\"", "caf\xC3\xA9 \\u0009\\u0001.dat"}) {
    EXPECT_NE(batch.find(part), std::string::npos) << part << " in\n" << batch;
  }
  EXPECT_NE(dir.read("sweep.json").find("\"GHP\":\"-inf\""), std::string::npos);
  for (const char* table : {"batch.json", "sweep.json"}) {
    if (python) {
      // The script stops with an error at the first line that is not strict JSON or holds an
      // unexpected value, which makes the exit status the verdict.
      EXPECT_EQ(testing::run_tool({kPython, dir.file("script.py"), dir.file(table)}), 0) << table;
    }
    if (jq) {
      // With -e, jq also fails when its last result is null or false, so the final line must have
      // a status besides being readable.
      EXPECT_EQ(testing::run_tool({kJq, "-e", ".status", dir.file(table)}), 0) << table;
    }
  }
}

// On a terminal, a long sweep shows where it is on standard error; the
// line is blanked out at the end.
TEST(Program, ALongSweepShowsProgressOnATerminal) {
  // The rows here are of no interest; the test reads only what the program writes to its terminal.
  const CaseDir cases;
  int terminal = -1;
  // Starts the child with its standard streams on a new pseudo-terminal, whose other end the
  // parent reads. A plain pipe would not do, as the progress line is meant for a terminal.
  const pid_t pid = ::forkpty(&terminal, nullptr, nullptr, nullptr);
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // Standard output goes to /dev/null, so two million rows do not flood the terminal and what
    // the parent reads comes from standard error.
    const int null = ::open("/dev/null", O_WRONLY);
    // The child leaves with _exit so that it does not run the test program's exit handlers or
    // flush its buffers a second time. The statuses 126 and 127 tell a failed set-up from a failed
    // exec, and both fail the check for 0 below.
    if (null < 0 || ::chdir(cases.dir.path().c_str()) != 0) ::_exit(126);
    ::dup2(null, 1);
    ::execl(GASCOMP_BINARY, GASCOMP_BINARY, "sweep", "good.dat", "--vary", "W=1:2000000:1",
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  std::string seen;
  char buffer[4096];
  // Reads until the child is gone: on Linux the read then fails with EIO instead of returning 0,
  // so both end the loop. This has to come before waitpid, or a child blocked on a full terminal
  // buffer and a waiting parent would hold each other up.
  for (;;) {
    const ssize_t got = ::read(terminal, buffer, sizeof buffer);
    if (got <= 0) break;
    seen.append(buffer, static_cast<std::size_t>(got));
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::close(terminal);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // The line starts with a carriage return, which is how each update writes over the one before.
  // The total named next is the 2000000 points of W=1:2000000:1, below the limit of 5000000 that
  // would refuse the sweep.
  EXPECT_NE(seen.find("\rgascomp: sweep: "), std::string::npos) << seen;
  EXPECT_NE(seen.find(" of 2000000 points ("), std::string::npos) << seen;
  // The last character takes the cursor back to the start of the line, so what the terminal shows
  // next begins there.
  EXPECT_TRUE(seen.ends_with("\r")) << seen;
}

}  // namespace
}  // namespace gascomp
