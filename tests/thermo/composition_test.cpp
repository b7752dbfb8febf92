// Compositions: names and formulas, normalisation, and every input error.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "thermo/composition.h"

namespace gascomp::thermo {
namespace {

// Each row looks up one spelling and compares the name of the index it gives. Letter case,
// formulas and a hyphen after the isomer prefix must not matter: iC4H10 and i-C4H10 both lead to
// isobutane.
TEST(Composition, NamesAndFormulasFindTheSameComponent) {
  struct Case {
    const char* text;
    const char* name;
  };
  const Case cases[] = {
      {"methane", "methane"},      {"CH4", "methane"},       {"Carbon Dioxide", "carbon dioxide"},
      {"co2", "carbon dioxide"},   {"iC4H10", "isobutane"},  {"i-C4H10", "isobutane"},
      {"nC4H10", "n-butane"},      {"n-butane", "n-butane"}, {"nC10H22", "n-decane"},
      {"H2S", "hydrogen sulfide"}, {"He", "helium"},         {"Ar", "argon"},
      {"CO", "carbon monoxide"},   {"H2O", "water"},         {"iC5H12", "isopentane"},
      {"nC6H14", "n-hexane"},      {"O2", "oxygen"},         {"N2", "nitrogen"},
  };
  for (const Case& c : cases) {
    const auto index = find_component(c.text);
    // This has to be an ASSERT: the next line dereferences the index, which is undefined when the
    // lookup found nothing.
    ASSERT_TRUE(index) << c.text;
    EXPECT_EQ(component_name(*index), c.name) << c.text;
  }
  // The lookup does not settle for a near match, although methanol is close to methane.
  // Suggestions appear only in the error messages tested below.
  EXPECT_FALSE(find_component("methanol"));
  EXPECT_FALSE(find_component(""));
}

TEST(Composition, FractionsAndPercentAreNormalised) {
  // The amounts sum to 100.005, inside the tolerance but not exactly 100. Dividing by the real sum
  // gives 0.899955 for methane, while dividing by 100 would give 0.9 and fail the check below.
  const NamedAmount percent[] = {{"methane", 90}, {"ethane", 6}, {"N2", 4.005}};
  const CompositionResult r = make_composition(percent, AmountBasis::percent);
  ASSERT_TRUE(r.ok()) << r.message;
  double sum = 0;
  for (double x : r.composition.mole_fractions)
    sum += x;
  EXPECT_NEAR(sum, 1, 1e-15);
  EXPECT_NEAR(r.composition.mole_fractions[0], 90 / 100.005, 1e-15);
  // Shares in the order given, with mass fractions that sum to one.
  ASSERT_EQ(r.composition.shares.size(), 3u);
  // Shares keep the order of the input, while mole_fractions has a fixed slot for each component.
  // The share carries the full name even though the entry said N2.
  EXPECT_EQ(r.composition.shares[2].name, "nitrogen");
  const double M = r.composition.molar_mass_g_per_mol;
  EXPECT_NEAR(M, (90 * 16.04246 + 6 * 30.06904 + 4.005 * 28.0134) / 100.005, 1e-12 * M);
  double mass = 0;
  for (const ComponentShare& s : r.composition.shares)
    mass += s.mass_fraction;
  EXPECT_NEAR(mass, 1, 1e-15);
  // Zero amounts are accepted and left out of the shares.
  const CompositionResult zero = parse_composition_text("methane=1, ethane=0");
  ASSERT_TRUE(zero.ok()) << zero.message;
  EXPECT_EQ(zero.composition.shares.size(), 1u);
}

TEST(Composition, TextAndFileForms) {
  // Both separators and stray spaces appear in one string, so each must be accepted beside the
  // other.
  const CompositionResult text = parse_composition_text(" methane = 0.9; ethane=0.1 ");
  ASSERT_TRUE(text.ok()) << text.message;
  EXPECT_NEAR(text.composition.mole_fractions[3], 0.1, 1e-16);
  // The name and amount are separated by spaces here, so the two words of carbon dioxide must stay
  // together as the name. No basis is passed: the sum of 100 has to be recognised as percent,
  // which makes 10 a fraction of 0.1.
  const CompositionResult file = parse_composition_lines(
      "# pipeline gas, percent\n"
      "methane 90   # the main part\n"
      "carbon dioxide 10\n"
      "\n");
  ASSERT_TRUE(file.ok()) << file.message;
  EXPECT_NEAR(file.composition.mole_fractions[2], 0.1, 1e-16);
  EXPECT_EQ(file.composition.shares[1].name, "carbon dioxide");
}

// Only a part of each message is compared, so the wording around it may change, but the entry or
// sum it names may not.
TEST(Composition, ErrorsNameTheEntry) {
  struct Case {
    const char* text;
    AmountBasis basis;
    const char* message_part;
  };
  // The basis decides which sums pass: 0.5 + 0.5 is refused as percent and 50 + 50 as fractions,
  // while automatic refuses 0.99 because it is near neither 1 nor 100. An empty entry still counts
  // as a position, hence entry 2 for the double comma.
  const Case cases[] = {
      {"", AmountBasis::automatic, "no components"},
      {"methan=1", AmountBasis::automatic, "did you mean 'methane'"},
      {"nC4H01=1", AmountBasis::automatic, "did you mean 'n-butane'"},
      {"xenon=1", AmountBasis::automatic, "unknown component 'xenon'"},
      {"methane=0.5,CH4=0.5", AmountBasis::automatic, "'CH4' is given twice"},
      {"methane=1.2,ethane=-0.2", AmountBasis::automatic, "'ethane' is negative"},
      {"methane=0.9,ethane=0.09", AmountBasis::automatic, "sum to 0.99, not 1 or 100"},
      {"methane=0.5,ethane=0.5", AmountBasis::percent, "sum to 1, not 100"},
      {"methane=50,ethane=50", AmountBasis::fraction, "sum to 100, not 1"},
      {"methane=", AmountBasis::automatic, "'methane' has no amount"},
      {"methane", AmountBasis::automatic, "'methane' has no amount"},
      {"=1", AmountBasis::automatic, "has no name"},
      {"methane=abc", AmountBasis::automatic, "'abc' is not a number"},
      {"methane=1,,ethane=0", AmountBasis::automatic, "entry 2 of"},
      {"methane=0,ethane=0", AmountBasis::automatic, "sum to 0"},
  };
  for (const Case& c : cases) {
    const CompositionResult r = parse_composition_text(c.text, c.basis);
    EXPECT_EQ(r.status, Status::invalid_input) << c.text;
    EXPECT_NE(r.message.find(c.message_part), std::string::npos) << c.text << ": " << r.message;
  }
  // The amount is handed over as a number, so this reaches the check in make_composition without
  // going through the text parser.
  const NamedAmount not_finite[] = {{"methane", std::numeric_limits<double>::quiet_NaN()}};
  EXPECT_NE(make_composition(not_finite, AmountBasis::automatic).message.find("not finite"),
            std::string::npos);
  const CompositionResult file = parse_composition_lines("methane 0.5\nbutan 0.5\n");
  EXPECT_NE(file.message.find("did you mean 'n-butane'"), std::string::npos) << file.message;
}

// The cases bracket the tolerance on both scales: 5e-5 off 1 passes and 2e-4 does not, 0.009 off
// 100 passes and 0.02 does not. A change of the tolerance beyond these bounds shows up here.
TEST(Composition, SumsWithinTheToleranceAreAccepted) {
  EXPECT_TRUE(parse_composition_text("methane=0.99995").ok());
  EXPECT_FALSE(parse_composition_text("methane=0.9998").ok());
  EXPECT_TRUE(parse_composition_text("methane=100.009").ok());
  EXPECT_FALSE(parse_composition_text("methane=100.02").ok());
}

}  // namespace
}  // namespace gascomp::thermo
