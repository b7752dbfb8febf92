#include "units/unit_text.h"

#include "units/decimal.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace gascomp::units {
namespace {

// Each unit's definition, written independently of the table's factors.
constexpr double kPsi = 4.4482216152605 / 6.4516e-4;  // lbf / in^2
constexpr double fahrenheit_to_kelvin(double f) {
  return (f - 32.0) * 5.0 / 9.0 + 273.15;
}

struct Case {
  std::string_view text;
  double expected_si;
};

void expect_near_relative(double actual, double expected, std::string_view text) {
  EXPECT_NEAR(actual, expected, 1e-13 * std::abs(expected)) << text;
}

TEST(UnitText, TemperaturesByDefinition) {
  const Case cases[] = {
      {"400K", 400.0},
      {"400 K", 400.0},
      {"126.85degC", 400.0},
      {"-40 degC", 233.15},
      {"80degF", fahrenheit_to_kelvin(80.0)},
      {"-40 degF", 233.15},
      {"540degR", 300.0},
      {"  1.5e2 K ", 150.0},
  };
  for (const Case& c : cases) {
    const auto read = read_temperature(c.text);
    ASSERT_TRUE(read.ok()) << c.text << ": " << read.error.message;
    expect_near_relative(read.value.kelvin, c.expected_si, c.text);
  }
}

TEST(UnitText, PressuresByDefinitionWithGaugeFromTheAtmosphere) {
  const Case cases[] = {
      {"50MPa", 50e6},           {"500bar", 500e5},
      {"20.7 bar(a)", 20.7e5},   {"2.07 MPa", 2.07e6},
      {"101.325 kPa", 101325.0}, {"1 atm", 101325.0},
      {"14.7psia", 14.7 * kPsi}, {"300 psig", 300.0 * kPsi + 101325.0},
      {"0 barg", 101325.0},      {"2 bar(g)", 2e5 + 101325.0},
      {"7 kPag", 108325.0},
  };
  for (const Case& c : cases) {
    const auto read = read_pressure(c.text);
    ASSERT_TRUE(read.ok()) << c.text << ": " << read.error.message;
    expect_near_relative(read.value.pascals, c.expected_si, c.text);
  }
  const auto at_altitude =
      read_pressure("10 psig", {.default_unit = {}, .atmosphere = Pressure{90000.0}});
  ASSERT_TRUE(at_altitude.ok());
  expect_near_relative(at_altitude.value.pascals, 10.0 * kPsi + 90000.0, "10 psig at 90 kPa");
}

TEST(UnitText, DefaultUnitForAPlainNumber) {
  const auto t = read_temperature("300", {.default_unit = "K"});
  ASSERT_TRUE(t.ok());
  EXPECT_EQ(t.value.kelvin, 300.0);
  const auto p = read_pressure("101.325", {.default_unit = "kPa"});
  ASSERT_TRUE(p.ok());
  expect_near_relative(p.value.pascals, 101325.0, "101.325");
  const auto drop = read_pressure_difference("5 psi");
  ASSERT_TRUE(drop.ok());
  expect_near_relative(drop.value.pascals, 5.0 * kPsi, "5 psi");
}

enum class Reads { temperature, pressure, difference };

UnitError error_of(Reads kind, std::string_view text) {
  switch (kind) {
    case Reads::temperature:
      return read_temperature(text).error;
    case Reads::pressure:
      return read_pressure(text).error;
    case Reads::difference:
      return read_pressure_difference(text).error;
  }
  return {};
}

TEST(UnitText, RefusalsNameTheTextAndWhatWasExpected) {
  struct Refusal {
    Reads kind;
    std::string_view text;
    UnitStatus status;
    std::string_view says;
  };
  const Refusal refusals[] = {
      {Reads::pressure, "300", UnitStatus::missing_unit, "needs a unit"},
      {Reads::pressure, "300 degF", UnitStatus::wrong_kind,
       "degF is a unit of temperature, not of pressure"},
      {Reads::temperature, "80 psia", UnitStatus::wrong_kind, "psia is a unit of pressure"},
      {Reads::pressure, "300 psi", UnitStatus::ambiguous_unit, "write psia or psig"},
      {Reads::difference, "5 psig", UnitStatus::wrong_kind, "not a difference of pressures"},
      {Reads::pressure, "300 kpa", UnitStatus::unknown_unit, "did you mean kPa?"},
      {Reads::pressure, "300 PSIA", UnitStatus::unknown_unit, "did you mean psia?"},
      {Reads::temperature, "80 degf", UnitStatus::unknown_unit, "did you mean degF?"},
      {Reads::pressure, "300 furlongs", UnitStatus::unknown_unit, "unknown unit \"furlongs\""},
      {Reads::pressure, "psia", UnitStatus::no_number, "expected a number"},
      {Reads::pressure, "inf psia", UnitStatus::no_number, "expected a number"},
      {Reads::pressure, "0x10 psia", UnitStatus::unknown_unit, "\"0x10 psia\""},
      {Reads::pressure, "", UnitStatus::no_number, "expected a number"},
      {Reads::pressure, "1e999 Pa", UnitStatus::out_of_range, "out of range"},
      {Reads::pressure, "-20 psig", UnitStatus::below_vacuum,
       "below vacuum (a gauge pressure is measured from the atmosphere, 101.325 kPa)"},
      {Reads::pressure, "-1 bar", UnitStatus::below_vacuum, "at or below vacuum"},
      {Reads::pressure, "0 Pa", UnitStatus::below_vacuum, "at or below vacuum"},
      {Reads::temperature, "-500 degF", UnitStatus::below_absolute_zero, "absolute zero"},
      {Reads::temperature, "0 K", UnitStatus::below_absolute_zero, "absolute zero"},
  };
  for (const Refusal& r : refusals) {
    const UnitError error = error_of(r.kind, r.text);
    EXPECT_EQ(error.status, r.status) << r.text << ": " << error.message;
    EXPECT_NE(error.message.find(r.says), std::string::npos) << r.text << ": " << error.message;
    EXPECT_EQ(error.message.rfind("\"" + std::string(r.text) + "\"", 0), 0u) << error.message;
  }
}

TEST(Decimal, ReadsPlainDecimalsOnlyAndWhole) {
  struct Text {
    std::string_view text;
    std::optional<double> value;
  };
  const Text texts[] = {
      {"1.5", 1.5},
      {"+2", 2.0},
      {"-.5", -0.5},
      {"5.", 5.0},
      {"1e3", 1000.0},
      {"1E-3", 0.001},
      {"0.1", 0.1},
      {"2.5e-310", 2.5e-310},
      {"", std::nullopt},
      {"1e", std::nullopt},
      {"abc", std::nullopt},
      {"1.2.3", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"1e999", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"0x1p3", std::nullopt},
      {".", std::nullopt},
      {"-", std::nullopt},
  };
  for (const Text& t : texts)
    EXPECT_EQ(read_decimal(t.text), t.value) << t.text;
}

}  // namespace
}  // namespace gascomp::units
