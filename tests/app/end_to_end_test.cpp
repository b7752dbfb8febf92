// The built program, run as a process in a fresh directory per case.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/app/process.h"

namespace gascomp {
namespace {

using testing::RunOptions;
using testing::RunResult;
using testing::ScratchDir;

// Runs the built program on whole case files and checks what a user would see: exit status, both
// output streams and the bytes of RCOMP.RES. Expected reports are put together line by line from
// small helpers, once as the file has them and once as the console does. A table of case texts
// goes through check_case twice, without and with an older report in place, and the remaining
// tests spoil the case file, the result file or the console. Three exit statuses are told apart: 0
// for a report, 1 for a rejected case, 255 for output that failed.
constexpr const char* kCaseFile = "DCOMP.DAT";
constexpr const char* kResultFile = "RCOMP.RES";
const std::string kMissingMessage = "   DATA FILE DOES NOT EXIST\r\n";
const std::string kBadValueMessage = "   ERROR MESSAGE IN THE DATA VALUE\r\n";
// At 3027 bytes it is longer than either new report (1644 or 2035 bytes), and its recognisable
// words start at byte 3002. A new report written over it without cutting the rest would leave
// those words behind.
const std::string kOlderReport = std::string(3000, 'o') + "\r\nAN OLDER, LONGER REPORT\r\n";

// Both worked cases use the same nine values, so their reports differ through the keyword alone.
const std::string kWorkedAdiabatic = "ADIABATIC\n50000 100 300\n80 1.3 18.5\n0.98 0.95 0.78\n";
const std::string kWorkedPolytropic = "POLYTROPIC\n50000 100 300\n80 1.3 18.5\n0.98 0.95 0.78\n";

std::string example(const std::string& name) {
  // A file that cannot be opened gives an empty text, which the program rejects, so the size
  // checks in the calling test fail.
  std::FILE* in =
      std::fopen((std::string(GASCOMP_EXAMPLES) + "/" + name + "/DCOMP.DAT").c_str(), "rb");
  std::string text;
  if (in != nullptr) {
    // The character is held in an int so that EOF stays distinct from a byte of value 255.
    for (int c; (c = std::fgetc(in)) != EOF;)
      text.push_back(static_cast<char>(c));
    std::fclose(in);
  }
  return text;
}

// A report line: the label from column 6, the field from column 60.
std::string value_line(const std::string& label, const std::string& field) {
  // Five blanks and a label padded to 54 columns put the field in column 60. A label may have at
  // most 54 characters: beyond that the unsigned subtraction wraps round and the string cannot be
  // built.
  return "     " + label + std::string(54 - label.size(), ' ') + field + "\r\n";
}
std::string label_line(const std::string& label) {
  // For a label whose value stands on the line after it; there is no padding.
  return "     " + label + "\r\n";
}
std::string title(const std::string& text) {
  // Accounts for five line ends: three blank lines, the centred title and the row of stars.
  return "\r\n\r\n\r\n" + std::string(26, ' ') + text + "\r\n" + std::string(78, '*') + "\r\n";
}

// The variants differ in a few labels and in the average compressibility line, which only the file
// has. Labels are padded, so that line alone makes the difference in size: 5 + 54 + 8 + 2 = 69
// bytes, from 1575 to 1644. The figures depend on one another: losses of 51.003 are 3 percent of
// 1700.101, and 1751.104 is their sum.
std::string worked_adiabatic_report(bool file) {
  std::string r = title("ADIABATIC COMPRESSION CALCULATION");
  // The keyword is shown as its whole 14-column field, trailing blanks included.
  r += value_line("TYPE OF SERVICE:", "ADIABATIC     ");
  r += value_line("GAS FLOWRATE, lb/hr.:", "   50000.000");
  r += value_line(file ? "INLET PRESSURE, psia:" : "SUCTION PRESSURE, psia:", "     100.000");
  r += value_line(file ? "OUTLET PRESSURE, psia:" : "DISCHARGE PRESSURE, psia:", "     300.000");
  r += value_line("COMPRESSION RATIO:", "       3.000");
  r += value_line("INLET TEMPERATURE, oF:", "      80.000");
  r += value_line("RATIO OF SPECIFIC HEATS CAPACITIES, K:", "       1.300");
  r += value_line("MOLECULAR WEIGHT OF GAS, lb/lb-mole:", "      18.500");
  r += value_line("INLET COMPRESSIBILITY FACTOR, Z1:", "  0.9800");
  r += value_line("OUTLET COMPRESSIBILITY FACTOR, Z2:", "  0.9500");
  if (file) r += value_line("AVERAGE COMPRESSIBILITY FACTOR, ZAV:", "  0.9650");
  r += value_line("ADIABATIC EFFICIENCY, %:", " 78.0000");
  r += label_line("CALCULATED ADIABATIC EFFICIENCY FROM");
  r += value_line("POLYTROPIC EFFICIENCY:", "       0.717");
  r += value_line("ADIABATIC HEAD, ft.:", "   52512.730");
  r += value_line("OUTLET TEMPERATURE, oF:", "     235.823");
  r += value_line(file ? "WORK DONE, ft.-lbf/lbm:" : "WORK DONE, ft.- lbf/lbm:", "  218047.320");
  r += value_line("GAS HORSEPOWER, hp:", "    1700.101");
  r += value_line("MECHANICAL LOSSES, hp:", "      51.003");
  r += value_line("TOTAL BRAKE HORSEPOWER, hp:", "    1751.104");
  // This rule starts with a blank; the one that ends the polytropic report does not.
  r += " " + std::string(78, '-') + "\r\n";
  return r;
}

// Here both variants have the same lines and the same 2035 bytes. The file shows the two exponents
// with four decimals and the console with three, but both fields are 12 wide; the other
// differences are in labels and vanish in the padding.
std::string worked_polytropic_report(bool file) {
  std::string r = title("POLYTROPIC COMPRESSION CALCULATION");
  r += value_line("TYPE OF SERVICE:", "POLYTROPIC    ");
  r += value_line("GAS FLOWRATE, lb/hr.:", "   50000.000");
  r += value_line("INLET PRESSURE, psia:", "     100.000");
  r += value_line("OUTLET PRESSURE, psia:", "     300.000");
  r += value_line("COMPRESSION RATIO:", "       3.000");
  r += value_line("INLET TEMPERATURE, oF:", "      80.000");
  // The exponent follows from k = 1.3 and efficiency 0.78: 1.3 * 0.78 / (1 - 1.3 * 0.22) = 1.014 /
  // 0.714 = 1.4202.
  r += value_line("POLYTROPIC EXPONENT, n:", file ? "      1.4202" : "       1.420");
  r += value_line("RATIO OF SPECIFIC HEAT CAPACITIES, k:", file ? "      1.3000" : "       1.300");
  r += value_line("MOLECULAR WEIGHT OF GAS, lb/lb-mole:", "      18.500");
  r += value_line("INLET DENSITY, lbm/ft^3:", "      0.3258");
  r += value_line("INLET VOLUMETRIC FLOW RATE, ft^3/min:", "    2557.800");
  r += value_line("OUTLET DENSITY, lbm/ft^3:", "      0.7283");
  r += value_line("OUTLET VOLUMETRIC FLOWRATE, ft^3/min.:", "    1144.153");
  r += value_line("INLET COMPRESSIBILITY FACTOR, Z1:", "  0.9800");
  r += value_line("OUTLET COMPRESSIBILITY FACTOR, Z2:", "  0.9500");
  r += value_line(
      file ? "AVERAGE COMPRESSIBILITY FACTOR,  ZAV:" : "AVERAGE COMPRESSIBILITY FACTOR, ZAV:",
      "  0.9650");
  r += value_line("POLYTROPIC EFFICIENCY (%):", "  78.000");
  r += value_line("CALCULATED ADIABATIC EFFICIENCY (%):", "  75.131");
  r += value_line("POLYTROPIC HEAD, ft:", "   54517.972");
  r += value_line("ADIABATIC HEAD, ft:", "   52512.730");
  r += value_line("OUTLET TEMPERATURE, oF:", "     287.401");
  r += value_line(file ? "WORK DONE, ft.-lbf/lbm:" : "WORK DONE, ft.- lbf/lbm:", "  243153.820");
  r += value_line("GAS HORSEPOWER, hp:", "    1765.021");
  r += value_line("MECHANICAL LOSSES, hp:", "      52.951");
  r += value_line("TOTAL BRAKE HORSEPOWER, hp:", "    1817.972");
  r += std::string(78, '-') + "\r\n";
  return r;
}

// For tests that rely on file modes, which do not hold root back.
RunOptions unprivileged() {
  RunOptions options;
  options.unprivileged = true;
  return options;
}

RunOptions to_full_device() {
  RunOptions options;
  // This device can be opened but refuses each write as if the disk were full.
  options.stdout_path = "/dev/full";
  return options;
}

// Without a text no case file is written, which is how a missing one is tested. The caller owns
// the directory, so it can place files before the run and read the result after it.
RunResult run_case_text(const ScratchDir& dir, const std::optional<std::string>& case_text,
                        const RunOptions& options = {}) {
  if (case_text) dir.write(kCaseFile, *case_text);
  return testing::run_gascomp(dir.path(), options);
}

TEST(EndToEnd, WorkedAdiabaticCase) {
  ScratchDir dir;
  const RunResult run = run_case_text(dir, kWorkedAdiabatic);
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(dir.read(kResultFile), worked_adiabatic_report(true));
  EXPECT_EQ(run.out, worked_adiabatic_report(false));
  EXPECT_EQ(dir.read(kResultFile).size(), 1644u);
  EXPECT_EQ(run.out.size(), 1575u);
}

TEST(EndToEnd, WorkedPolytropicCase) {
  ScratchDir dir;
  const RunResult run = run_case_text(dir, kWorkedPolytropic);
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(dir.read(kResultFile), worked_polytropic_report(true));
  EXPECT_EQ(run.out, worked_polytropic_report(false));
  EXPECT_EQ(run.out.size(), 2035u);
}

std::size_t count_lines(const std::string& text) {
  std::size_t lines = 0;
  // Stepping over both characters of a pair moves the search on; a line feed without its carriage
  // return is not counted.
  for (std::size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += 2)
    ++lines;
  return lines;
}

TEST(EndToEnd, BundledExamples) {
  struct Example {
    const char* name;
    std::size_t file_lines, file_bytes, console_lines, console_bytes;
    // In the polytropic row the type of service is in lower case, so this line also shows that the
    // keyword is reported as typed.
    const char* line;  // one line each variant shows
  };
  // The adiabatic console report is one line and 69 bytes shorter than the file, for want of the
  // average compressibility line.
  const Example examples[] = {
      {"adiabatic", 26, 1644, 25, 1575,
       "     MOLECULAR WEIGHT OF GAS, lb/lb-mole:                        16.040\r\n"},
      {"polytropic", 31, 2035, 31, 2035,
       "     TYPE OF SERVICE:                                      polytropic    \r\n"},
  };
  for (const Example& e : examples) {
    ScratchDir dir;
    const RunResult run = run_case_text(dir, example(e.name));
    const std::string file = dir.read(kResultFile);
    EXPECT_EQ(run.exit_status, 0) << e.name;
    EXPECT_EQ(count_lines(file), e.file_lines) << e.name;
    EXPECT_EQ(file.size(), e.file_bytes) << e.name;
    EXPECT_EQ(count_lines(run.out), e.console_lines) << e.name;
    EXPECT_EQ(run.out.size(), e.console_bytes) << e.name;
    EXPECT_NE(file.find(e.line), std::string::npos) << e.name;
    EXPECT_NE(run.out.find(e.line), std::string::npos) << e.name;
  }
}

// The names follow the message on the console: missing also covers a keyword that is not
// recognised, although the file is there.
enum class Outcome { report, missing, bad_value };

struct CaseFileCase {
  const char* name;
  std::optional<std::string> text;  // nullopt: no DCOMP.DAT at all
  Outcome outcome;
  // For reports: the case file whose report this one must equal.
  std::optional<std::string> same_as = std::nullopt;
};

// The plain form of the case; rows that merely write the same values differently must give exactly
// its report.
const std::string kAdiabaticExample =
    "ADIABATIC\n25000.0, 14.7, 58.8\n60.0, 1.3, 16.04\n0.998, 0.985, 0.76\n";

std::vector<CaseFileCase> case_file_cases() {
  // Starts with the line feed that ends record 1, so whatever a row puts before it belongs to the
  // keyword record.
  const std::string groups = "\n25000.0, 14.7, 58.8\n60.0, 1.3, 16.04\n0.998, 0.985, 0.76\n";
  // The keyword is judged before the values, so ISOTHERMAL with bad values counts as missing. Text
  // after the three values of a group is a remark: with six values on one record the last three
  // are passed over, the efficiencies fill group 2, and group 3 finds no data. The bad value l6.04
  // begins with a letter l. In the column 15 row, 9 letters and 5 blanks fill the 14 keyword
  // columns exactly.
  std::vector<CaseFileCase> cases = {
      {"no case file", std::nullopt, Outcome::missing},
      {"empty case file", "", Outcome::bad_value},
      {"keyword only", "ADIABATIC\n", Outcome::bad_value},
      {"eight values", "ADIABATIC\n25000 14.7 58.8\n60 1.3 16.04\n0.998 0.985\n",
       Outcome::bad_value},
      {"bad value", "ADIABATIC\n25000 14.7 58.8\n60 1.3 l6.04\n0.998 0.985 0.76\n",
       Outcome::bad_value},
      {"six values on one record",
       "ADIABATIC\n25000.0, 14.7, 58.8, 60.0, 1.3, 16.04\n0.998, 0.985, 0.76\n",
       Outcome::bad_value},
      {"bad value with unknown keyword", "ISOTHERMAL\nx y z\n", Outcome::missing},
      {"remarks after the values",
       "ADIABATIC\n25000.0, 14.7, 58.8   flow, suction, discharge\n60.0, 1.3, 16.04 temp\n"
       "0.998, 0.985, 0.76 z\n",
       Outcome::report, kAdiabaticExample},
      {"blank records between groups",
       "ADIABATIC\n\n  \n25000.0, 14.7, 58.8\n\n60.0, 1.3, 16.04\n\t\n0.998, 0.985, 0.76\n",
       Outcome::report, kAdiabaticExample},
      {"CR LF line ends",
       "ADIABATIC\r\n25000.0, 14.7, 58.8\r\n60.0, 1.3, 16.04\r\n0.998, 0.985, 0.76\r\n",
       Outcome::report, kAdiabaticExample},
      {"no final line feed", "ADIABATIC\n25000.0, 14.7, 58.8\n60.0, 1.3, 16.04\n0.998, 0.985, 0.76",
       Outcome::report, kAdiabaticExample},
      {"values in other forms", "ADIABATIC\n2.5E4 1.47D1 58.8\n60 1.3 16.04\n.998 .985 .76\n",
       Outcome::report, kAdiabaticExample},
      {"null value", "ADIABATIC\n25000.0,,58.8\n60.0, 1.3, 16.04\n0.998, 0.985, 0.76\n",
       Outcome::report},
      {"efficiency as a percentage",
       "ADIABATIC\n25000.0, 14.7, 58.8\n60.0, 1.3, 16.04\n0.998, 0.985, 76\n", Outcome::report},
      {"keyword then text from column 15", "ADIABATIC     remark" + groups, Outcome::report,
       kAdiabaticExample},
      {"mixed-case keyword", "Adiabatic" + groups, Outcome::missing},
      {"keyword with more text", "ADIABATIC CASE" + groups, Outcome::missing},
      {"keyword with a number", "ADIABATIC 2" + groups, Outcome::missing},
      {"leading blank", " ADIABATIC" + groups, Outcome::missing},
      {"polytropic with suffix", "POLYTROPIC-2" + groups, Outcome::missing},
      {"other calculation", "ISOTHERMAL" + groups, Outcome::missing},
      {"UTF-8 byte-order mark",
       "\xEF\xBB\xBF"
       "ADIABATIC" +
           groups,
       Outcome::report, kAdiabaticExample},
  };
  // Four spellings with four endings give 16 rows. Blanks, a tab or the carriage return of a CR LF
  // line end may follow the keyword without spoiling it.
  for (const char* keyword : {"ADIABATIC", "adiabatic", "POLYTROPIC", "polytropic"}) {
    for (const char* after : {"", "   ", "\r", "\t"}) {
      cases.push_back(
          {"recognised keyword", std::string(keyword) + after + groups, Outcome::report});
    }
  }
  return cases;
}

// Runs the reference case in a directory of its own, so the run under test is not disturbed.
std::string report_of(const std::string& case_text) {
  ScratchDir dir;
  run_case_text(dir, case_text);
  return dir.read(kResultFile);
}

// Plays one row. The older report has to be in place before the run, since the point is what the
// program does to it.
void check_case(const CaseFileCase& c, bool older_report) {
  SCOPED_TRACE(std::string(c.name) + (older_report ? ", older report present" : ", no report"));
  ScratchDir dir;
  if (older_report) dir.write(kResultFile, kOlderReport);
  const RunResult run = run_case_text(dir, c.text);
  if (c.outcome == Outcome::report) {
    EXPECT_EQ(run.err, "");
  } else {
    // One line on standard error says why (the diagnostics tests check its words).
    EXPECT_EQ(run.err.rfind("gascomp: DCOMP.DAT: ", 0), 0u) << run.err;
    // The first line feed must also be the last character, which means exactly one line. On an
    // empty text both sides would be npos and agree, so the prefix check before it is needed as
    // well.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  }
  switch (c.outcome) {
    case Outcome::report: {
      EXPECT_EQ(run.exit_status, 0);
      const std::string file = dir.read(kResultFile);
      // The two sizes are those of a complete adiabatic and a complete polytropic report; a cut
      // one matches neither.
      EXPECT_TRUE(file.size() == 1644 || file.size() == 2035) << file.size();
      EXPECT_EQ(file.find("AN OLDER"), std::string::npos);
      if (c.same_as) {
        // The whole file is compared, so every computed figure has to agree with the reference.
        EXPECT_EQ(file, report_of(*c.same_as));
      }
      break;
    }
    case Outcome::missing:
    case Outcome::bad_value:
      EXPECT_EQ(run.exit_status, 1);
      EXPECT_EQ(run.out, c.outcome == Outcome::missing ? kMissingMessage : kBadValueMessage);
      // A rejected case must leave an older report byte for byte as it was. Without one, the
      // result depends on how far the run came: no case file means no result file, while a case
      // file that was opened and then rejected leaves an empty one.
      if (older_report) {
        EXPECT_EQ(dir.read(kResultFile), kOlderReport);
      } else if (!c.text) {
        EXPECT_FALSE(dir.exists(kResultFile));  // not even created
      } else {
        EXPECT_TRUE(dir.exists(kResultFile));
        EXPECT_EQ(dir.read(kResultFile), "");
      }
      break;
  }
}

TEST(EndToEnd, CaseFileEdgesWithAndWithoutAnOlderReport) {
  // Both runs are needed: one shows what is created from nothing, the other that an older report
  // is replaced whole or left alone.
  for (const CaseFileCase& c : case_file_cases()) {
    check_case(c, false);
    check_case(c, true);
  }
}

TEST(EndToEnd, CaseFileThatIsADirectoryIsMissing) {
  ScratchDir dir;
  // The name exists but holds no data, so the check is that the program treats it like an absent
  // file and creates no result.
  ASSERT_EQ(::mkdir(dir.file(kCaseFile).c_str(), 0755), 0);
  const RunResult run = testing::run_gascomp(dir.path());
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.out, kMissingMessage);
  EXPECT_FALSE(dir.exists(kResultFile));
}

TEST(EndToEnd, ReadOnlyCaseFileIsReadNormally) {
  ScratchDir dir;
  dir.write(kCaseFile, kWorkedAdiabatic);
  ASSERT_EQ(::chmod(dir.file(kCaseFile).c_str(), 0444), 0);
  // The unprivileged user needs write access to the directory, because the result file is created
  // there.
  ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
  if (!testing::can_run_unprivileged())
    GTEST_SKIP() << "root without setpriv: cannot drop privileges";
  const RunResult run = testing::run_gascomp(dir.path(), unprivileged());
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.out, worked_adiabatic_report(false));
  // The case file must come through the run unchanged.
  EXPECT_EQ(dir.read(kCaseFile), kWorkedAdiabatic);
}

TEST(EndToEnd, UnreadableCaseFileIsMissing) {
  if (!testing::can_run_unprivileged())
    GTEST_SKIP() << "root without setpriv: cannot drop privileges";
  ScratchDir dir;
  dir.write(kCaseFile, kWorkedAdiabatic);
  ASSERT_EQ(::chmod(dir.file(kCaseFile).c_str(), 0000), 0);
  // With the directory open to all, only the mode of the case file can stop the run.
  ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
  const RunResult run = testing::run_gascomp(dir.path(), unprivileged());
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.out, kMissingMessage);
  EXPECT_FALSE(dir.exists(kResultFile));
}

// Checks the form of the report on a failed open or write: status 255 and at least three lines,
// each starting with "? ", that name the operation and where it failed. The result file appears as
// connection 1.
void expect_error_report(const RunResult& run, const std::string& operation, bool console) {
  EXPECT_EQ(run.exit_status, 255);
  EXPECT_EQ(run.err.rfind("? ", 0), 0u) << run.err;
  std::size_t lines = 0;
  for (std::size_t at = 0; at < run.err.size(); ++lines) {
    EXPECT_EQ(run.err.compare(at, 2, "? "), 0) << run.err;
    const std::size_t end = run.err.find('\n', at);
    // A last line without a line feed still counts, and moving to the end of the text stops the
    // loop. Empty text gives 0 lines and fails the check for three.
    at = end == std::string::npos ? run.err.size() : end + 1;
  }
  EXPECT_GE(lines, 3u);
  EXPECT_NE(run.err.find(operation), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(console ? "console" : "connection 1"), std::string::npos) << run.err;
}

TEST(EndToEnd, ResultFileThatIsADirectory) {
  ScratchDir dir;
  ASSERT_EQ(::mkdir(dir.file(kResultFile).c_str(), 0755), 0);
  const RunResult run = run_case_text(dir, kWorkedAdiabatic);
  // The failure belongs to opening, before any output, so the console stays empty.
  expect_error_report(run, "OPEN", false);
  EXPECT_NE(run.err.find("Is a directory"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
}

TEST(EndToEnd, ReadOnlyResultFileFailsAtTheTitle) {
  if (!testing::can_run_unprivileged())
    GTEST_SKIP() << "root without setpriv: cannot drop privileges";
  ScratchDir dir;
  dir.write(kCaseFile, kWorkedAdiabatic);
  dir.write(kResultFile, kOlderReport);
  ASSERT_EQ(::chmod(dir.file(kResultFile).c_str(), 0444), 0);
  // The directory would allow the file to be replaced by another; the test requires that the
  // file's own read-only mode is respected all the same.
  ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
  const RunResult run = testing::run_gascomp(dir.path(), unprivileged());
  // The file can still be opened for reading, so the failure shows at the first write and not at
  // the opening.
  expect_error_report(run, "WRITE", false);
  EXPECT_EQ(run.out, "");  // the console title follows the file's: nothing shown
  EXPECT_EQ(dir.read(kResultFile), kOlderReport);
}

TEST(EndToEnd, ResultFileThatCannotBeCreated) {
  if (!testing::can_run_unprivileged())
    GTEST_SKIP() << "root without setpriv: cannot drop privileges";
  ScratchDir dir;
  dir.write(kCaseFile, kWorkedAdiabatic);
  ASSERT_EQ(::chmod(dir.file(kCaseFile).c_str(), 0444), 0);
  // Write access is taken away last, since the case file has to be put there first. Its mode of
  // 0444 keeps it readable, which leaves creating the result file as the step that fails.
  ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
  const RunResult run = testing::run_gascomp(dir.path(), unprivileged());
  expect_error_report(run, "OPEN", false);
  EXPECT_NE(run.err.find("Permission denied"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_FALSE(dir.exists(kResultFile));
}

TEST(EndToEnd, FullConsoleEndsTheRunAndKeepsTheOlderReport) {
  if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full on this machine";
  // The third text is rejected for its keyword, and there the short message itself cannot be
  // written: the run ends with 255 instead of the usual 1.
  for (const std::string& case_text :
       {kWorkedAdiabatic, kWorkedPolytropic, std::string("ISOTHERMAL\n")}) {
    ScratchDir dir;
    dir.write(kResultFile, kOlderReport);
    const RunResult run = run_case_text(dir, case_text, to_full_device());
    expect_error_report(run, "WRITE", true);
    EXPECT_NE(run.err.find("No space left on device"), std::string::npos) << run.err;
    // A report that did not reach the console must not replace the older file either.
    EXPECT_EQ(dir.read(kResultFile), kOlderReport);
  }
}

TEST(EndToEnd, FullResultFileIsReportedAfterTheConsoleReport) {
  if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full on this machine";
  ScratchDir dir;
  // The link lets the result file open normally and makes its writes fail for lack of space.
  ASSERT_EQ(::symlink("/dev/full", dir.file(kResultFile).c_str()), 0);
  const RunResult run = run_case_text(dir, kWorkedAdiabatic);
  expect_error_report(run, "WRITE", false);
  EXPECT_NE(run.err.find("No space left on device"), std::string::npos) << run.err;
  // The console report is complete, so this failure surfaces after it, unlike that of a read-only
  // result file, which stops the run at the title.
  EXPECT_EQ(run.out, worked_adiabatic_report(false));
}

}  // namespace
}  // namespace gascomp
