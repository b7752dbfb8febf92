// The library against the program: the same cases through read_case_text,
// compute and render_report give the program's reports byte for byte, and
// the caller's floating-point settings survive.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "gascomp/gascomp.hpp"
#include "tests/app/process.h"

namespace gascomp {
namespace testing {
// Defined in public_header_alone.cpp and declared by hand here, so the two signatures must be kept
// alike or the link fails.
std::string report_of_alone_header(const CaseInputs& inputs);
}
namespace {

using testing::ScratchDir;

// Cases the program accepts; both agreement tests require exit status 0. They mix separators,
// exponents and letter case, and go to the limits of float: 1e39 is above the largest finite value
// (about 3.4e38) and 1e-46 below the smallest subnormal (about 1.4e-45).
const std::vector<std::string> kCases = {
    "ADIABATIC\n25000.0, 14.7, 58.8\n60.0, 1.3, 16.04\n0.998, 0.985, 0.76\n",
    "polytropic\n50000 100 300\n80 1.3 18.5\n0.98 0.95 0.78\n",
    "POLYTROPIC\n1e5 50 200\n100 1.25 20\n1 0.9 0.7\n",
    "adiabatic\n-100 100 100\n300 1.0 44\n0.5 1.5 1\n",
    "ADIABATIC\n25000 14.7 58.8\n60 1.3 0\n1 1 0.76\n",   // MW 0: infinities
    "POLYTROPIC\n0 0 10\n60 1.3 16.04\n0.998 0.985 0\n",  // 0/0: NaNs
    "ADIABATIC\nINF 14.7 -inf\nNaN 1.3 16.04\n1 1 1\n",
    "POLYTROPIC\n1e39 1e-46 58.8\n-460 1.67 2\n0.2 1.5 1.1\n",
};

// Runs the program in a scratch directory holding DCOMP.DAT, then does the same work in memory.
// The result-file copy is compared with RCOMP.RES and the console copy with standard output.
TEST(Library, AgreesWithTheProgramOnEveryCase) {
  for (const std::string& text : kCases) {
    SCOPED_TRACE(text);
    ScratchDir dir;
    dir.write("DCOMP.DAT", text);
    const testing::RunResult run = testing::run_gascomp(dir.path());
    ASSERT_EQ(run.exit_status, 0) << run.err;

    const CaseText read = read_case_text(text);
    ASSERT_TRUE(read.ok) << read.diagnostic;
    const CaseResults results = compute(read.calculation, read.inputs);
    EXPECT_EQ(
        render_report(read.calculation, results, ReportCopy::result_file, read.type_of_service),
        dir.read("RCOMP.RES"));
    EXPECT_EQ(render_report(read.calculation, results, ReportCopy::console, read.type_of_service),
              run.out);
  }
}

// One CSV field as the command line writes it: the shortest decimal that
// reads back to the same float, or INF, -INF, NaN, -NaN.
float csv_float(const std::string& text) {
  if (text == "INF") return std::numeric_limits<float>::infinity();
  if (text == "-INF") return -std::numeric_limits<float>::infinity();
  if (text == "NaN") return std::numeric_limits<float>::quiet_NaN();
  // Negation flips the sign bit of the NaN, which same_float compares.
  if (text == "-NaN") return -std::numeric_limits<float>::quiet_NaN();
  float value = 0.0f;
  // from_chars ignores the locale, and `end` must reach the end of the text, so a number followed
  // by other characters fails the test.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  EXPECT_TRUE(error == std::errc() && end == text.data() + text.size()) << text;
  return value;
}

// The fields of one CSV record; a quoted field may hold commas and "".
std::vector<std::string> csv_fields(const std::string& line) {
  // Begins with one empty field so that back() is valid from the start; each comma outside quotes
  // adds another, making n commas n + 1 fields.
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      // The doubled quote has to be tested before the closing one, or "a""b" would lose its inner
      // quote and read as ab.
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        fields.back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else if (c != '\r' && c != '\n') {
      // Line-end characters outside quotes are dropped, so a record may be passed with its line
      // end still attached.
      fields.back() += c;
    }
  }
  return fields;
}

// Bits equal, or both NaN with the same sign.
bool same_float(float a, float b) {
  if (std::isnan(a) || std::isnan(b)) {
    // The rest of a NaN's bits are left out of the comparison, because the CSV text carries
    // nothing but its sign.
    return std::isnan(a) && std::isnan(b) && std::signbit(a) == std::signbit(b);
  }
  // Comparing bytes tells 0.0 from -0.0, which == would treat as equal.
  return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(Library, AgreesWithTheCommandLinesCsvOnEveryCase) {
  for (const std::string& text : kCases) {
    SCOPED_TRACE(text);
    ScratchDir dir;
    dir.write("case.dat", text);
    testing::RunOptions options;
    options.arguments = {"--format", "csv", dir.file("case.dat")};
    const testing::RunResult run = testing::run_gascomp(dir.path(), options);
    ASSERT_EQ(run.exit_status, 0) << run.err;
    const std::size_t header_end = run.out.find('\n');
    ASSERT_NE(header_end, std::string::npos);
    const std::vector<std::string> names = csv_fields(run.out.substr(0, header_end));
    const std::vector<std::string> row = csv_fields(run.out.substr(header_end + 1));
    ASSERT_EQ(names.size(), row.size());

    const CaseText read = read_case_text(text);
    const CaseResults results = compute(read.calculation, read.inputs);
    const float* computed = &results.gas_flow_rate;
    // The columns from W to Ec are the case record's fields, in its order,
    // empty where the calculation's report does not show the field. The
    // table's efficiencies are fractions: times 100, the record's percent
    // (a polytropic case keeps Ec in the adiabatic efficiency's field).
    const auto first = std::find(names.begin(), names.end(), "W");
    ASSERT_NE(first, names.end());
    const std::size_t at = static_cast<std::size_t>(first - names.begin());
    constexpr std::size_t kFields = sizeof(CaseResults) / sizeof(float);
    ASSERT_EQ(names[at + kFields - 1], "Ec");
    const bool polytropic = read.calculation == Calculation::polytropic;
    for (std::size_t i = 0; i < kFields; ++i) {
      const std::string& name = names[at + i];
      if (row[at + i].empty()) continue;
      float table = csv_float(row[at + i]);
      float expected = computed[i];
      if (name == "Ea" || name == "Ep" || (name == "Ec" && polytropic)) table *= 100.0f;
      if (name == "Ec" && polytropic) expected = results.adiabatic_efficiency;
      EXPECT_TRUE(same_float(table, expected)) << name << ": " << row[at + i] << " vs " << expected;
    }
  }
}

// Covers a mixed-case first word, a malformed number, empty text and a last line one number short.
// The library's message must equal the program's standard output, and its diagnostic the standard
// error.
TEST(Library, RejectsACaseAsTheProgramDoes) {
  for (const std::string& text :
       {std::string("Adiabatic\n1 2 3\n4 5 6\n7 8 9\n"), std::string("ADIABATIC\n1 1.2.3 3\n"),
        std::string(""), std::string("POLYTROPIC\n1 2 3\n4 5 6\n7 8\n")}) {
    SCOPED_TRACE(text);
    ScratchDir dir;
    dir.write("DCOMP.DAT", text);
    const testing::RunResult run = testing::run_gascomp(dir.path());
    const CaseText read = read_case_text(text);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.message, run.out);
    EXPECT_EQ(read.diagnostic, run.err);
  }
}

TEST(Library, LeavesTheCallersFloatingPointSettings) {
  // Rounding upward would change the last bits of many results. Equal bytes from both callers show
  // that compute does not use the caller's mode, and the check after the call that it leaves that
  // mode in force.
  std::fesetround(FE_UPWARD);
  const CaseInputs inputs{25000, 14.7f, 58.8f, 60, 1.3f, 16.04f, 0.998f, 0.985f, 0.76f};
  const CaseResults upward_caller = compute(Calculation::adiabatic, inputs);
  EXPECT_EQ(std::fegetround(), FE_UPWARD);
  // Put back before the second computation, and so that later tests in this process do not inherit
  // upward rounding.
  std::fesetround(FE_TONEAREST);
  const CaseResults nearest_caller = compute(Calculation::adiabatic, inputs);
  EXPECT_EQ(std::memcmp(&upward_caller, &nearest_caller, sizeof nearest_caller), 0);
  // What a file that includes only the public header computes is the same.
  EXPECT_EQ(testing::report_of_alone_header(inputs),
            render_report(Calculation::polytropic, compute(Calculation::polytropic, inputs),
                          ReportCopy::console) +
                "   ERROR MESSAGE IN THE DATA VALUE\r\n" + version());
}

}  // namespace
}  // namespace gascomp
