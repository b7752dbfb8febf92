// Reading one case by the classic run's rules, from a named file or from
// memory: the same two messages, and diagnostics that name the file.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "calc/case_run.h"
#include "calc/models.h"
#include "calc/run_driver.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/worked_case.h"

namespace gascomp {
namespace {

using testing::ScratchDir;

// Feeds case text to read_case_file through a scratch file, or to run_case_text from memory, and
// checks what the CaseOutcome reports: status, message and diagnostic. message_of joins the
// literal items of the message layout and drops the other items, so that a message compares as a
// plain string. Rejected texts are rows of one parameterised test. The remaining tests cover files
// that cannot be read, the way a name is printed, and a completed run, whose record must match a
// direct call of compute_polytropic.
std::string message_of(const CaseOutcome& outcome) {
  std::string text;
  for (const LayoutItem& item : outcome.message) {
    if (item.kind == LayoutKind::literal) text += item.text;
  }
  return text;
}

struct Rejection {
  std::string text;
  std::string message;
  std::string diagnostic;  // after "gascomp: my case.dat: "
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Rejection's namespace.
// A failing row is then shown by its diagnostic instead of a dump of its bytes.
void PrintTo(const Rejection& rejection, std::ostream* out) {
  *out << rejection.diagnostic;
}

class Rejections : public ::testing::TestWithParam<Rejection> {};

TEST_P(Rejections, NameTheCaseFile) {
  ScratchDir dir;
  dir.write("my case.dat", GetParam().text);
  CaseData record;
  const CaseOutcome outcome = read_case_file(dir.file("my case.dat").c_str(), record);
  EXPECT_FALSE(outcome.completed());
  EXPECT_EQ(outcome.status, ExitStatus::case_rejected);
  EXPECT_EQ(message_of(outcome), GetParam().message);
  EXPECT_EQ(outcome.diagnostic,
            "gascomp: " + dir.file("my case.dat") + ": " + GetParam().diagnostic + "\n");
}

// The rows stop at successive stages: no record, an unknown keyword, a malformed number, too few
// values. In the third, "25000.0," fills columns 1 to 8 and a blank column 9, so "14.7;" starts in
// column 10.
INSTANTIATE_TEST_SUITE_P(
    CaseFiles, Rejections,
    ::testing::Values(
        Rejection{"", "ERROR MESSAGE IN THE DATA VALUE",
                  "the file is empty; its first record must hold the keyword"},
        Rejection{"Adiabatic\n1 2 3\n4 5 6\n7 8 9\n", "DATA FILE DOES NOT EXIST",
                  "record 1: keyword \"Adiabatic     \" not recognised; columns 1 to 14 must "
                  "hold ADIABATIC, adiabatic, POLYTROPIC or polytropic from column 1, followed "
                  "by blanks only"},
        Rejection{"ADIABATIC\n25000.0, 14.7;, 58.8\n", "ERROR MESSAGE IN THE DATA VALUE",
                  "record 2, column 10: \"14.7;\" is not a valid number (inlet pressure P1)"},
        Rejection{"POLYTROPIC\n1 2 3\n4 5 6\n7 8\n", "ERROR MESSAGE IN THE DATA VALUE",
                  "the data ends after 8 of the 9 values; the next one expected is the "
                  "polytropic efficiency (value group 3, value 3)"}));

TEST(CaseRun, AMissingOrUnreadableFileIsTheMissingMessage) {
  ScratchDir dir;
  CaseData record;
  const CaseOutcome missing = read_case_file(dir.file("none.dat").c_str(), record);
  EXPECT_EQ(message_of(missing), "DATA FILE DOES NOT EXIST");
  EXPECT_EQ(missing.diagnostic,
            "gascomp: " + dir.file("none.dat") + ": " + std::strerror(ENOENT) + "\n");
  // A directory can be found but not read as a file. It gets the same message as a missing file,
  // and the errno text alone tells them apart.
  const CaseOutcome directory = read_case_file(dir.path().c_str(), record);
  EXPECT_EQ(message_of(directory), "DATA FILE DOES NOT EXIST");
  EXPECT_EQ(directory.diagnostic, "gascomp: " + dir.path() + ": " + std::strerror(EISDIR) + "\n");
}

TEST(CaseRun, ControlBytesOfANameAreEscaped) {
  CaseData record;
  // The empty text forces a diagnostic that carries the name. Its newline comes out as the four
  // characters \x0A, which keeps the diagnostic on one line.
  const CaseOutcome outcome = run_case_text("", "two\nlines", record);
  EXPECT_EQ(outcome.diagnostic,
            "gascomp: two\\x0Alines: the file is empty; its first record must hold the keyword\n");
}

TEST(CaseRun, DcompDatIsNamedAsTheClassicRunNamesIt) {
  CaseData record;
  const CaseOutcome outcome = run_case_text("ADIABATIC\n", "DCOMP.DAT", record);
  EXPECT_TRUE(outcome.diagnostic.starts_with("gascomp: DCOMP.DAT: the data ends after 0 of"));
}

TEST(CaseRun, ACaseFromMemoryRunsItsModel) {
  const std::string text = "polytropic\n50000 100 300\n80 1.3 18.5\n0.98 0.95 0.78\n";
  CaseData record;
  const CaseOutcome outcome = run_case_text(text, "case", record);
  ASSERT_TRUE(outcome.completed()) << outcome.diagnostic;
  EXPECT_EQ(outcome.status, ExitStatus::completed);
  EXPECT_EQ(outcome.type, CalculationType::polytropic);
  // Lower case as in the keyword read, with four blanks bringing its 10 letters to the 14 columns
  // of the keyword field.
  EXPECT_EQ(outcome.calculation_type_text(), "polytropic    ");
  EXPECT_EQ(outcome.diagnostic, "");

  CaseData expected = testing::worked_case();
  expected.polytropic_efficiency = 0.78f;
  compute_polytropic(expected);
  // The bytes cover inputs and results together, so no rounding difference is tolerated between
  // the two ways of running the model.
  EXPECT_EQ(std::memcmp(&record, &expected, sizeof record), 0);
}

}  // namespace
}  // namespace gascomp
