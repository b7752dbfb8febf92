/*
 * Feeds faulty case files to `read_case` and checks the number of errors, their order, and their
 * place, key and wording. The first two tests are tables: each row holds only the sections at
 * issue, `case_text` adds the rest, and one loop reads every row. Later tests write a whole file
 * to see several faults reported together, or build a `CaseError` by hand to fix the layout of the
 * formatted line. The expected wording and the defaults added by `case_text` are part of the
 * tests, so changing either can mean changing rows here.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "casefile/read_case.h"
#include "tests/casefile/case_text.h"

namespace gascomp::casefile {
namespace {

using testing::case_text;

// One faulty file and the single error expected for it. Position and key are compared exactly,
// `says` only as a part of the message, so a row can leave out lists of units or names.
struct Refusal {
  std::string_view first;  // the sections under test, from line 1
  // Counted from 1 in the finished text. The sections of the row come first in it, so what
  // `case_text` appends does not move these numbers.
  int line;
  // For a wrong quantity this is its first character, the quote included: `pressure = ` takes
  // eleven characters, so the value starts at column 12, and after `flow = ` at column 8.
  int column;
  // The dotted path from the section down, with repeated tables and list items numbered from zero,
  // as in `cooler[0].pressure_drop`.
  std::string_view key;
  std::string_view says;
};

std::string all_errors(const CaseRead& read) {
  std::string text;
  for (const CaseError& error : read.errors)
    text += format_case_error(error) + "\n";
  return text;
}

// Each file holds one fault and is refused with exactly one error, there.
TEST(ReadCaseErrors, EachFaultAtItsLineColumnAndKey) {
  // Not every fault has a value to point at. A missing key is reported at its section's header, as
  // `discharge.pressure` at 1:1. A fault in how entries combine is reported at a key: a
  // composition whose fractions sum to 0.6 at column 1 of its line, and `isentropic` beside
  // `polytropic` at column 35, where the second name starts.
  const Refusal refusals[] = {
      // TOML syntax, with toml++'s position.
      {"[inlet]\npressure = \"300 psia\ntemperature = \"80 degF\"\n", 2, 21, "",
       "Error while parsing string"},
      {"[inlet]\npressure = \"300 psia\"\npressure = \"310 psia\"\n", 3, 12, "",
       "cannot redefine existing string 'pressure'"},
      // Quantities and their units.
      {"[inlet]\npressure = 300\ntemperature = \"80 degF\"\nflow = \"50000 lb/h\"\n", 2, 12,
       "inlet.pressure", "a number alone: the pressure needs a unit"},
      {"[inlet]\npressure = \"300\"\ntemperature = \"80 degF\"\nflow = \"50000 lb/h\"\n", 2, 12,
       "inlet.pressure", "\"300\": the pressure needs a unit"},
      {"[inlet]\npressure = \"300 psai\"\ntemperature = \"80 degF\"\nflow = \"50000 lb/h\"\n", 2,
       12, "inlet.pressure", "unknown unit \"psai\" for a pressure; did you mean psia?"},
      {"[inlet]\npressure = \"300 degF\"\ntemperature = \"80 degF\"\nflow = \"50000 lb/h\"\n", 2,
       12, "inlet.pressure", "degF is a unit of temperature, not of pressure"},
      {"[inlet]\npressure = \"300 psi\"\ntemperature = \"80 degF\"\nflow = \"50000 lb/h\"\n", 2, 12,
       "inlet.pressure", "write psia or psig"},
      {"[inlet]\npressure = true\ntemperature = \"80 degF\"\nflow = \"50000 lb/h\"\n", 2, 12,
       "inlet.pressure", "expected a pressure; write it as text with its unit"},
      {"[inlet]\npressure = \"-20 psig\"\ntemperature = \"80 degF\"\nflow = \"50000 lb/h\"\n", 2,
       12, "inlet.pressure",
       "at or below vacuum (a gauge pressure is measured from the atmosphere, "
       "101.325 kPa)"},
      // The site's atmosphere applies wherever [site] stands in the file.
      {"[inlet]\npressure = \"-12 psig\"\ntemperature = \"80 degF\"\nflow = \"50000 lb/h\"\n"
       "[site]\natmosphere = \"10 psia\"\n",
       2, 12, "inlet.pressure", "at or below vacuum"},
      {"[site]\natmosphere = \"0 psig\"\n", 2, 14, "site.atmosphere",
       "psig is a gauge pressure; this pressure must be absolute"},
      {"[inlet]\npressure = \"300 psia\"\ntemperature = \"80 psia\"\nflow = \"50000 lb/h\"\n", 3,
       15, "inlet.temperature", "psia is a unit of pressure, not of temperature"},
      {"[inlet]\npressure = \"300 psia\"\ntemperature = \"80 degF\"\nflow = \"300 psia\"\n", 4, 8,
       "inlet.flow", "psia is a unit of pressure, not of flow"},
      {"[inlet]\npressure = \"300 psia\"\ntemperature = \"80 degF\"\nflow = \"-5 kg/s\"\n", 4, 8,
       "inlet.flow", "the flow must be above zero"},
      {"[inlet]\npressure = \"300 psia\"\ntemperature = \"80 degF\"\nflow = 50000\n", 4, 8,
       "inlet.flow",
       "the flow needs a unit; write it as text with its unit, for example "
       "\"50000 lb/h\""},
      {"[limits]\ndriver_power = \"2500 kw\"\n", 2, 16, "limits.driver_power", "did you mean kW?"},
      {"[limits]\ndriver_power = \"0 kW\"\n", 2, 16, "limits.driver_power", "above zero"},
      {"[limits]\ndischarge_temperature = 300\n", 2, 25, "limits.discharge_temperature",
       "the temperature needs a unit"},
      {"[measured]\ndischarge_temperature = \"274 psia\"\n", 2, 25,
       "measured.discharge_temperature", "not of temperature"},
      // Required keys and sections.
      {"[discharge]\n", 1, 1, "discharge.pressure",
       "missing; write for example pressure = \"300 psia\""},
      {"[inlet]\npressure = \"300 psia\"\nflow = \"50000 lb/h\"\n", 1, 1, "inlet.temperature",
       "missing"},
      {"inlet = \"300 psia\"\n", 1, 9, "inlet", "expected a section [inlet]"},
      {"[discharge]\npressure = \"200 psia\"\n", 2, 12, "discharge.pressure",
       "the discharge pressure (1378.95 kPa) must be above the inlet pressure (2068.43 kPa)"},
      // The gas.
      {"[gas]\ncomposition = { methan = 0.9, ethane = 0.1 }\n", 2, 1, "gas.composition",
       "did you mean 'methane'?"},
      {"[gas]\ncomposition = { methane = 0.5, ethane = 0.1 }\n", 2, 1, "gas.composition", "sum"},
      {"[gas]\ncomposition = { methane = 1.1, ethane = -0.1 }\n", 2, 1, "gas.composition",
       "negative"},
      {"[gas]\ncomposition = { methane = 0.9, ethane = \"0.1\" }\n", 2, 41,
       "gas.composition.ethane", "expected a number"},
      {"[gas]\ncomposition = \"methane\"\n", 2, 15, "gas.composition",
       "expected a table of mole fractions"},
      {"[gas]\ncomposition = { methane = 1.0 }\nk = 1.3\n", 3, 1, "gas.k",
       "either a composition or the ideal-gas model"},
      {"[gas]\nk = 0.9\nmolar_mass = 18.5\n", 2, 5, "gas.k", "must be above 1 (it is 0.9)"},
      {"[gas]\nk = 1.3\nmolar_mass = \"18.5 g\"\n", 3, 14, "gas.molar_mass",
       "unknown unit \"g\" for a molar mass"},
      {"[gas]\nk = 1.3\nmolar_mass = -2\n", 3, 14, "gas.molar_mass", "above zero"},
      {"[gas]\nk = 1.3\nmolar_mass = 18.5\nz = 0\n", 4, 5, "gas.z", "above zero"},
      {"[gas]\nk = 1.3\n", 1, 1, "gas.molar_mass", "missing"},
      {"[gas]\n", 1, 1, "gas", "missing the gas"},
      // The compressor.
      {"[compressor]\nefficiency = { polytropic = 78 }\n", 2, 29,
       "compressor.efficiency.polytropic", "for a percentage write \"78 %\""},
      {"[compressor]\nefficiency = { polytropic = \"78 kW\" }\n", 2, 29,
       "compressor.efficiency.polytropic", "kW is a unit of power, not of fraction"},
      {"[compressor]\nefficiency = { polytropic = 0.78, isentropic = 0.75 }\n", 2, 35,
       "compressor.efficiency.isentropic", "not both"},
      {"[compressor]\nefficiency = {}\n", 2, 14, "compressor.efficiency", "missing"},
      {"[compressor]\nstages = 2\n", 1, 1, "compressor.efficiency", "missing"},
      {"[compressor]\nefficiency = { isentropic = 0.75 }\nmethod = \"schultz\"\n", 3, 10,
       "compressor.method", "with an isentropic efficiency the stage is isentropic"},
      {"[compressor]\nefficiency = { polytropic = 0.78 }\nmethod = \"shultz\"\n", 3, 10,
       "compressor.method", "unknown method \"shultz\"; did you mean schultz?"},
      {"[compressor]\nefficiency = { polytropic = 0.78 }\nmethod = \"Sandberg_Colby\"\n", 3, 10,
       "compressor.method", "did you mean sandberg-colby?"},
      {"[compressor]\nefficiency = { polytropic = 0.78 }\nmethod = \"best\"\n", 3, 10,
       "compressor.method", "(one of reference schultz huntington sandberg-colby mallen-saville)"},
      {"[gas]\nk = 1.3\nmolar_mass = 18.5\n[compressor]\nefficiency = { polytropic = 0.78 }\n"
       "method = \"schultz\"\n",
       6, 10, "compressor.method", "the ideal-gas model has one polytropic formula"},
      {"[compressor]\nefficiency = { polytropic = 0.78 }\nstages = 0\n", 3, 10, "compressor.stages",
       "a whole number of stages"},
      {"[compressor]\nefficiency = { polytropic = 0.78 }\nstages = 2.0\n", 3, 10,
       "compressor.stages", "a whole number of stages"},
      {"[compressor]\nefficiency = { polytropic = 0.78 }\nstages = 2\n"
       "interstage_pressures = [\"520 psia\"]\n",
       4, 1, "compressor.interstage_pressures", "either stages or interstage_pressures"},
      {"[compressor]\nefficiency = { polytropic = 0.78 }\n"
       "interstage_pressures = [\"520 psia\", \"500 psia\"]\n",
       3, 37, "compressor.interstage_pressures[1]", "above the one before"},
      {"[compressor]\nefficiency = { polytropic = 0.78 }\ninterstage_pressures = [\"250 psia\"]\n",
       3, 25, "compressor.interstage_pressures[0]", "above the inlet pressure"},
      {"[compressor]\nefficiency = { polytropic = 0.78 }\ninterstage_pressures = [\"950 psia\"]\n",
       3, 25, "compressor.interstage_pressures[0]", "below the discharge pressure"},
      {"[compressor]\nefficiency = { polytropic = 0.78 }\ninterstage_pressures = [520]\n", 3, 25,
       "compressor.interstage_pressures[0]", "a number alone"},
      {"[compressor]\nefficiency = { polytropic = 0.78 }\ninterstage_pressures = []\n", 3, 24,
       "compressor.interstage_pressures", "expected a list of pressures"},
      {"[compressor]\nefficiency = { polytropic = 0.78 }\nmechanical_losses = \"3 psia\"\n", 3, 21,
       "compressor.mechanical_losses", "expected a fraction (\"1.5 %\", 0.015) or a power"},
      {"[compressor]\nefficiency = { polytropic = 0.78 }\nmechanical_losses = \"150 %\"\n", 3, 21,
       "compressor.mechanical_losses", "from 0 to below 1 (it is 1.5)"},
      {"[compressor]\nefficiency = { polytropic = 0.78 }\nmechanical_losses = \"-5 kW\"\n", 3, 21,
       "compressor.mechanical_losses", "cannot be negative"},
      // The coolers.
      {"[[cooler]]\noutlet_temperature = \"110 degF\"\n[[cooler]]\noutlet_temperature = "
       "\"110 degF\"\n",
       3, 1, "cooler", "2 coolers for 2 stages: give one [[cooler]] per intercooler (1)"},
      {"[compressor]\nefficiency = { polytropic = 0.78 }\n[[cooler]]\noutlet_temperature = "
       "\"110 degF\"\n",
       3, 1, "cooler", "1 cooler for 1 stage: a single stage has no intercooler"},
      {"[compressor]\nefficiency = { polytropic = 0.78 }\nstages = 4\n[[cooler]]\n"
       "outlet_temperature = \"110 degF\"\n",
       4, 1, "cooler", "1 cooler for 4 stages: give one [[cooler]] per intercooler (3)"},
      {"[cooler]\noutlet_temperature = \"110 degF\"\n", 1, 1, "cooler",
       "write each intercooler "
       "as [[cooler]]"},
      {"[[cooler]]\npressure_drop = \"5 psi\"\n", 1, 1, "cooler[0].outlet_temperature", "missing"},
      {"[[cooler]]\noutlet_temperature = \"110 degF\"\npressure_drop = \"5 psig\"\n", 3, 17,
       "cooler[0].pressure_drop", "is a pressure, not a difference of pressures"},
      {"[[cooler]]\noutlet_temperature = \"110 degF\"\npressure_drop = \"-5 psi\"\n", 3, 17,
       "cooler[0].pressure_drop", "cannot be negative"},
  };
  // Some rows fail only because of the values beside them. -12 psig is below vacuum against the
  // row's own 10 psia atmosphere, at -2 psia, but would be about 2.7 psia against the standard
  // 101.325 kPa, so that row shows that [site] is honoured even when it stands after [inlet].
  for (const Refusal& r : refusals) {
    // The defaults are part of many rows. 250 psia is too low and 950 psia too high for an
    // interstage pressure because `case_text` supplies an inlet of 300 psia and a discharge of 900
    // psia; two coolers are too many because it supplies two stages. Changing those defaults can
    // turn a refused row into an accepted one.
    const std::string text = case_text(r.first);
    const CaseRead read = read_case(text, "case.toml");
    // Exactly one error also means no follow-up complaints: when the inlet pressure cannot be
    // read, the discharge pressure must not be reported as too low against it. The assertion
    // guards `front()` too, and since it leaves the test, rows after the first wrong count are not
    // run.
    ASSERT_EQ(read.errors.size(), 1u) << text << "\n" << all_errors(read);
    const CaseError& error = read.errors.front();
    EXPECT_EQ(error.file, "case.toml");
    EXPECT_EQ(error.line, r.line) << text << "\n" << all_errors(read);
    EXPECT_EQ(error.column, r.column) << text << "\n" << all_errors(read);
    EXPECT_EQ(error.key, r.key) << text << "\n" << all_errors(read);
    // The row with a 200 psia discharge pins the conversion as well as the words: 200 x 6.89476 =
    // 1378.95 kPa against 300 x 6.89476 = 2068.43 kPa at the inlet.
    EXPECT_NE(error.message.find(r.says), std::string::npos) << text << "\n" << all_errors(read);
  }
}

// A misspelt key is refused at the key, with the nearest known key, or the
// known keys when none is near; the value it held is never used.
TEST(ReadCaseErrors, UnknownKeysWithDidYouMean) {
  struct Unknown {
    std::string_view first;
    int line;
    // Where the name starts: column 2 in `[limit]`, past the bracket, and column 16 in `efficiency
    // = { polytropc`, after fifteen characters.
    int column;
    std::string_view key;
    std::string_view says;
  };
  // Rows keep the required keys beside the unknown one, as `polytropic` beside `polytropc`;
  // otherwise a missing key would be a second error. Case counts: `Measured` and `Z` are unknown,
  // though their lower-case forms are suggested.
  const Unknown unknowns[] = {
      {"[limit]\ndriver_power = \"2500 kW\"\n", 1, 2, "limit", "did you mean limits?"},
      {"[Measured]\ndischarge_temperature = \"274 degF\"\n", 1, 2, "Measured",
       "did you mean measured?"},
      {"[inlet]\npressure = \"300 psia\"\ntemperature = \"80 degF\"\nflow = \"50000 lb/h\"\n"
       "colour = \"red\"\n",
       5, 1, "inlet.colour", "unknown key (known here: pressure, temperature, flow)"},
      {"[compressor]\nefficiency = { polytropic = 0.78 }\nstages = 2\nmechanical-losses = 0.01\n",
       4, 1, "compressor.mechanical-losses", "did you mean mechanical_losses?"},
      {"[compressor]\nefficiency = { polytropc = 0.78, polytropic = 0.78 }\n", 2, 16,
       "compressor.efficiency.polytropc", "did you mean polytropic?"},
      {"[[cooler]]\noutlet_temperature = \"110 degF\"\npresure_drop = \"5 psi\"\n", 3, 1,
       "cooler[0].presure_drop", "did you mean pressure_drop?"},
      {"[site]\natmosphere = \"14.5 psia\"\nelevation = \"1000 ft\"\n", 3, 1, "site.elevation",
       "known here: atmosphere"},
      {"[gas]\ncomposition = { methane = 1.0 }\nZ = 0.9\n", 3, 1, "gas.Z", "did you mean z?"},
  };
  for (const Unknown& u : unknowns) {
    const std::string text = case_text(u.first);
    const CaseRead read = read_case(text, "case.toml");
    ASSERT_EQ(read.errors.size(), 1u) << text << "\n" << all_errors(read);
    const CaseError& error = read.errors.front();
    EXPECT_EQ(error.line, u.line) << all_errors(read);
    EXPECT_EQ(error.column, u.column) << all_errors(read);
    EXPECT_EQ(error.key, u.key) << all_errors(read);
    EXPECT_NE(error.message.find(u.says), std::string::npos) << all_errors(read);
  }
  // A misspelt required key: the unknown key and the missing one, both named.
  const CaseRead typo = read_case(case_text("[inlet]\npressure = \"300 psia\"\n"
                                            "temprature = \"80 degF\"\nflow = \"50000 lb/h\"\n"),
                                  "case.toml");
  // The order follows position: the missing key is placed at the header, 1:1, and the unknown one
  // where it stands, 3:1.
  ASSERT_EQ(typo.errors.size(), 2u) << all_errors(typo);
  EXPECT_EQ(format_case_error(typo.errors[0]),
            "case.toml:1:1: inlet.temperature: missing; write "
            "for example temperature = \"80 degF\"");
  EXPECT_EQ(format_case_error(typo.errors[1]),
            "case.toml:3:1: inlet.temprature: unknown key; did you mean temperature?");
}

// Every fault of a file is reported, in the file's order, whatever order
// the sections are read in.
TEST(ReadCaseErrors, AllFaultsInFileOrder) {
  const std::string text =
      "[compressor]\nefficiency = { polytropic = 1.5 }\nstages = 2\n"
      "[inlet]\npressure = \"300 psia\"\ntemperature = \"80 kelvin\"\nflow = \"50000 lb/h\"\n"
      "[gas]\ncomposition = { methane = 0.9, ethane = 0.1 }\n"
      "[discharge]\npressure = \"900\"\n";
  const CaseRead read = read_case(text, "booster.toml");
  ASSERT_EQ(read.errors.size(), 3u) << all_errors(read);
  EXPECT_EQ(read.errors[0].key, "compressor.efficiency.polytropic");
  EXPECT_EQ(read.errors[1].key, "inlet.temperature");
  EXPECT_EQ(read.errors[2].key, "discharge.pressure");
  // The full text pins the list of accepted pressure units and its order, so adding a unit for
  // pressures changes this expectation. `psi` alone is not in the list; it has its own refusal
  // among the rows above.
  EXPECT_EQ(format_case_error(read.errors[2]),
            "booster.toml:11:12: discharge.pressure: \"900\": the pressure needs a unit (Pa, kPa, "
            "MPa, bar, bar(a), bara, mbar, atm, psia, kPa(a), MPa(a), psig, barg, bar(g), kPag, "
            "kPa(g), MPag, MPa(g))");
  EXPECT_FALSE(read.ok());
}

// The errors are built by hand, in member order: file, line, column, key, message. No case is
// read, so only the layout is under test.
TEST(ReadCaseErrors, FormatWithAndWithoutAKey) {
  EXPECT_EQ(format_case_error({"a.toml", 3, 7, "inlet.flow", "the flow must be above zero"}),
            "a.toml:3:7: inlet.flow: the flow must be above zero");
  // Without a key its separator goes too, leaving the message straight after the column.
  EXPECT_EQ(format_case_error({"a.toml", 1, 2, "", "expected a table header"}),
            "a.toml:1:2: expected a table header");
}

TEST(ReadCaseErrors, AnEmptyFileNamesWhatIsMissing) {
  // No section is present, so the errors name sections and not the keys inside them. A section
  // that is present but bare is treated differently, as the `[discharge]` row of the first table
  // shows with `discharge.pressure`.
  const CaseRead read = read_case("", "empty.toml");
  ASSERT_EQ(read.errors.size(), 4u) << all_errors(read);
  for (std::string_view section : {"gas", "inlet", "discharge", "compressor"}) {
    bool named = false;
    // Once a match is found `named` stays true. Key, line and full message must agree in the same
    // error; together with the count of four, this means each section is reported exactly once.
    for (const CaseError& error : read.errors)
      named = named || (error.key == section && error.line == 1 &&
                        error.message == "missing section [" + std::string(section) + "]");
    EXPECT_TRUE(named) << section << "\n" << all_errors(read);
  }
}

}  // namespace
}  // namespace gascomp::casefile
