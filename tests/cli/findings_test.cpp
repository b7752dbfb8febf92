// The checks of suspect inputs: each finding, its limits, the value it is
// about, and a clean case.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "commands/findings.h"

namespace gascomp::commands {
namespace {

// The adiabatic example: nothing to find.
constexpr CaseValues kClean = {25000.0f, 14.7f, 58.8f, 60.0f, 1.3f, 16.04f, 0.998f, 0.985f, 0.76f};

// A linear search for the place of an input in kCaseInputs, the same order in which CaseValues
// holds its numbers. A symbol that is not there gives kCaseInputCount, one past the last place,
// and no error.
std::size_t place_of(std::string_view symbol) {
  std::size_t place = 0;
  while (place < kCaseInputCount && kCaseInputs[place]->symbol != symbol)
    ++place;
  return place;
}

// One row of the table. In a row whose expected findings are 0 the test returns before it reads
// text and about, so their contents do not matter there.
struct Suspect {
  const char* what;
  CaseValues inputs;
  Findings expected;
  const char* text;   // part of the first sentence
  const char* about;  // the value the first finding is about
};

// Starts from a copy of kClean and changes one value, so a finding can come only from that value
// or from its relation to the others, as with P2 against P1. Rows that need two changed values
// edit the result in a lambda.
CaseValues with(std::string_view symbol, float value) {
  CaseValues inputs = kClean;
  inputs.at(place_of(symbol)) = value;
  return inputs;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Suspect.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const Suspect& suspect, std::ostream* out) {
  *out << suspect.what;
}

class Suspects : public ::testing::TestWithParam<Suspect> {};

TEST_P(Suspects, AreFoundAndNamed) {
  const Suspect& s = GetParam();
  const Findings found = find_suspect_inputs(s.inputs);
  // Compares the whole set of bits, so a finding too many fails just as a missing one does.
  EXPECT_EQ(found, s.expected) << s.what;
  const std::vector<std::string> texts = finding_texts(found, s.inputs, CalculationType::adiabatic);
  if (s.expected == 0) {
    EXPECT_TRUE(texts.empty());
    return;
  }
  // Has to stop the test here: front() on an empty vector is undefined.
  ASSERT_FALSE(texts.empty());
  EXPECT_NE(texts.front().find(s.text), std::string::npos) << texts.front();
  for (const std::string& text : texts)
    EXPECT_EQ(text.find('\n'), std::string::npos);
  // Keeps only the lowest set bit: for found = 6 (110), found - 1 is 5 (101), and 6 & ~5 leaves 2
  // (010). Since texts.front() was checked against the same row, the sentences must come in the
  // order of the bits, lowest first.
  const auto first = static_cast<Finding>(found & ~(found - 1));
  EXPECT_EQ(finding_input(first), place_of(s.about));
}

const float kInf = INFINITY;
const float kNaN = NAN;

// Most limits are tried on the limit and just past it, which fixes whether the limit itself is
// accepted: P1 = 1, E = 1, k = 1.67, and MW = 2 and 300 pass, while k = 1 and P2 equal to P1 are
// found.
INSTANTIATE_TEST_SUITE_P(
    Findings, Suspects,
    ::testing::Values(
        Suspect{"clean", kClean, 0, "", ""},
        Suspect{"gauge inlet", with("P1", 0.0f), kInletPressureLow,
                "P1 = 0 psia is below 1 psia: probably gauge", "P1"},
        Suspect{"inlet just below", with("P1", 0.99f), kInletPressureLow, "P1", "P1"},
        Suspect{"inlet at 1 psia",
                [] {
                  // P2 comes down to 2 psia along with P1, so it is still above P1 and the
                  // pressure ratio is 2 instead of 58.8.
                  CaseValues in = with("P1", 1.0f);
                  in[place_of("P2")] = 2.0f;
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
        Suspect{"efficiency of 1", with("E", 1.0f), 0, "", "E"},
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
                  // Both ends of the range 0.2 to 1.5 belong to it, the lower tried on Z1 and the
                  // upper on Z2.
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

TEST(Findings, SeveralAreListedInOrder) {
  // In the order W, P1, P2, T1, k, MW, Z1, Z2, E. Only W and P2 are unsuspicious: P2 = 58.8 is
  // above P1 = 0, so there is no finding about compression, and seven remain.
  const CaseValues in = {25000.0f, 0.0f, 58.8f, -500.0f, 1.0f, 1.5f, 0.1f, 2.0f, 76.0f};
  const std::vector<std::string> texts =
      finding_texts(find_suspect_inputs(in), in, CalculationType::polytropic);
  ASSERT_EQ(texts.size(), 7u);
  // The order is that of the findings, not of the inputs: E comes second though it is the last
  // input, and T1 comes last though it is the fourth. The space after a number keeps a longer one,
  // such as 1.55 for 1.5, from matching.
  EXPECT_TRUE(texts[0].starts_with("P1 = 0 psia"));
  EXPECT_TRUE(texts[1].starts_with("E = 76 is above 1: the polytropic efficiency"));
  EXPECT_TRUE(texts[2].starts_with("k = 1 "));
  EXPECT_TRUE(texts[3].starts_with("MW = 1.5 "));
  EXPECT_TRUE(texts[4].starts_with("Z1 = 0.1 "));
  EXPECT_TRUE(texts[5].starts_with("Z2 = 2 "));
  EXPECT_TRUE(texts[6].starts_with("T1 = -500 F"));
}

}  // namespace
}  // namespace gascomp::commands
