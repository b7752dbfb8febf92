// The checks of suspect inputs: each finding, its limits, and a clean case.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cli/findings.h"

namespace gascomp::cli {
namespace {

// The adiabatic example: nothing to find.
constexpr CaseInputs kClean = {25000.0f, 14.7f, 58.8f, 60.0f, 1.3f, 16.04f, 0.998f, 0.985f, 0.76f};

struct Suspect {
  const char* what;
  CaseInputs inputs;
  Findings expected;
  const char* text;  // part of the first sentence
};

CaseInputs with(float CaseInputs::*field, float value) {
  CaseInputs inputs = kClean;
  inputs.*field = value;
  return inputs;
}

void PrintTo(const Suspect& suspect, std::ostream* out) {
  *out << suspect.what;
}

class Suspects : public ::testing::TestWithParam<Suspect> {};

TEST_P(Suspects, AreFoundAndNamed) {
  const Suspect& s = GetParam();
  const Findings found = find_suspect_inputs(s.inputs);
  EXPECT_EQ(found, s.expected) << s.what;
  const std::vector<std::string> texts = finding_texts(found, s.inputs, CalculationType::adiabatic);
  if (s.expected == 0) {
    EXPECT_TRUE(texts.empty());
    return;
  }
  ASSERT_FALSE(texts.empty());
  EXPECT_NE(texts.front().find(s.text), std::string::npos) << texts.front();
  for (const std::string& text : texts)
    EXPECT_EQ(text.find('\n'), std::string::npos);
}

const float kInf = INFINITY;
const float kNaN = NAN;
using I = CaseInputs;

INSTANTIATE_TEST_SUITE_P(
    Findings, Suspects,
    ::testing::Values(
        Suspect{"clean", kClean, 0, ""},
        Suspect{"gauge inlet", with(&I::inlet_pressure, 0.0f), kInletPressureLow,
                "P1 = 0 psia is below 1 psia: probably gauge"},
        Suspect{"inlet just below", with(&I::inlet_pressure, 0.99f), kInletPressureLow, "P1"},
        Suspect{"inlet at 1 psia",
                [] {
                  CaseInputs in = with(&I::inlet_pressure, 1.0f);
                  in.outlet_pressure = 2.0f;
                  return in;
                }(),
                0, ""},
        Suspect{"gauge outlet", with(&I::outlet_pressure, 0.5f),
                kOutletPressureLow | kNoCompression, "P2 = 0.5 psia is below 1 psia"},
        Suspect{"equal pressures", with(&I::outlet_pressure, 14.7f), kNoCompression,
                "P2 = 14.7 psia is not above P1 = 14.7 psia"},
        Suspect{"expansion", with(&I::outlet_pressure, 10.0f), kNoCompression, "not above P1"},
        Suspect{"percent", with(&I::efficiency, 76.0f), kEfficiencyPercent,
                "E = 76 is above 1: the adiabatic efficiency is a fraction"},
        Suspect{"efficiency of 1", with(&I::efficiency, 1.0f), 0, ""},
        Suspect{"k of 1", with(&I::specific_heat_ratio, 1.0f), kRatioTooLow,
                "k = 1 is not above 1"},
        Suspect{"k below 1", with(&I::specific_heat_ratio, 0.4f), kRatioTooLow, "k = 0.4"},
        Suspect{"k of 1.67", with(&I::specific_heat_ratio, 1.67f), 0, ""},
        Suspect{"k above 1.67", with(&I::specific_heat_ratio, 1.68f), kRatioTooHigh,
                "k = 1.68 is above 1.67"},
        Suspect{"MW of 2", with(&I::molecular_weight, 2.0f), 0, ""},
        Suspect{"MW below 2", with(&I::molecular_weight, 1.99f), kWeightOutOfRange,
                "MW = 1.99 lb/lb-mole is outside 2 to 300"},
        Suspect{"MW of 300", with(&I::molecular_weight, 300.0f), 0, ""},
        Suspect{"MW above 300", with(&I::molecular_weight, 301.0f), kWeightOutOfRange, "MW"},
        Suspect{"Z1 low", with(&I::inlet_compressibility, 0.1f), kInletZOutOfRange,
                "Z1 = 0.1 is outside 0.2 to 1.5"},
        Suspect{"Z1 high", with(&I::inlet_compressibility, 1.6f), kInletZOutOfRange, "Z1"},
        Suspect{"Z2 high", with(&I::outlet_compressibility, 98.5f), kOutletZOutOfRange,
                "Z2 = 98.5"},
        Suspect{"Z at both limits",
                [] {
                  CaseInputs in = with(&I::inlet_compressibility, 0.2f);
                  in.outlet_compressibility = 1.5f;
                  return in;
                }(),
                0, ""},
        Suspect{"absolute zero", with(&I::inlet_temperature, -460.0f), kBelowAbsoluteZero,
                "T1 = -460 F is not above absolute zero"},
        Suspect{"below absolute zero", with(&I::inlet_temperature, -500.0f), kBelowAbsoluteZero,
                "T1 = -500 F"},
        Suspect{"just above absolute zero", with(&I::inlet_temperature, -459.9f), 0, ""},
        Suspect{"infinite flow", with(&I::gas_flow_rate, kInf), not_finite_bit(0),
                "W = INF is infinite"},
        Suspect{"minus infinite pressure", with(&I::inlet_pressure, -kInf), not_finite_bit(1),
                "P1 = -INF is infinite"},
        // A value that is not a number is not checked otherwise: P2 would
        // also be "not above P1".
        Suspect{"NaN outlet pressure", with(&I::outlet_pressure, kNaN), not_finite_bit(2),
                "P2 = NaN is not a number"},
        Suspect{"NaN k", with(&I::specific_heat_ratio, -kNaN), not_finite_bit(4),
                "k = -NaN is not a number"},
        Suspect{"NaN efficiency", with(&I::efficiency, kNaN), not_finite_bit(8),
                "E = NaN is not a number"}));

TEST(Findings, SeveralAreListedInOrder) {
  const CaseInputs in = {25000.0f, 0.0f, 58.8f, -500.0f, 1.0f, 1.5f, 0.1f, 2.0f, 76.0f};
  const std::vector<std::string> texts =
      finding_texts(find_suspect_inputs(in), in, CalculationType::polytropic);
  ASSERT_EQ(texts.size(), 7u);
  EXPECT_TRUE(texts[0].starts_with("P1 = 0 psia"));
  EXPECT_TRUE(texts[1].starts_with("E = 76 is above 1: the polytropic efficiency"));
  EXPECT_TRUE(texts[2].starts_with("k = 1 "));
  EXPECT_TRUE(texts[3].starts_with("MW = 1.5 "));
  EXPECT_TRUE(texts[4].starts_with("Z1 = 0.1 "));
  EXPECT_TRUE(texts[5].starts_with("Z2 = 2 "));
  EXPECT_TRUE(texts[6].starts_with("T1 = -500 F"));
}

}  // namespace
}  // namespace gascomp::cli
