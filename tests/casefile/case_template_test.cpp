// A case file parsed once and read with values replaced: each replacement
// reads as the file with that value written in by hand would; a replaced
// value that is refused is reported where the file's value stood; the
// keys a sweep may name, and the ones it may not.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "casefile/case_template.h"

namespace gascomp::casefile {
namespace {

// A case with every section a sweep may reach, one key per line.
constexpr std::string_view kCase =
    "[gas]\n"                                          // 1
    "composition = { methane = 0.9, ethane = 0.1 }\n"  // 2
    "[inlet]\n"                                        // 3
    "pressure = \"300 psia\"\n"                        // 4
    "temperature = \"80 degF\"\n"                      // 5
    "flow = \"50000 lb/h\"\n"                          // 6
    "[discharge]\n"                                    // 7
    "pressure = \"2700 psia\"\n"                       // 8
    "[compressor]\n"                                   // 9
    "efficiency = { polytropic = 0.78 }\n"             // 10
    "stages = 3\n"                                     // 11
    "[[cooler]]\n"                                     // 12
    "outlet_temperature = \"110 degF\"\n"              // 13
    "pressure_drop = \"5 psi\"\n"                      // 14
    "[[cooler]]\n"                                     // 15
    "outlet_temperature = \"120 degF\"\n"              // 16
    "pressure_drop = \"6 psi\"\n"                      // 17
    "[limits]\n"                                       // 18
    "driver_power = \"2500 kW\"\n";                    // 19

// Everything a case's reading decides, as text to compare.
std::string summary(const CaseRead& read) {
  std::ostringstream out;
  // Seventeen significant digits tell any two different doubles apart, so equal text means the
  // printed numbers are equal; the stream's default of six would hide small differences.
  out.precision(17);
  // A refused reading is reduced to its errors, with line and column, and its input is not looked
  // at; two refusals therefore compare equal only when they complain of the same places in the
  // same words.
  if (!read.ok()) {
    for (const CaseError& e : read.errors)
      out << e.line << ":" << e.column << " " << e.key << ": " << e.message << "\n";
    return out.str();
  }
  const CaseInput& in = read.input;
  out << "x";
  for (double x : in.gas.composition.mole_fractions)
    out << " " << x;
  out << "\np1 " << in.inlet.pressure_Pa << " T1 " << in.inlet.temperature_K << " flow "
      << static_cast<int>(in.inlet.flow.kind) << " " << in.inlet.flow.value << "\np2 "
      << in.discharge_pressure_Pa << " eff " << static_cast<int>(in.efficiency.kind) << " "
      << in.efficiency.fraction << " stages " << in.stages << "\n";
  for (const Cooler& c : in.coolers)
    out << "cooler " << c.outlet_temperature_K << " " << c.pressure_drop_Pa << "\n";
  // An absent driver power prints as -1, which no real limit can be mistaken for, since zero and
  // below are refused on reading.
  out << "driver " << in.limits.driver_power_W.value_or(-1) << "\n";
  return out.str();
}

// Lines count from 1, matching the numbers beside `kCase`. `with` comes without its newline, as
// the loop ends each line with one; a number past the last line replaces nothing.
std::string replaced_line(std::string_view text, int line, std::string_view with) {
  std::string out;
  std::istringstream in{std::string(text)};
  std::string each;
  for (int n = 1; std::getline(in, each); ++n)
    out += (n == line ? std::string(with) : each) + "\n";
  return out;
}

// EXPECT is used because ASSERT cannot return from a function that has a result. After a failed
// parse the pointer comes back empty, so callers check it with ASSERT_TRUE before dereferencing
// it.
ParsedCasePointer parsed_case(std::string_view text) {
  ParseOutcome outcome = parse_case(text, "case.toml");
  EXPECT_TRUE(outcome.parsed) << (outcome.errors.empty() ? "" : outcome.errors.front().message);
  return std::move(outcome.parsed);
}

// A path or unit that is refused records a test failure with the reason and yields a default
// `SweptKey`, so the caller carries on and its later checks may fail as well.
SweptKey key_at(const ParsedCase& parsed, std::string_view path, std::string_view unit = {}) {
  auto key = swept_key(parsed, path, unit);
  if (auto* error = std::get_if<std::string>(&key)) ADD_FAILURE() << *error;
  return std::get_if<SweptKey>(&key) ? std::get<SweptKey>(key) : SweptKey{};
}

// Each row takes two routes to one result: `read_replaced` on the shared parse, and `read_case` on
// text edited line by line. Whatever the two summaries say, values or errors, they must match.
TEST(CaseTemplate, ReadsAsTheFileWithTheValueWrittenIn) {
  struct Case {
    std::string_view path;
    std::string_view unit;  // asked for; empty: the file's
    double value;
    std::string_view text;
    std::vector<std::pair<int, std::string_view>> lines;  // the file edited by hand
  };
  const Case cases[] = {
      {"discharge.pressure", "", 2000, "2000", {{8, "pressure = \"2000 psia\""}}},
      {"discharge.pressure", "bar(a)", 150.5, "150.5", {{8, "pressure = \"150.5 bar(a)\""}}},
      {"inlet.temperature", "", 95.25, "95.25", {{5, "temperature = \"95.25 degF\""}}},
      {"inlet.flow", "MMSCFD", 25, "25", {{6, "flow = \"25 MMSCFD\""}}},
      {"compressor.efficiency.polytropic",
       "",
       0.8125,
       "0.8125",
       {{10, "efficiency = { polytropic = 0.8125 }"}}},
      // Two stages with two coolers: refused the same way both times.
      {"compressor.stages", "", 2, "2", {{11, "stages = 2"}}},
      {"cooler[1].outlet_temperature", "", 100, "100", {{16, "outlet_temperature = \"100 degF\""}}},
      {"cooler.outlet_temperature",
       "degC",
       40,
       "40",
       {{13, "outlet_temperature = \"40 degC\""}, {16, "outlet_temperature = \"40 degC\""}}},
      // Amounts that no longer sum to one: refused the same way both times.
      {"gas.composition.ethane",
       "",
       0.2,
       "0.2",
       {{2, "composition = { methane = 0.9, ethane = 0.2 }"}}},
      {"limits.driver_power", "hp", 3000, "3000", {{19, "driver_power = \"3000 hp\""}}},
  };
  // One parse serves every row, so a reading that left its value behind would upset the rows after
  // it.
  const ParsedCasePointer parsed = parsed_case(kCase);
  ASSERT_TRUE(parsed);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path));
    std::string edited(kCase);
    // Each edit swaps one line for one line, so the next line number still fits the edited text.
    for (const auto& [line, with] : c.lines)
      edited = replaced_line(edited, line, with);
    const SweptKey key = key_at(*parsed, c.path, c.unit);
    const Replacement value{c.value, c.text};
    const CaseRead swept = read_replaced(*parsed, std::span(&key, 1), std::span(&value, 1));
    const CaseRead by_hand = read_case(edited, "case.toml");
    EXPECT_EQ(summary(swept), summary(by_hand));
    // Without this, a row refused by both routes would pass unnoticed. Two rows are meant to be
    // refused: two stages with two coolers, and 0.9 methane with 0.2 ethane, which sum to 1.1.
    EXPECT_EQ(swept.ok(), c.path != "compressor.stages" && c.path != "gas.composition.ethane");
  }
  // The parsed case itself is untouched by a reading.
  EXPECT_EQ(summary(read_replaced(*parsed, {}, {})), summary(read_case(kCase, "case.toml")));
}

TEST(CaseTemplate, AnArraysElementIsAValueToo) {
  const std::string text =
      replaced_line(kCase, 11, "interstage_pressures = [\"600 psia\", \"1300 psia\"]");
  const ParsedCasePointer parsed = parsed_case(text);
  ASSERT_TRUE(parsed);
  const SweptKey key = key_at(*parsed, "compressor.interstage_pressures[1]", "bar(a)");
  // 80 bar(a) is about 1160 psia, between the 600 psia before it and the 2700 psia discharge; 250
  // bar(a) is about 3626 psia.
  for (const double p : {80.0, 250.0}) {  // 250 bar(a) is above the discharge: refused
    const std::string number = p == 80.0 ? "80" : "250";
    const Replacement value{p, number};
    const CaseRead swept = read_replaced(*parsed, std::span(&key, 1), std::span(&value, 1));
    const CaseRead by_hand = read_case(
        replaced_line(text, 11, "interstage_pressures = [\"600 psia\", \"" + number + " bar(a)\"]"),
        "case.toml");
    EXPECT_EQ(summary(swept), summary(by_hand));
    EXPECT_EQ(swept.ok(), p == 80.0);
  }
  const auto whole = swept_key(*parsed, "compressor.interstage_pressures", "");
  ASSERT_TRUE(std::holds_alternative<std::string>(whole));
  EXPECT_NE(std::get<std::string>(whole).find("holds more than one value"), std::string::npos);
}

TEST(CaseTemplate, ARefusedValueIsReportedWhereTheFileGaveIt) {
  const ParsedCasePointer parsed = parsed_case(kCase);
  ASSERT_TRUE(parsed);
  struct Case {
    std::string_view path;
    double value;
    std::string_view text;
    // The line of the original value in `kCase`, since the replacement has no place of its own in
    // the file.
    int line;
    std::string_view message_part;
  };
  // No unit is asked for, so 200 is in the file's psia and falls below the inlet's 300 psia.
  const Case cases[] = {
      {"discharge.pressure", 200, "200", 8, "must be above the inlet pressure"},
      {"compressor.efficiency.polytropic", 1.5, "1.5", 10, ""},
      {"compressor.stages", 2.5, "2.5", 11, "whole number of stages"},
      {"cooler[0].pressure_drop", -1, "-1", 14, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path));
    const SweptKey key = key_at(*parsed, c.path);
    const Replacement value{c.value, c.text};
    const CaseRead read = read_replaced(*parsed, std::span(&key, 1), std::span(&value, 1));
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.errors.front().line, c.line) << read.errors.front().message;
    EXPECT_NE(read.errors.front().message.find(c.message_part), std::string::npos)
        << read.errors.front().message;
  }
}

TEST(CaseTemplate, KeysASweepCannotVary) {
  const ParsedCasePointer parsed = parsed_case(kCase);
  ASSERT_TRUE(parsed);
  struct Case {
    std::string_view path;
    std::string_view unit;
    std::string_view message_part;
  };
  // Every row is turned down by `swept_key` itself, before any reading. `cooler[2]` fails because
  // indices count from zero and the file has two coolers.
  const Case cases[] = {
      {"discharge.presure", "", "did you mean discharge.pressure?"},
      {"site.atmosphere", "", "\"site\" is not in case.toml"},
      {"compressor.efficiency", "", "holds more than one value"},
      {"cooler", "", "holds more than one value"},
      {"cooler[2].outlet_temperature", "", "\"cooler[2]\" is not in"},
      {"gas.composition", "", "holds more than one value"},
      {"discharge.pressure", "degF", "does not measure what"},
      {"discharge.pressure", "parsecs", "is not a unit"},
      {"compressor.stages", "kW", "plain number"},
      {"discharge..pressure", "", "is not a key's path"},
      {"cooler[x].outlet_temperature", "", "is not a key's path"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " " + std::string(c.unit));
    const auto key = swept_key(*parsed, c.path, c.unit);
    // `std::get` on the other alternative would throw, so the test stops here if a key was
    // returned.
    ASSERT_TRUE(std::holds_alternative<std::string>(key));
    EXPECT_NE(std::get<std::string>(key).find(c.message_part), std::string::npos)
        << std::get<std::string>(key);
  }
  // A unit of another kind of flow is still a flow; a gauge pressure a pressure.
  EXPECT_TRUE(std::holds_alternative<SweptKey>(swept_key(*parsed, "inlet.flow", "acfm")));
  EXPECT_TRUE(std::holds_alternative<SweptKey>(swept_key(*parsed, "inlet.pressure", "psig")));
  // The stage count, which refuses 2.5 on reading, is already flagged as `whole` when its key is
  // resolved.
  EXPECT_TRUE(std::get<SweptKey>(swept_key(*parsed, "compressor.stages", "")).whole);
}

TEST(CaseTemplate, TextThatIsNotTomlIsRefusedWithItsPlace) {
  const ParseOutcome outcome = parse_case("[inlet]\npressure = = 3\n", "bad.toml");
  EXPECT_FALSE(outcome.parsed);
  ASSERT_EQ(outcome.errors.size(), 1u);
  EXPECT_EQ(outcome.errors.front().line, 2);
}

}  // namespace
}  // namespace gascomp::casefile
