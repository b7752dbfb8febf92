// Grids: the number of points, the values, and each refusal.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "commands/case_quantities.h"
#include "commands/sweep_grid.h"

namespace gascomp::commands {
namespace {

// Binds the parser to the case file's own input table. The variant holds either the parsed range
// or the text of the refusal.
std::variant<Vary, std::string> parse(const std::string& text) {
  return parse_vary(text, case_inputs());
}

std::variant<std::uint64_t, std::string> points(std::span<const Vary> varies, bool allow_large) {
  return grid_points(varies, case_inputs(), allow_large);
}

// A refusal is recorded with ADD_FAILURE because the ASSERT macros return void and can't be used
// in a function that returns a value. The test therefore runs on with an empty Vary, and later
// expectations may fail as well.
Vary vary(const std::string& text) {
  auto parsed = parse(text);
  if (auto* error = std::get_if<std::string>(&parsed)) {
    ADD_FAILURE() << *error;
    return {};
  }
  return std::get<Vary>(parsed);
}

struct Count {
  std::string text;
  std::uint64_t points;
  double last;  // the last value, as START + (points - 1) x STEP in double
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Count.
// A failing case is then named by its range text.
void PrintTo(const Count& count, std::ostream* out) {
  *out << count.text;
}

class Counts : public ::testing::TestWithParam<Count> {};

TEST_P(Counts, IncludeStopWhenALastStepLandsOnIt) {
  const Vary v = vary(GetParam().text);
  EXPECT_EQ(v.count, GetParam().points);
  // The expected double is rounded to float before the comparison, which is exact. The last point
  // has index count - 1 because the start is point 0.
  EXPECT_EQ(grid_value(v, v.count - 1), static_cast<float>(GetParam().last));
}

// A STOP between two steps is not reached: from 20 by 10, both 205 and 209.9 end at 200, which is
// (200 - 20) / 10 + 1 = 19 points, while 210 adds a twentieth. Equal START and STOP give one point
// whichever sign the step has.
INSTANTIATE_TEST_SUITE_P(
    Grids, Counts,
    ::testing::Values(Count{"P2=20:200:10", 19, 200.0}, Count{"P2=20:205:10", 19, 200.0},
                      Count{"P2=20:209.9:10", 19, 200.0}, Count{"P2=20:210:10", 20, 210.0},
                      // 0.3 / 0.1 is 2.9999999999999996 in double: still 4 points.
                      Count{"E=0:0.3:0.1", 4, 0.30000000000000004},
                      Count{"E=0.7:0.8:0.01", 11, 0.7 + 10 * 0.01}, Count{"T1=100:40:-20", 4, 40.0},
                      Count{"T1=-40:-100:-20", 4, -100.0}, Count{"k=1.3:1.3:0.1", 1, 1.3},
                      Count{"k=1.3:1.3:-0.1", 1, 1.3}, Count{"W=1:5000000:1", 5000000, 5000000.0},
                      Count{"MW=2e1:2.5e1:1", 6, 25.0}));

TEST(Grid, ValuesAreStartPlusITimesStepInDoubleRoundedOnce) {
  const Vary v = vary("E=0.7:0.8:0.01");
  for (std::uint64_t i = 0; i < v.count; ++i) {
    const double exact = 0.7 + static_cast<double>(i) * 0.01;
    EXPECT_EQ(grid_value(v, i), static_cast<float>(exact)) << i;
  }
  // No accumulation of the step: a sum of 0.1f a hundred thousand times
  // would be about 9998.6.
  const Vary fine = vary("P2=0:10000:0.1");
  // 10000 / 0.1 is 100000 steps, and the start adds one point.
  EXPECT_EQ(fine.count, 100001u);
  EXPECT_EQ(grid_value(fine, 100000), 10000.0f);
  EXPECT_EQ(grid_value(fine, 3), static_cast<float>(3 * 0.1));
}

TEST(Grid, PointsMultiplyAndAreLimited) {
  const std::vector<Vary> two = {vary("P2=20:200:10"), vary("T1=40:100:20")};
  // 19 pressures times 4 temperatures (40, 60, 80, 100) make 76.
  EXPECT_EQ(std::get<std::uint64_t>(points(two, false)), 76u);

  // 2500 x 2000 is exactly the limit, which is still accepted without allow_large.
  const std::vector<Vary> at_limit = {vary("W=1:2500:1"), vary("P2=1:2000:1")};
  EXPECT_EQ(std::get<std::uint64_t>(points(at_limit, false)), kMaxGridPoints);

  const std::vector<Vary> over = {vary("W=1:2500:1"), vary("P2=1:2001:1")};
  const auto refused = points(over, false);
  ASSERT_TRUE(std::holds_alternative<std::string>(refused));
  EXPECT_NE(std::get<std::string>(refused).find("5002500 points"), std::string::npos);
  EXPECT_EQ(std::get<std::uint64_t>(points(over, true)), 5002500u);

  // Each range parses alone, but the product of about 1e30 does not fit in 64 bits, so even
  // allow_large can't admit it.
  const std::vector<Vary> uncountable = {vary("W=0:1e15:1"), vary("P2=0:1e15:1")};
  EXPECT_TRUE(std::holds_alternative<std::string>(points(uncountable, true)));
}

TEST(Grid, EachInputOnce) {
  // The repeated input has another range and is not adjacent, so the check must compare inputs,
  // not texts or neighbours.
  const std::vector<Vary> twice = {vary("E=0.7:0.8:0.01"), vary("P1=10:20:1"),
                                   vary("E=0.1:0.2:0.1")};
  const auto refused = points(twice, true);
  ASSERT_TRUE(std::holds_alternative<std::string>(refused));
  EXPECT_EQ(std::get<std::string>(refused), "--vary E is given twice");
}

TEST(Grid, EveryInputOfTheCaseFileCanBeVaried) {
  for (const char* name : {"W", "P1", "P2", "T1", "k", "MW", "Z1", "Z2", "E"}) {
    const Vary v = vary(std::string(name) + "=1:2:1");
    // Has to stop the test here, since the next line indexes the table with v.input.
    ASSERT_LT(v.input, case_inputs().size()) << name;
    EXPECT_EQ(case_inputs()[v.input].symbol, name);
  }
  // Names match by case: W is an input and w is not. The empty name is refused too.
  for (const char* name : {"GHP", "Ea", "Ep", "r", "w", ""}) {
    EXPECT_TRUE(std::holds_alternative<std::string>(parse(std::string(name) + "=1:2:1"))) << name;
  }
}

// Another program's inputs: its names are the ones a grid takes and lists.
TEST(Grid, TakesTheInputsOfTheTableItIsGiven) {
  constexpr formats::Quantity kOther[] = {{"p", "pressure", "kPa"}, {"T", "temperature", "K"}};
  const auto parsed = parse_vary("T=250:300:25", kOther);
  ASSERT_TRUE(std::holds_alternative<Vary>(parsed));
  // The index refers to the table passed in, where T is second.
  EXPECT_EQ(std::get<Vary>(parsed).input, 1u);
  EXPECT_EQ(std::get<Vary>(parsed).count, 3u);
  const auto refused = parse_vary("W=1:2:1", kOther);
  ASSERT_TRUE(std::holds_alternative<std::string>(refused));
  EXPECT_EQ(std::get<std::string>(refused),
            "--vary W=1:2:1: \"W\" is not an input a sweep can vary (p, T)");
  // A name that differs only in case gets a suggestion in place of the list of names.
  const auto guessed = parse_vary("t=250:300:25", kOther);
  ASSERT_TRUE(std::holds_alternative<std::string>(guessed));
  EXPECT_EQ(std::get<std::string>(guessed),
            "--vary t=250:300:25: \"t\" is not an input a sweep can vary; did you mean T?");
  const std::vector<Vary> twice = {std::get<Vary>(parsed), std::get<Vary>(parsed)};
  EXPECT_EQ(std::get<std::string>(grid_points(twice, kOther, true)), "--vary T is given twice");
}

}  // namespace
}  // namespace gascomp::commands
