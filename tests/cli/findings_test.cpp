// The checks of suspect inputs: each finding, its limits, the value it is
// about, and a clean case; the checks of whole case files (the model's
// results, decimal commas in the text) and the scanner behind the latter;
// the discharge temperature limit on the command line.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "commands/check_findings.h"
#include "commands/decimal_comma.h"
#include "commands/findings.h"
#include "tests/cli/cli_process.h"
#include "tests/support/scratch_dir.h"
#include "textio/value_list_reader.h"

namespace gascomp::commands {
namespace {

// The adiabatic example: nothing to find.
constexpr CaseValues kClean = {25000.0f, 14.7f, 58.8f, 60.0f, 1.3f, 16.04f, 0.998f, 0.985f, 0.76f};

// Gives the index of an input by walking kCaseInputs until the symbol matches, so the cases below
// can name P1 or E and need not know their place in the record. A symbol that is not in the table
// yields kCaseInputCount, one past the last input; callers have to index with that in mind.
std::size_t place_of(std::string_view symbol) {
  std::size_t place = 0;
  while (place < kCaseInputCount && kCaseInputs[place]->symbol != symbol)
    ++place;
  return place;
}

// One row of the table below: the inputs and the exact set of findings they must give. The rows
// that expect 0 leave the test before text and about are read, so what stands there (some say "k"
// or "MW") has no effect on them.
struct Suspect {
  const char* what;
  CaseValues inputs;
  Findings expected;
  const char* text;   // part of the first sentence
  const char* about;  // the value the first finding is about
};

CaseValues with(std::string_view symbol, float value) {
  CaseValues inputs = kClean;
  // The checked at() is used for the write, because place_of reports an unknown symbol only
  // through an index past the inputs.
  inputs.at(place_of(symbol)) = value;
  return inputs;
}

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// Suspect. Failure messages then show the row's name and not a dump of the struct.
void PrintTo(const Suspect& suspect, std::ostream* out) {
  *out << suspect.what;
}

// Holds no state of its own; it ties the parameter type to the test, and the rows come from the
// instantiation below.
class Suspects : public ::testing::TestWithParam<Suspect> {};

// Takes each row through both steps, first the bit set of findings and then the sentences made
// from it. The type is fixed to adiabatic, which is why the expected texts speak of the adiabatic
// efficiency; the polytropic wording is checked in SeveralAreListedInOrder.
TEST_P(Suspects, AreFoundAndNamed) {
  const Suspect& s = GetParam();
  const Findings found = find_suspect_inputs(s.inputs);
  EXPECT_EQ(found, s.expected) << s.what;
  const std::vector<std::string> texts = finding_texts(found, s.inputs, CalculationType::adiabatic);
  // A clean case must give no sentence at all. It has to return here, as the checks that follow
  // need a first sentence and a lowest bit.
  if (s.expected == 0) {
    EXPECT_TRUE(texts.empty());
    return;
  }
  // The comparison of the bit sets above does not stop the test when it fails, so this one must:
  // front() on an empty vector is undefined.
  ASSERT_FALSE(texts.empty());
  EXPECT_NE(texts.front().find(s.text), std::string::npos) << texts.front();
  for (const std::string& text : texts)
    EXPECT_EQ(text.find('\n'), std::string::npos);
  // Isolates the lowest set bit, which is the finding listed first. With found = 0110 in binary,
  // found - 1 is 0101, its complement ends in 1010, and the two together leave 0010. For the gauge
  // outlet row, with two bits set, this picks one finding whose input can be looked up.
  const auto first = static_cast<Finding>(found & ~(found - 1));
  EXPECT_EQ(finding_input(first), place_of(s.about));
}

// Kept as named floats so that rows can negate them. Negating a NaN flips its sign bit, and the
// text for k is expected to show that as -NaN.
const float kInf = INFINITY;
const float kNaN = NAN;

INSTANTIATE_TEST_SUITE_P(
    Findings, Suspects,
    ::testing::Values(
        Suspect{"clean", kClean, 0, "", ""},
        Suspect{"gauge inlet", with("P1", 0.0f), kInletPressureLow,
                "P1 = 0 psia is below 1 psia: probably gauge", "P1"},
        Suspect{"inlet just below", with("P1", 0.99f), kInletPressureLow, "P1", "P1"},
        Suspect{"inlet at 1 psia",
                [] {
                  // P2 is lowered along with P1 to give a ratio of 2, so that the stage ratio
                  // plays no part in this row. It shows that exactly 1 psia is no longer
                  // kInletPressureLow but still falls under the metric limit of 3 psia.
                  CaseValues in = with("P1", 1.0f);
                  in[place_of("P2")] = 2.0f;
                  return in;
                }(),
                kInletPressureMetric, "P1 = 1 psia is below 3 psia: probably bar or MPa", "P1"},
        Suspect{"inlet in bar", with("P1", 1.013f), kInletPressureMetric,
                "(1.013 bar is 14.69 psia, 1.013 MPa is 146.9 psia)", "P1"},
        Suspect{"inlet at 3 psia",
                [] {
                  // Both limits are met exactly: 3 psia is not below 3, and 12 / 3 = 4 is not
                  // above 4. With the clean P2 of 58.8 the ratio would be 19.6 and the row would
                  // no longer be clean.
                  CaseValues in = with("P1", 3.0f);
                  in[place_of("P2")] = 12.0f;
                  return in;
                }(),
                0, "", ""},
        Suspect{"gauge outlet", with("P2", 0.5f), kOutletPressureLow | kNoCompression,
                "P2 = 0.5 psia is below 1 psia", "P2"},
        Suspect{"equal pressures", with("P2", 14.7f), kNoCompression,
                "P2 = 14.7 psia is not above P1 = 14.7 psia", "P2"},
        Suspect{"expansion", with("P2", 10.0f), kNoCompression, "not above P1", "P2"},
        Suspect{"percent", with("E", 76.0f), kEfficiencyPercent,
                "E = 76 is above 1: the adiabatic efficiency is a fraction", "E"},
        Suspect{"efficiency of 1", with("E", 1.0f), kEfficiencyOne,
                "E = 1 is a machine without losses: the adiabatic efficiency", "E"},
        Suspect{"efficiency just below 1", with("E", 0.999f), 0, "", ""},
        Suspect{"zero efficiency", with("E", 0.0f), kEfficiencyNotPositive,
                "E = 0 is not above 0: the adiabatic efficiency is a fraction", "E"},
        Suspect{"negative efficiency", with("E", -0.76f), kEfficiencyNotPositive, "E = -0.76", "E"},
        Suspect{"point one place off", with("E", 0.078f), kEfficiencyLow,
                "E = 0.078 is below 0.5, lower than any working compressor's adiabatic "
                "efficiency: probably 0.78 with the decimal point one place off",
                "E"},
        Suspect{"point two places off", with("E", 0.0076f), kEfficiencyLow,
                "probably 0.76 with the decimal point two places off", "E"},
        Suspect{"tenfold still too low", with("E", 0.04f), kEfficiencyLow,
                "a real machine has 0.7 to 0.9", "E"},
        Suspect{"low efficiency", with("E", 0.3f), kEfficiencyLow,
                "E = 0.3 is below 0.5, lower than any working compressor's adiabatic efficiency: "
                "a real machine has 0.7 to 0.9",
                "E"},
        Suspect{"efficiency of 0.5", with("E", 0.5f), 0, "", ""},
        Suspect{"k of 1", with("k", 1.0f), kRatioTooLow, "k = 1 is not above 1", "k"},
        Suspect{"k below 1", with("k", 0.4f), kRatioTooLow, "k = 0.4", "k"},
        Suspect{"k of 1.67", with("k", 1.67f), 0, "", "k"},
        Suspect{"k above 1.67", with("k", 1.68f), kRatioTooHigh, "k = 1.68 is above 1.67", "k"},
        Suspect{"MW of 2", with("MW", 2.0f), 0, "", "MW"},
        Suspect{"MW below 2", with("MW", 1.99f), kWeightOutOfRange,
                "MW = 1.99 lb/lb-mole is outside 2 to 300", "MW"},
        Suspect{"MW of 300", with("MW", 300.0f), 0, "", "MW"},
        Suspect{"MW above 300", with("MW", 301.0f), kWeightOutOfRange, "MW", "MW"},
        Suspect{"Z1 low", with("Z1", 0.1f), kInletZOutOfRange, "Z1 = 0.1 is outside 0.2 to 1.5",
                "Z1"},
        Suspect{"Z1 high", with("Z1", 1.6f), kInletZOutOfRange, "Z1", "Z1"},
        Suspect{"Z2 high", with("Z2", 98.5f), kOutletZOutOfRange, "Z2 = 98.5", "Z2"},
        Suspect{"Z at both limits",
                [] {
                  // Z1 sits on the lower limit and Z2 on the upper one, so a single row shows that
                  // both ends of 0.2 to 1.5 belong to the range.
                  CaseValues in = with("Z1", 0.2f);
                  in[place_of("Z2")] = 1.5f;
                  return in;
                }(),
                0, "", ""},
        Suspect{"absolute zero", with("T1", -460.0f), kBelowAbsoluteZero,
                "T1 = -460 F is not above absolute zero", "T1"},
        Suspect{"below absolute zero", with("T1", -500.0f), kBelowAbsoluteZero, "T1 = -500 F",
                "T1"},
        Suspect{"just above absolute zero", with("T1", -459.9f), 0, "", "T1"},
        Suspect{"Rankine inlet", with("T1", 540.0f), kInletTemperatureHigh,
                "T1 = 540 F is at or above 400 F, hot for a compressor inlet: a Rankine or "
                "Kelvin value? (540 R is 80 F, 540 K is 512.3 F)",
                "T1"},
        Suspect{"inlet at 400 F", with("T1", 400.0f), kInletTemperatureHigh, "T1 = 400 F", "T1"},
        Suspect{"inlet just below 400 F", with("T1", 399.9f), 0, "", ""},
        Suspect{"flow per second", with("W", 6.3f), kFlowOutOfScale,
                "W = 6.3 lb/hr is below 100 lb/hr: probably a flow per second or per minute, or in "
                "t/h or MMSCFD (6.3 lb/s is 22680 lb/hr, 6.3 lb/min is 378 lb/hr)",
                "W"},
        Suspect{"no flow", with("W", 0.0f), kFlowOutOfScale, "W = 0 lb/hr is not above 0", "W"},
        Suspect{"flow of 100 lb/hr", with("W", 100.0f), 0, "", ""},
        Suspect{"flow of 1e7 lb/hr", with("W", 1e7f), 0, "", ""},
        Suspect{"volume flow", with("W", 2e7f), kFlowOutOfScale,
                "W = 2e+07 lb/hr is above 1e+07 lb/hr, more than any one compressor moves", "W"},
        Suspect{"one stage to 300 psia", with("P2", 300.0f), kStageRatioHigh,
                "the pressure ratio P2/P1 = 20.41 is above 4, too much for the one stage the case "
                "describes: probably 3 stages of 2.73 each",
                "P2"},
        Suspect{"ratio just above 4", with("P2", 58.81f), kStageRatioHigh, "2 stages of 2", "P2"},
        // P1 below 3 psia is the finding; the ratio it makes is not another.
        Suspect{"ratio of a metric inlet", with("P1", 1.0f), kInletPressureMetric, "P1 = 1 psia",
                "P1"},
        Suspect{"infinite flow", with("W", kInf), not_finite_bit(0), "W = INF is infinite", "W"},
        Suspect{"minus infinite pressure", with("P1", -kInf), not_finite_bit(1),
                "P1 = -INF is infinite", "P1"},
        // A value that is not a number is not checked otherwise: P2 would
        // also be "not above P1".
        Suspect{"NaN outlet pressure", with("P2", kNaN), not_finite_bit(2),
                "P2 = NaN is not a number", "P2"},
        Suspect{"NaN k", with("k", -kNaN), not_finite_bit(4), "k = -NaN is not a number", "k"},
        Suspect{"NaN efficiency", with("E", kNaN), not_finite_bit(8), "E = NaN is not a number",
                "E"}));

// Seven of the nine inputs are wrong at once; only W and P2 are in order. The sentences do not
// follow the order of the inputs: E is the last input but comes second, and T1 is the fourth input
// but comes last. P1 = 0 gives no ratio finding on top of its own.
TEST(Findings, SeveralAreListedInOrder) {
  const CaseValues in = {25000.0f, 0.0f, 58.8f, -500.0f, 1.0f, 1.5f, 0.1f, 2.0f, 76.0f};
  const std::vector<std::string> texts =
      finding_texts(find_suspect_inputs(in), in, CalculationType::polytropic);
  // Must be fatal on failure, since the lines below index up to texts[6].
  ASSERT_EQ(texts.size(), 7u);
  EXPECT_TRUE(texts[0].starts_with("P1 = 0 psia"));
  EXPECT_TRUE(texts[1].starts_with("E = 76 is above 1: the polytropic efficiency"));
  EXPECT_TRUE(texts[2].starts_with("k = 1 "));
  EXPECT_TRUE(texts[3].starts_with("MW = 1.5 "));
  EXPECT_TRUE(texts[4].starts_with("Z1 = 0.1 "));
  EXPECT_TRUE(texts[5].starts_with("Z2 = 2 "));
  EXPECT_TRUE(texts[6].starts_with("T1 = -500 F"));
}

// Whole case files as check reads them: the findings of their inputs, of
// the model's results and of their text, in the order listed.
struct CheckedCase {
  const char* what;
  std::string text;
  // A list and not a bit set as in Suspect, because here the order of the findings is part of what
  // is checked.
  std::vector<Finding> expected;  // in order
  const char* first_text = "";    // part of the first line
  // Last and with a default, so that rows which do not concern the limit can leave it out.
  double limit = kDefaultMaxDischargeTemperature;
};

void PrintTo(const CheckedCase& c, std::ostream* out) {
  *out << c.what;
}

// A case file: the keyword, then the three value records.
std::string case_file(const char* keyword, const char* flow_and_pressures,
                      const char* temperature_k_mw = "60, 1.3, 16.04",
                      const char* z_and_efficiency = "0.998, 0.985, 0.78") {
  // The pieces go in as they are, separators included, so a row can write 14,7 or leave out the
  // blanks. Each piece is one record, with the keyword as record 1; hence a comma in the flow and
  // pressures is reported for record 2.
  return std::string(keyword) + "\n" + flow_and_pressures + "\n" + temperature_k_mw + "\n" +
         z_and_efficiency + "\n";
}

class CheckedCases : public ::testing::TestWithParam<CheckedCase> {};

// Reads the text into a record as a case file is read, then hands both to check_findings and
// compares the findings one by one in order. Every listed finding must also be a single line and
// name the same input that finding_input gives for it.
TEST_P(CheckedCases, ListTheirFindingsInOrder) {
  const CheckedCase& c = GetParam();
  CaseData record;
  ValueListReader reader(c.text);
  const CaseOutcome outcome = read_case(reader, "case.dat", record);
  // Stops here if the case could not be read, because outcome.type is dereferenced next.
  ASSERT_TRUE(outcome.completed()) << outcome.diagnostic;
  // The text is passed beside the record because the record cannot show a decimal comma: once
  // read, 14,7 is just the two values 14 and 7.
  const std::vector<ListedFinding> listed = check_findings(c.text, record, *outcome.type, c.limit);
  std::vector<Finding> found;
  for (const ListedFinding& finding : listed) {
    found.push_back(finding.finding);
    EXPECT_EQ(finding.text.find('\n'), std::string::npos) << finding.text;
    EXPECT_EQ(finding.input, finding_input(finding.finding)) << finding.text;
  }
  EXPECT_EQ(found, c.expected);
  if (!listed.empty()) {
    EXPECT_NE(listed.front().text.find(c.first_text), std::string::npos) << listed.front().text;
  }
}

// The same values as kClean, as a file. The isentropic outlet is about 256 F, a rise of 196 F;
// divided by E = 0.76 that is 258 F, so the gas really leaves at about 318 F. The rows with limits
// of 300, 317.9 and 320 F lie on either side of that.
const std::string kAdiabaticExample =
    case_file("ADIABATIC", "25000.0, 14.7, 58.8", "60.0, 1.3, 16.04", "0.998, 0.985, 0.76");

// The comma rows show how one slip brings other findings with it. In 22680, 14,7, 101,3 the first
// three values are 22680, 14 and 7, so P2 = 7 is below P1 = 14: no compression and a negative
// horsepower. In 22,680, 14.7, 40 they are 22, 680 and 14.7, so the flow is below 100 as well. The
// decimal comma is expected first, ahead of its consequences. Rows with an efficiency of 0 or
// below expect no discharge temperature finding.
INSTANTIATE_TEST_SUITE_P(
    Findings, CheckedCases,
    ::testing::Values(
        CheckedCase{"sound", case_file("ADIABATIC", "22680, 14.7, 40"), {}},
        CheckedCase{"sound polytropic",
                    "polytropic\n100000\n300.0   900.0\n90 1.26 18.9\n"
                    "0.96 0.93 0.78\n",
                    {}},
        CheckedCase{
            "efficiency 0.078",
            case_file("ADIABATIC", "22680, 14.7, 40", "60, 1.3, 16.04", "0.998, 0.985, 0.078"),
            {kEfficiencyLow, kDischargeTemperatureHigh},
            "probably 0.78 with the decimal point one place off"},
        CheckedCase{"efficiency 0",
                    case_file("ADIABATIC", "22680, 14.7, 40", "60, 1.3, 16.04", "0.998, 0.985, 0"),
                    {kEfficiencyNotPositive},
                    "E = 0 is not above 0"},
        CheckedCase{
            "negative efficiency",
            case_file("ADIABATIC", "22680, 14.7, 40", "60, 1.3, 16.04", "0.998, 0.985, -0.78"),
            {kEfficiencyNotPositive, kNegativeHorsepower},
            "E = -0.78 is not above 0"},
        CheckedCase{"efficiency exactly 1",
                    case_file("POLYTROPIC", "22680, 14.7, 40", "60, 1.3, 16.04", "0.998, 0.985, 1"),
                    {kEfficiencyOne},
                    "the polytropic efficiency of a real one is below 1"},
        CheckedCase{"a Rankine inlet temperature",
                    case_file("ADIABATIC", "22680, 14.7, 40", "540, 1.3, 16.04"),
                    {kInletTemperatureHigh, kDischargeTemperatureHigh},
                    "a Rankine or Kelvin value? (540 R is 80 F"},
        CheckedCase{"pressures in bar, flow in kg/h",
                    case_file("ADIABATIC", "10288, 1.013, 2.7", "20, 1.3, 16.04"),
                    {kInletPressureMetric},
                    "P1 = 1.013 psia is below 3 psia: probably bar or MPa"},
        CheckedCase{"14.7 to 300 psia in one stage",
                    case_file("ADIABATIC", "22680, 14.7, 300"),
                    {kStageRatioHigh, kDischargeTemperatureHigh},
                    "P2/P1 = 20.41 is above 4"},
        CheckedCase{"decimal commas",
                    case_file("ADIABATIC", "22680, 14,7, 101,3"),
                    {kDecimalComma, kNoCompression, kNegativeHorsepower},
                    "record 2: 14,7 and 101,3 look like 14.7 and 101.3 written with decimal "
                    "commas; a case file needs a decimal point, and a comma separates values: W, "
                    "P1 and P2 were read as 22680, 14 and 7, and the rest of the record not at all "
                    "(likely the cause of the other findings)"},
        CheckedCase{"a decimal comma the values leave over",
                    case_file("ADIABATIC", "22680, 14.7, 40", "60, 1,3, 16.04"),
                    {kDecimalComma, kRatioTooLow},
                    "record 3: 1,3 looks like 1.3 written with a decimal comma"},
        CheckedCase{
            "a decimal comma alone on its record",
            case_file("ADIABATIC", "22680, 14.7, 40", "60, 1.3, 16.04", "0.998, 0.985, 0,78"),
            {kDecimalComma, kEfficiencyNotPositive},
            "0,78 looks like 0.78"},
        CheckedCase{"a thousands separator",
                    case_file("ADIABATIC", "22,680, 14.7, 40"),
                    {kDecimalComma, kNoCompression, kFlowOutOfScale, kNegativeHorsepower},
                    "22,680 looks like 22.680 (or 22680 with a thousands separator)"},
        // Three values each, separated by commas alone: commas, not decimal commas.
        CheckedCase{"commas without blanks",
                    "POLYTROPIC\n100000,300,900\n90,1.26,18.9\n"
                    "0.96,0.93,0.78\n",
                    {}},
        CheckedCase{"pressures swapped, commas without blanks",
                    case_file("ADIABATIC", "22680,40,14"),
                    {kNoCompression, kNegativeHorsepower},
                    "P2 = 14 psia is not above P1 = 40 psia"},
        CheckedCase{"decimal points and commas", case_file("ADIABATIC", "22680,14.7,40"), {}},
        CheckedCase{"the example at 300 F",
                    kAdiabaticExample,
                    {kDischargeTemperatureHigh},
                    "T1 + (T2s - T1)/E = 318 F (the report's outlet temperature T2s = 256 F is "
                    "the isentropic one; E = 0.76) is above 300 F"},
        CheckedCase{"the example at 320 F", kAdiabaticExample, {}, "", 320.0},
        CheckedCase{"the example at 317.9 F",
                    kAdiabaticExample,
                    {kDischargeTemperatureHigh},
                    "is above 317.9 F",
                    317.9},
        CheckedCase{"polytropic at 4:1",
                    "POLYTROPIC\n100000, 300, 1200\n90 1.26 18.9\n"
                    "0.96 0.93 0.78\n",
                    {kDischargeTemperatureHigh},
                    "the polytropic outlet temperature T2 = 333."}));

// The actual discharge temperature from the isentropic one the report
// shows, and the polytropic report's own.
TEST(Findings, DischargeTemperature) {
  CaseValues in = kClean;
  CaseData adiabatic = case_record(CalculationType::adiabatic, in);
  // Must run before the comparisons below, which read the outlet temperature from the computed
  // record.
  compute_case(CalculationType::adiabatic, adiabatic);
  const double t1 = in[place_of("T1")];
  // The losses add to the temperature rise: the actual rise is the isentropic one divided by E.
  // With E below 1 the result must lie above the outlet temperature in the report, which the next
  // check confirms.
  EXPECT_DOUBLE_EQ(discharge_temperature(adiabatic, in, CalculationType::adiabatic),
                   t1 + (adiabatic.outlet_temperature - t1) / in[place_of("E")]);
  EXPECT_GT(discharge_temperature(adiabatic, in, CalculationType::adiabatic),
            adiabatic.outlet_temperature);
  // An efficiency of 0 would divide by zero, a negative one would turn the rise into a fall, and
  // 76 would shrink 196 F to under 3 F. The answer is NaN instead, which compares as not above any
  // limit. Only the inputs change here; the record is still the one computed at E = 0.76.
  for (const float e : {0.0f, -0.5f, 76.0f}) {
    in[place_of("E")] = e;
    EXPECT_TRUE(std::isnan(discharge_temperature(adiabatic, in, CalculationType::adiabatic)));
  }
  CaseData polytropic = case_record(CalculationType::polytropic, kClean);
  compute_case(CalculationType::polytropic, polytropic);
  // Compared exactly, since the polytropic outlet temperature is to be returned as it is, with no
  // correction by E.
  EXPECT_EQ(discharge_temperature(polytropic, kClean, CalculationType::polytropic),
            polytropic.outlet_temperature);
}

// The scanner of decimal commas over the text of case files.
struct CommaText {
  const char* what;
  std::string text;
  // The members of each record are, in order: the record number, the suspect numbers as written,
  // the index of the first input the record supplies, how many inputs it supplies, whether values
  // are left over, and whether blanks separate the values.
  std::vector<DecimalCommaRecord> expected;
};

void PrintTo(const CommaText& c, std::ostream* out) {
  *out << c.what;
}

class CommaTexts : public ::testing::TestWithParam<CommaText> {};

TEST_P(CommaTexts, FindTheRecordsWithDecimalCommas) {
  const CommaText& c = GetParam();
  const std::vector<DecimalCommaRecord> found = find_decimal_commas(c.text);
  // Fatal on a mismatch, because the loop indexes both vectors with the same n.
  ASSERT_EQ(found.size(), c.expected.size());
  for (std::size_t n = 0; n < found.size(); ++n) {
    EXPECT_EQ(found[n].record, c.expected[n].record);
    EXPECT_EQ(found[n].numbers, c.expected[n].numbers);
    EXPECT_EQ(found[n].first, c.expected[n].first);
    EXPECT_EQ(found[n].count, c.expected[n].count);
    EXPECT_EQ(found[n].surplus, c.expected[n].surplus);
    EXPECT_EQ(found[n].separated_by_blanks, c.expected[n].separated_by_blanks);
  }
}

// The second and third groups, written with decimal points, so that a row which only varies the
// first group can be flagged for nothing else.
const std::string kGroups23 = "60, 1.3, 16.04\n0.998, 0.985, 0.76\n";

// In 22680, 14,7, 101,3 there are five values for three inputs, so surplus is true. In 22680,14,7
// there are exactly three and no blanks, so both flags are false; a file of that shape,
// 22680,40,14, gives no kDecimalComma above, so a hit of the scanner alone is not yet a finding.
// Blank records still count, which makes the values record 4 in the byte-order mark row. A null
// value takes up an input, and a slash ends the count: nothing after it is surplus.
INSTANTIATE_TEST_SUITE_P(
    Findings, CommaTexts,
    ::testing::Values(
        CommaText{"two",
                  "ADIABATIC\n22680, 14,7, 101,3\n" + kGroups23,
                  {{2, {"14,7", "101,3"}, 0, 3, true, true}}},
        CommaText{"blanks after the commas", "ADIABATIC\n22680, 14.7, 101.3\n" + kGroups23, {}},
        CommaText{"decimal points", "ADIABATIC\n22680,14.7,101.3\n" + kGroups23, {}},
        CommaText{"commas alone",
                  "ADIABATIC\n22680,14,7\n" + kGroups23,
                  {{2, {"22680,14"}, 0, 3, false, false}}},
        CommaText{"blank separators",
                  "ADIABATIC\n22680 14,7 101.3\n" + kGroups23,
                  {{2, {"14,7"}, 0, 3, true, true}}},
        CommaText{"in group 2",
                  "ADIABATIC\n22680, 14.7, 40\n60, 1,3, 16.04\n0.998 0.985 0.76\n",
                  {{3, {"1,3"}, 3, 3, true, true}}},
        CommaText{"in group 3, the last value",
                  "ADIABATIC\n22680, 14.7, 40\n60, 1.3, 16.04\n0.998, 0.985, 0,76",
                  {{4, {"0,76"}, 6, 3, true, true}}},
        CommaText{"a group over two records",
                  "ADIABATIC\n22680\n14,7\n" + kGroups23,
                  {{3, {"14,7"}, 1, 2, false, false}}},
        CommaText{"blank records, CR LF, a byte-order mark",
                  "\xEF\xBB\xBF"
                  "ADIABATIC\r\n\r\n   \r\n22680, 14,7, 101,3\r\n" +
                      kGroups23,
                  {{4, {"14,7", "101,3"}, 0, 3, true, true}}},
        CommaText{"a tab after the comma", "ADIABATIC\n22680,\t14,\t7\n" + kGroups23, {}},
        CommaText{
            "a remark after the values", "ADIABATIC\n22680, 14.7, 40  stage 1,2\n" + kGroups23, {}},
        CommaText{
            "a remark beginning with N", "ADIABATIC\n22680, 14.7, 40 Note 1,2\n" + kGroups23, {}},
        CommaText{"INF as a value",
                  "ADIABATIC\nINF, 14,7, 40\n" + kGroups23,
                  {{2, {"14,7"}, 0, 3, true, true}}},
        CommaText{"a slash ends the group",
                  "ADIABATIC\n22680, 14,7 / 1, 2\n" + kGroups23,
                  {{2, {"14,7"}, 0, 3, false, true}}},
        CommaText{"a null value",
                  "ADIABATIC\n22680,, 14,7\n" + kGroups23,
                  {{2, {"14,7"}, 0, 3, true, true}}},
        CommaText{"a repeat count", "ADIABATIC\n2*14,7\n" + kGroups23, {}},
        CommaText{"four digits after the comma", "ADIABATIC\n22680, 14,7000, 40\n" + kGroups23, {}},
        CommaText{"after the case", "ADIABATIC\n22680 14.7 40\n" + kGroups23 + "1,2, 3,4\n", {}}));

// The limit of the discharge temperature on the command line.
cli::ParsedArguments parse_check(std::vector<std::string> args) {
  // Puts the program name and the command in front, as main would receive them. This has to come
  // before the pointers are collected, because inserting moves the strings and would leave earlier
  // c_str() results dangling.
  args.insert(args.begin(), {"gascomp", "check"});
  std::vector<const char*> argv;
  for (const std::string& arg : args)
    argv.push_back(arg.c_str());
  return cli::parse_arguments(static_cast<int>(argv.size()), argv.data());
}

TEST(Findings, TheDischargeTemperatureLimitIsAnOption) {
  struct Good {
    std::vector<std::string> args;
    double limit;
  };
  // The limit is 300 F when the option is absent, with or without a file. The value may follow as
  // its own argument or after an equals sign, and a negative one is accepted as long as it is
  // above absolute zero.
  for (const Good& good : {Good{{}, 300.0}, Good{{"a.dat"}, 300.0},
                           Good{{"--max-discharge-temperature", "350", "a.dat"}, 350.0},
                           Good{{"a.dat", "--max-discharge-temperature=-40.5"}, -40.5}}) {
    const cli::ParsedArguments parsed = parse_check(good.args);
    ASSERT_TRUE(parsed.request.has_value()) << parsed.error;
    EXPECT_EQ(parsed.request->max_discharge_temperature, good.limit);
  }
  // Text that is not a number, values that are not finite, 1e999, which is too large for a double,
  // and temperatures at or below absolute zero. The limit of -460 is itself refused, in line with
  // T1 = -460 F counting as not above absolute zero.
  for (const char* bad : {"hot", "", "nan", "inf", "-460", "-500", "1e999"}) {
    const cli::ParsedArguments parsed = parse_check({"--max-discharge-temperature", bad});
    EXPECT_FALSE(parsed.request.has_value()) << bad;
    EXPECT_EQ(parsed.exit_status, ExitStatus::bad_argument) << bad;
    EXPECT_NE(parsed.error.find("--max-discharge-temperature"), std::string::npos)
        << bad << ": " << parsed.error;
  }
  // The value 350 is accepted for check above, so the refusal here is about the option being given
  // to sweep. The count must match the array's size; the temporary array lives until the whole
  // call is done, so its data() stays valid for the parser.
  const cli::ParsedArguments sweep =
      cli::parse_arguments(5, std::array<const char*, 5>{"gascomp", "sweep", "--vary", "P2=20:30:1",
                                                         "--max-discharge-temperature=350"}
                                  .data());
  EXPECT_EQ(sweep.exit_status, ExitStatus::bad_argument);
}

// The built program: check reads each file's text for its decimal commas,
// and the limit reaches the check.
TEST(Findings, CheckRunsOnCaseFiles) {
  const testing::ScratchDir dir;
  dir.write("example.dat", kAdiabaticExample);
  dir.write("commas.dat", case_file("ADIABATIC", "22680, 14,7, 101,3"));
  ::mkdir(dir.file("adir").c_str(), 0755);

  // With the default limit of 300 F the example's 318 F is the one finding. Counting line ends
  // counts findings, because no finding's text contains one.
  testing::CliRun run = testing::run_cli(dir.path(), {"check", "example.dat"});
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_TRUE(run.out.starts_with("example.dat: the discharge temperature")) << run.out;
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;

  // The same file under a higher limit must print nothing and exit with 0, which shows that the
  // option reaches the check.
  run =
      testing::run_cli(dir.path(), {"check", "--max-discharge-temperature", "320", "example.dat"});
  EXPECT_EQ(run.exit_status, 0) << run.out << run.err;
  EXPECT_EQ(run.out, "");

  // Here the option stands after the files. The three lines are the decimal comma, the missing
  // compression and the negative horsepower. The directory is reported on the error stream alone,
  // and does not keep the findings of the other file from being printed.
  run = testing::run_cli(dir.path(),
                         {"check", "commas.dat", "adir", "--max-discharge-temperature", "320"});
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_TRUE(run.out.starts_with("commas.dat: record 2: 14,7 and 101,3 look like")) << run.out;
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 3) << run.out;
  EXPECT_EQ(run.err, "gascomp: adir: Is a directory\n");
}

}  // namespace
}  // namespace gascomp::commands
