/*
 * Checks how text such as "300 psig" becomes an SI value, and how unusable text is refused. Most
 * tests walk a table of cases: accepted texts are compared with values worked out here from the
 * units' definitions, and refused ones with a status and a piece of the message. Pressures and
 * temperatures come first, then flows, powers, fractions and molar masses. The last test covers
 * read_decimal, which takes a number alone, without blanks or a unit.
 */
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
// For example 60 degF is 28 * 5 / 9 + 273.15 = 288.706 K, the standard temperature used for the
// SCF units below.
constexpr double fahrenheit_to_kelvin(double f) {
  return (f - 32.0) * 5.0 / 9.0 + 273.15;
}

// expected_si is in kelvin or pascals, depending on the test that holds the table.
struct Case {
  std::string_view text;
  double expected_si;
};

// The bound scales with the expected value: at 400 K it allows 4e-11 K. An expected value of zero
// would demand an exact match.
void expect_near_relative(double actual, double expected, std::string_view text) {
  EXPECT_NEAR(actual, expected, 1e-13 * std::abs(expected)) << text;
}

TEST(UnitText, TemperaturesByDefinition) {
  // -40 is the same temperature on both scales, so the degC and degF rows must agree at 233.15 K.
  // 540 degR is 540 * 5 / 9 = 300 K. Blanks before, after and between number and unit are
  // accepted.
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
  // Gauge readings have the atmosphere added: 7 kPag is 7000 + 101325 = 108325 Pa. A gauge reading
  // of zero is therefore a valid pressure, the atmosphere itself.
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
  // The caller's atmosphere replaces 101325 Pa: 10 psig is about 68948 + 90000 = 158948 Pa.
  const auto at_altitude =
      read_pressure("10 psig", {.default_unit = {}, .atmosphere = Pressure{90000.0}});
  ASSERT_TRUE(at_altitude.ok());
  expect_near_relative(at_altitude.value.pascals, 10.0 * kPsi + 90000.0, "10 psig at 90 kPa");
}

TEST(UnitText, DefaultUnitForAPlainNumber) {
  const auto t = read_temperature("300", {.default_unit = "K"});
  ASSERT_TRUE(t.ok());
  // Exact equality, because kelvin is already the SI unit and nothing should be rounded on the
  // way.
  EXPECT_EQ(t.value.kelvin, 300.0);
  const auto p = read_pressure("101.325", {.default_unit = "kPa"});
  ASSERT_TRUE(p.ok());
  expect_near_relative(p.value.pascals, 101325.0, "101.325");
  // Plain psi is accepted for a difference, where gauge and absolute do not matter; as a pressure
  // it is refused as ambiguous in the table below.
  const auto drop = read_pressure_difference("5 psi");
  ASSERT_TRUE(drop.ok());
  expect_near_relative(drop.value.pascals, 5.0 * kPsi, "5 psi");
}

// Selects the reader a refusal case goes through, since the three readers return different result
// types.
enum class Reads { temperature, pressure, difference };

// Reduces the three result types to their common error, so that one table can hold cases for all
// of them. The last return is reached only by a value outside the enumerators.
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
  // Unit names are case-sensitive: "kpa", "PSIA" and "degf" are refused with a suggestion, not
  // quietly accepted. A known unit of another kind is wrong_kind, a name not known at all is
  // unknown_unit. The physical limits apply after conversion: -20 psig is about -137895 + 101325 =
  // -36570 Pa, and -500 degF is about -22.4 K. Exactly 0 Pa and 0 K are refused as well.
  const Refusal refusals[] = {
      {Reads::pressure, "300", UnitStatus::missing_unit, "needs a unit"},
      {Reads::pressure, "300 degF", UnitStatus::wrong_kind,
       "degF is a unit of temperature, not of pressure"},
      {Reads::temperature, "80 psia", UnitStatus::wrong_kind, "psia is a unit of pressure"},
      {Reads::pressure, "300 psi", UnitStatus::ambiguous_unit, "write psia or psig"},
      {Reads::difference, "5 psig", UnitStatus::wrong_kind, "not a difference of pressures"},
      {Reads::pressure, "300 kpa", UnitStatus::unknown_unit, "did you mean kPa?"},
      {Reads::pressure, "300 psai", UnitStatus::unknown_unit, "did you mean psia?"},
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
    // Searching backwards from position 0 can match only at the start, so this requires the
    // message to begin with the quoted input.
    EXPECT_EQ(error.message.rfind("\"" + std::string(r.text) + "\"", 0), 0u) << error.message;
  }
}

// Flows, powers, fractions and molar masses, each against its definition:
// the pound 0.45359237 kg, the foot 0.3048 m, the mechanical horsepower
// 550 ft lbf/s.
constexpr double kPound = 0.45359237;
// About 0.0283168 m3.
constexpr double kCubicFoot = 0.3048 * 0.3048 * 0.3048;
constexpr double kHorsepower = 550.0 * 0.3048 * 4.4482216152605;

TEST(UnitText, MassFlowsPowersFractionsAndMolarMassesByDefinition) {
  using Read = double (*)(std::string_view);
  // A plain function pointer gives readers with different result types one signature; the lambdas
  // below capture nothing, so they convert to it. Each lambda picks the SI number out of its
  // result and leaves the error behind.
  struct Conversion {
    Read read;
    std::string_view text;
    double expected_si;
  };
  const Read mass = [](std::string_view t) { return read_mass_flow(t).value.kilograms_per_second; };
  const Read actual = [](std::string_view t) {
    return read_actual_volume_flow(t).value.cubic_metres_per_second;
  };
  const Read power = [](std::string_view t) { return read_power(t).value.watts; };
  const Read fraction = [](std::string_view t) { return read_fraction(t).value.value; };
  const Read molar = [](std::string_view t) { return read_molar_mass(t).value.kilograms_per_mole; };
  // Worked values: 50000 lb/h is 22679.6 kg/h, or 6.29989 kg/s, and 1000 acfm is 28.3168 m3/min,
  // or 0.471947 m3/s. A fraction may stand without a unit, so "1.5 %" and "0.015" are equal. Molar
  // mass in lb/lbmol has the same number as in g/mol, hence 28.96 becomes 0.02896 kg/mol.
  const Conversion conversions[] = {
      {mass, "2 kg/s", 2.0},
      {mass, "7200 kg/h", 2.0},
      {mass, "36 t/h", 10.0},
      {mass, "1 lb/s", kPound},
      {mass, "50000 lb/h", 50000.0 * kPound / 3600.0},
      {mass, "50000 lb/hr", 50000.0 * kPound / 3600.0},
      {actual, "1000 acfm", 1000.0 * kCubicFoot / 60.0},
      {actual, "3600 m3/h", 1.0},
      {actual, "0.25 m3/s", 0.25},
      {power, "2500 kW", 2.5e6},
      {power, "1.5 MW", 1.5e6},
      {power, "800 W", 800.0},
      {power, "3000 hp", 3000.0 * kHorsepower},
      {fraction, "1.5 %", 0.015},
      {fraction, "78%", 0.78},
      {fraction, "0.015", 0.015},
      {fraction, " 0.78 ", 0.78},
      {molar, "18.5 g/mol", 0.0185},
      {molar, "44.01 kg/kmol", 0.04401},
      {molar, "28.96 lb/lb-mol", 0.02896},
      {molar, "28.96 lb/lbmol", 0.02896},
  };
  for (const Conversion& c : conversions)
    expect_near_relative(c.read(c.text), c.expected_si, c.text);
  // The horsepower's stated value agrees with its definition.
  EXPECT_NEAR(read_power("1 hp").value.watts, 745.69987158227022, 1e-12);
}

// A standard volume fixes an amount of gas only together with its reference temperature and
// pressure, so all three values are checked for each unit.
TEST(UnitText, StandardVolumeFlowsCarryTheirStandardState) {
  struct Standard {
    std::string_view text;
    double cubic_metres_per_second;
    double temperature_K;
    double pressure_Pa;
  };
  const double sixty_f = fahrenheit_to_kelvin(60.0);
  // 14.696 psi is about 101325.35 Pa, not 101325. The relative tolerance of 1e-13 tells the two
  // apart, so the SCF units must not borrow the pressure of the metric ones.
  const double industry = 14.696 * kPsi;
  // MM stands for a million and M for a thousand: 25 MMSCFD is 25e6 cubic feet over 86400 s, about
  // 8.1935 m3/s. Sm3 refers to 15 degC and Nm3 to 0 degC, so equal volumes of them are different
  // amounts of gas.
  const Standard cases[] = {
      {"25 MMSCFD", 25e6 * kCubicFoot / 86400.0, sixty_f, industry},
      {"500 MSCFD", 500e3 * kCubicFoot / 86400.0, sixty_f, industry},
      {"1200 SCFM", 1200.0 * kCubicFoot / 60.0, sixty_f, industry},
      {"3600 Sm3/h", 1.0, 288.15, 101325.0},
      {"7200 Nm3/h", 2.0, 273.15, 101325.0},
  };
  for (const Standard& c : cases) {
    const auto read = read_standard_volume_flow(c.text);
    ASSERT_TRUE(read.ok()) << c.text << ": " << read.error.message;
    expect_near_relative(read.value.cubic_metres_per_second, c.cubic_metres_per_second, c.text);
    expect_near_relative(read.value.standard_temperature.kelvin, c.temperature_K, c.text);
    expect_near_relative(read.value.standard_pressure.pascals, c.pressure_Pa, c.text);
  }
  // One normal cubic metre of ideal gas: 101325 / (R 273.15) = 44.615 mol.
  const auto normal = read_standard_volume_flow("3600 Nm3/h").value;
  // 3600 Nm3/h is 1 m3/s, so the molar flow equals the moles in one cubic metre. The bound is
  // absolute and matches the four decimals of the expected number.
  EXPECT_NEAR(ideal_gas_moles_per_second(normal), 44.6150, 1e-4);
}

// read_flow takes the three kinds of flow and reports in `kind` which one the unit named. Each
// check reads the member that belongs to that kind.
TEST(UnitText, AFlowIsWhicheverKindItsUnitSays) {
  const auto mass = read_flow("50000 lb/h");
  ASSERT_TRUE(mass.ok()) << mass.error.message;
  EXPECT_EQ(mass.value.kind, FlowKind::mass);
  expect_near_relative(mass.value.mass.kilograms_per_second, 50000.0 * kPound / 3600.0, "lb/h");
  const auto standard = read_flow("25 MMSCFD");
  ASSERT_TRUE(standard.ok()) << standard.error.message;
  EXPECT_EQ(standard.value.kind, FlowKind::standard_volume);
  expect_near_relative(standard.value.standard_volume.standard_temperature.kelvin,
                       fahrenheit_to_kelvin(60.0), "MMSCFD");
  const auto actual = read_flow("1000 acfm");
  ASSERT_TRUE(actual.ok()) << actual.error.message;
  EXPECT_EQ(actual.value.kind, FlowKind::actual_volume);
  expect_near_relative(actual.value.actual_volume.cubic_metres_per_second,
                       1000.0 * kCubicFoot / 60.0, "acfm");
}

TEST(UnitText, RefusalsOfTheNewKinds) {
  struct Refusal {
    // Each case brings its own reader, wrapped in a lambda that returns the error alone, so
    // different result types share one table.
    UnitError (*read)(std::string_view);
    std::string_view text;
    UnitStatus status;
    std::string_view says;
  };
  // read_flow accepts "25 MMSCFD" above, but read_mass_flow must refuse it as wrong_kind, because
  // it is a flow of another kind. "18.5 g" is unknown_unit, not wrong_kind: g belongs to no kind
  // here. A percent sign alone has a unit but no number, so it is no_number.
  const Refusal refusals[] = {
      {[](std::string_view t) { return read_flow(t).error; }, "50000", UnitStatus::missing_unit,
       "the flow needs a unit (kg/s, kg/h"},
      {[](std::string_view t) { return read_flow(t).error; }, "300 psia", UnitStatus::wrong_kind,
       "psia is a unit of pressure, not of flow"},
      {[](std::string_view t) { return read_flow(t).error; }, "25 MMSCFH", UnitStatus::unknown_unit,
       "did you mean MMSCFD?"},
      {[](std::string_view t) { return read_flow(t).error; }, "1000 ACFM", UnitStatus::unknown_unit,
       "did you mean acfm?"},
      {[](std::string_view t) { return read_mass_flow(t).error; }, "25 MMSCFD",
       UnitStatus::wrong_kind, "MMSCFD is a unit of standard volume flow, not of mass flow"},
      {[](std::string_view t) { return read_power(t).error; }, "2500 kw", UnitStatus::unknown_unit,
       "did you mean kW?"},
      {[](std::string_view t) { return read_power(t).error; }, "2500", UnitStatus::missing_unit,
       "needs a unit"},
      {[](std::string_view t) { return read_power(t).error; }, "1.5 %", UnitStatus::wrong_kind,
       "% is a unit of fraction, not of power"},
      {[](std::string_view t) { return read_fraction(t).error; }, "2 kW", UnitStatus::wrong_kind,
       "kW is a unit of power, not of fraction"},
      {[](std::string_view t) { return read_fraction(t).error; }, "%", UnitStatus::no_number,
       "expected a number"},
      {[](std::string_view t) { return read_fraction(t).error; }, "1e999", UnitStatus::out_of_range,
       "out of range"},
      {[](std::string_view t) { return read_molar_mass(t).error; }, "18.5 g",
       UnitStatus::unknown_unit, "unknown unit \"g\" for a molar mass"},
      {[](std::string_view t) { return read_pressure(t).error; }, "300 kW", UnitStatus::wrong_kind,
       "kW is a unit of power, not of pressure"},
      {[](std::string_view t) {
         // With gauge_allowed off the unit itself is refused, whatever the number: 0 psig would
         // otherwise be a valid pressure of one atmosphere.
         return read_pressure(t, {.default_unit = {}, .gauge_allowed = false}).error;
       },
       "0 psig", UnitStatus::gauge_not_allowed, "psig is a gauge pressure"},
  };
  for (const Refusal& r : refusals) {
    const UnitError error = r.read(r.text);
    EXPECT_EQ(error.status, r.status) << r.text << ": " << error.message;
    EXPECT_NE(error.message.find(r.says), std::string::npos) << r.text << ": " << error.message;
  }
}

TEST(Decimal, ReadsPlainDecimalsOnlyAndWhole) {
  struct Text {
    std::string_view text;
    // Empty means the text must be refused. One comparison covers both outcomes, since an empty
    // optional equals only another empty one.
    std::optional<double> value;
  };
  // The whole text must be the number, so "1e", "1.2.3" and blanks at either end fail; the unit
  // readers accept outer blanks, as " 0.78 " shows. 2.5e-310 is below the smallest normal double
  // but still representable, so it must be kept, while 1e999 overflows and is refused. The words
  // inf and nan and hexadecimal forms are not decimals here.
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
