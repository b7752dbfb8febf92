// gascomp gas: the built program's output at the published verification
// point (text, JSON, CSV) against thermo's own results for the same state,
// a states file with a good and a refused row, the units, and every bad
// argument's one line with status 2.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/command_line.h"
#include "commands/gas.h"
#include "commands/gas_input.h"
#include "tests/cli/cli_process.h"
#include "tests/cli/json_lines.h"
#include "tests/cli/table_reader.h"
#include "tests/thermo/test_gases.h"
#include "thermo/mixture.h"
#include "thermo/state.h"
#include "units/unit_text.h"

namespace gascomp {
namespace {

using testing::CliRun;
using testing::JsonParser;
using testing::JsonValue;
using testing::ScratchDir;
using thermo::testing::kVerificationGas;

// Runs the built program's gas command in a scratch directory and holds what it prints against
// thermo called directly for the same composition, temperature and pressure. A test builds its
// argument list, gas() puts the subcommand in front and runs it, and the reply is split into JSON,
// CSV or text lines. expected_values() turns thermo's SI state into the output's units, and
// expect_row() compares a JSON row with it key by key. Numbers are compared without a tolerance,
// so the printed text must read back to the same double. The GasStates and GasCommandLine tests
// call the states-file parser and the argument parser in-process instead.
const std::string kGas(kVerificationGas);

// A composition that fails to parse is recorded as a test failure but does not stop the caller,
// because gtest's ASSERT macros cannot be used in a function that returns a value; make_mixture
// still runs on whatever the parser left.
thermo::Mixture mixture_of(std::string_view text) {
  const thermo::CompositionResult composition = thermo::parse_composition_text(text);
  EXPECT_TRUE(composition.ok()) << composition.message;
  return thermo::make_mixture(composition.composition);
}

// Kelvin and pascals go in here, while the program's bare numbers are K and kPa: a case run with
// --pressure 5000 is compared with 5e6.
thermo::StateResult thermo_state(std::string_view gas, double T, double p_Pa) {
  return thermo::state_at_temperature_pressure(mixture_of(gas), T, p_Pa);
}

// Every key of a state's row in order, with the value expected from
// thermo's SI state (the pressure as asked for), converted here on its own.
std::vector<std::pair<std::string, double>> expected_values(const thermo::State& s, double p_Pa) {
  // The order matters twice: expect_row compares it with the row's key order, and the CSV test
  // uses the index here as the column number. A quantity added to the output must be added at the
  // same place. Scaling works on thermo's SI doubles, for instance 0.016 kg/mol times 1000 for 16
  // g/mol, and 50e6 Pa over 1000 for 50000 kPa.
  return {{"temperature_K", s.temperature_K},
          {"pressure_kPa", p_Pa / 1000},
          {"molar_mass_g_per_mol", s.molar_mass_kg_per_mol * 1000},
          {"density_mol_per_dm3", s.density_mol_per_m3 / 1000},
          {"density_kg_per_m3", s.density_kg_per_m3},
          {"Z", s.compressibility},
          {"u_J_per_mol", s.internal_energy_J_per_mol},
          {"h_J_per_mol", s.enthalpy_J_per_mol},
          {"s_J_per_mol_K", s.entropy_J_per_mol_K},
          {"g_J_per_mol", s.gibbs_energy_J_per_mol},
          {"cv_J_per_mol_K", s.cv_J_per_mol_K},
          {"cp_J_per_mol_K", s.cp_J_per_mol_K},
          {"w_m_per_s", s.speed_of_sound_m_per_s},
          {"kappa", s.isentropic_exponent},
          {"jt_K_per_kPa", s.joule_thomson_K_per_Pa * 1000},
          {"dpdrho_T", s.dp_drho_T_Pa_m3_per_mol},  // Pa m3/mol = kPa/(mol/dm3)
          {"dpdT_rho", s.dp_dT_rho_Pa_per_K / 1000},
          {"h_J_per_kg", s.enthalpy_J_per_kg},
          {"s_J_per_kg_K", s.entropy_J_per_kg_K}};
}

// The row's keys in order and each value exactly thermo's, or null for a
// refused state.
void expect_row(const JsonValue& row, const thermo::StateResult& result, double p_Pa) {
  // For a refused result the values built here are never looked at, just the keys: a refused row
  // must still carry the full set of keys, with null in place of numbers.
  const auto expected = expected_values(result.state, p_Pa);
  std::vector<std::string> keys;
  for (const auto& [key, value] : expected)
    keys.push_back(key);
  // These two close the row, after the quantities; the CSV test relies on error being the last
  // column when it takes back() of a line.
  keys.insert(keys.end(), {"warnings", "error"});
  EXPECT_EQ(row.member_order, keys);
  for (const auto& [key, value] : expected) {
    const JsonValue& member = row.members.at(key);
    if (!result.ok()) {
      EXPECT_EQ(member.kind, JsonValue::null) << key;
    } else {
      // ASSERT leaves this helper but not the test that called it, so a wrong kind skips the rest
      // of this row and the test carries on.
      ASSERT_EQ(member.kind, JsonValue::number) << key;
      // Plain equality, not EXPECT_NEAR: a writer that rounded to a fixed number of digits would
      // fail here. json_number also fails on characters left over after the number.
      EXPECT_EQ(testing::json_number(member.text), value) << key << " " << member.text;
    }
  }
  // The kind must be array even when there are no warnings or the state was refused, so a reader
  // of the output need not handle null here.
  EXPECT_EQ(row.members.at("warnings").kind, JsonValue::array);
  const JsonValue& error = row.members.at("error");
  if (result.ok()) {
    EXPECT_EQ(error.kind, JsonValue::null);
  } else {
    ASSERT_EQ(error.kind, JsonValue::string);
    // The refusal text must be thermo's message in full, with nothing added by the command.
    EXPECT_EQ(error.text, result.message);
  }
}

// args is taken by value because the subcommand is inserted at its front. Tests name the files
// they write into dir by bare name, such as states.csv, so the run is given that directory's path.
CliRun gas(const ScratchDir& dir, std::vector<std::string> args) {
  args.insert(args.begin(), "gas");
  return testing::run_cli(dir.path(), args);
}

TEST(GasCommand, VerificationPointAsJsonIsThermosState) {
  ScratchDir dir;
  const CliRun run = gas(dir, {"--composition", kGas, "--temperature", "400K", "--pressure",
                               "50MPa", "--format", "json"});
  EXPECT_EQ(run.exit_status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::vector<JsonValue> rows = testing::json_lines(run.out);
  ASSERT_EQ(rows.size(), 1u) << run.out;
  const thermo::StateResult expected = thermo_state(kGas, 400, 50e6);
  ASSERT_TRUE(expected.ok()) << expected.message;
  expect_row(rows[0], expected, 50e6);
  // 50 MPa is beyond the normal range: one warning, thermo's.
  const JsonValue& warnings = rows[0].members.at("warnings");
  ASSERT_EQ(warnings.items.size(), 1u);
  // An accepted state can still carry a message: thermo's text holds the warning, and the row
  // shows it under warnings while error stays null.
  EXPECT_NE(expected.message.find(warnings.items[0].text), std::string::npos);
  EXPECT_NE(warnings.items[0].text.find("normal range"), std::string::npos);
  // Shortest round-trip text: whole numbers bare, no padding digits.
  EXPECT_NE(run.out.find("{\"temperature_K\":400,\"pressure_kPa\":50000,"), std::string::npos);
}

TEST(GasCommand, VerificationPointAsTextShowsCompositionAndState) {
  ScratchDir dir;
  // The same state as the JSON test in other units: 126.85 degC is 400 K and 500 bar is 50 MPa.
  // With no --format the output is text.
  const CliRun run =
      gas(dir, {"--composition", kGas, "--temperature", "126.85degC", "--pressure", "500bar"});
  EXPECT_EQ(run.exit_status, 0) << run.err;
  const auto lines = testing::read_lines(run.out);
  ASSERT_TRUE(lines.has_value());
  const thermo::Mixture mixture = mixture_of(kGas);
  const thermo::Composition& composition = mixture.composition;
  // T goes through the units reader rather than being written as 400, since 126.85 + 273.15 in
  // doubles need not give exactly 400 and the comparisons below allow no difference.
  const double T = units::read_temperature("126.85degC").value.kelvin;
  const thermo::StateResult state = thermo::state_at_temperature_pressure(mixture, T, 50e6);
  ASSERT_TRUE(state.ok());

  // "Composition: molar mass M g/mol", a heading, one line per component.
  ASSERT_GE(lines->size(), 2 + composition.shares.size());
  const std::string head = "Composition: molar mass ";
  ASSERT_TRUE((*lines)[0].starts_with(head)) << (*lines)[0];
  // The number lies between the heading and the six characters of " g/mol". For "Composition:
  // molar mass 16 g/mol" the line has 32 characters and the heading 24, so 32 - 24 - 6 leaves the
  // two of "16".
  EXPECT_EQ(
      testing::json_number(
          std::string_view((*lines)[0]).substr(head.size(), (*lines)[0].size() - head.size() - 6)),
      composition.molar_mass_g_per_mol);
  for (std::size_t n = 0; n < composition.shares.size(); ++n) {
    const thermo::ComponentShare& share = composition.shares[n];
    // Component lines start at index 2, after the molar mass line and the heading, and must follow
    // the order of composition.shares.
    std::istringstream line((*lines)[2 + n]);
    std::vector<std::string> words;
    for (std::string word; line >> word;)
      words.push_back(word);
    // The fractions are counted from the end of the line, mole fraction then mass fraction, so a
    // component name of several words does not shift them. At least one word must stand before
    // them.
    ASSERT_GE(words.size(), 3u) << (*lines)[2 + n];
    EXPECT_EQ(testing::json_number(words[words.size() - 2]), share.mole_fraction) << share.name;
    EXPECT_EQ(testing::json_number(words.back()), share.mass_fraction) << share.name;
  }

  // "  LABEL   VALUE UNIT" for each quantity.
  struct Line {
    std::string label;
    // Empty for a dimensionless quantity, which is printed with no unit after it.
    std::string unit;
    // In the unit printed, so the SI values are scaled in the list below.
    double value;
  };
  const thermo::State& s = state.state;
  for (const Line& expected : {
           Line{"temperature", "K", T},
           Line{"pressure", "kPa", 50000},
           Line{"molar density", "mol/dm3", s.density_mol_per_m3 / 1000},
           Line{"compressibility factor", "", s.compressibility},
           Line{"enthalpy", "J/mol", s.enthalpy_J_per_mol},
           Line{"speed of sound", "m/s", s.speed_of_sound_m_per_s},
           Line{"Joule-Thomson coefficient", "K/kPa", s.joule_thomson_K_per_Pa * 1000},
           Line{"(dp/drho) at constant T", "kPa/(mol/dm3)", s.dp_drho_T_Pa_m3_per_mol},
           Line{"entropy per mass", "J/(kg K)", s.entropy_J_per_kg_K},
       }) {
    // The two spaces after the label keep a short label from matching a longer one: "  entropy  "
    // is not the start of the "entropy per mass" line.
    const std::string start = "  " + expected.label + "  ";
    const auto found = std::find_if(lines->begin(), lines->end(),
                                    [&](const std::string& l) { return l.starts_with(start); });
    // Must stop the test here, since found is dereferenced next.
    ASSERT_NE(found, lines->end()) << expected.label << "\n" << run.out;
    std::string rest = found->substr(start.size());
    rest.erase(0, rest.find_first_not_of(' '));
    // The space belongs to the suffix that is cut off: "50000 kPa" has 9 characters, " kPa" takes
    // 4, and "50000" is left to read. With no unit the suffix is empty, ends_with holds trivially
    // and the whole rest must be a number.
    const std::string unit = expected.unit.empty() ? "" : " " + expected.unit;
    ASSERT_TRUE(rest.ends_with(unit)) << *found;
    EXPECT_EQ(testing::json_number(rest.substr(0, rest.size() - unit.size())), expected.value)
        << *found;
  }
  // 50 MPa is beyond the normal range, so the warning shows in text too, as the last line.
  EXPECT_TRUE(lines->back().starts_with("  warning: ")) << lines->back();
}

TEST(GasCommand, StatesFileGivesARowPerStateAndARefusedTwoPhaseRow) {
  ScratchDir dir;
  dir.write("states.csv", "T [K],p [bar]\n300,2\n\n300,20\n");
  const thermo::StateResult good = thermo_state("propane=1", 300, 2e5);
  const thermo::StateResult refused = thermo_state("propane=1", 300, 20e5);
  ASSERT_TRUE(good.ok());
  // Pins the reason for the refusal, so the rows below are tested with a missing gas phase and not
  // with some other failure.
  ASSERT_EQ(refused.status, thermo::Status::no_gas_phase);

  const CliRun json =
      gas(dir, {"--composition", "propane=1", "--states", "states.csv", "--format", "json"});
  // Status 1 means the run finished but a state was refused; bad arguments give 2. The refusal is
  // told in its row, so standard error stays empty.
  EXPECT_EQ(json.exit_status, 1);
  EXPECT_EQ(json.err, "");
  const std::vector<JsonValue> rows = testing::json_lines(json.out);
  ASSERT_EQ(rows.size(), 2u) << json.out;
  expect_row(rows[0], good, 2e5);
  expect_row(rows[1], refused, 20e5);
  EXPECT_TRUE(rows[1].members.at("warnings").items.empty());

  // CSV: the same keys as a header, the refused row empty but its error.
  const CliRun csv =
      gas(dir, {"--composition", "propane=1", "--states", "states.csv", "--format", "csv"});
  EXPECT_EQ(csv.exit_status, 1);
  const auto table = testing::read_csv(csv.out);
  ASSERT_TRUE(table.has_value()) << csv.out;
  // The header and one line per state; the blank line in the states file gives no row.
  ASSERT_EQ(table->size(), 3u);
  EXPECT_EQ((*table)[0], rows[0].member_order);
  const auto expected = expected_values(good.state, 2e5);
  // Runs over the quantities alone. The warnings and error columns come after them, and error is
  // checked below as the last column.
  for (std::size_t n = 0; n < expected.size(); ++n) {
    EXPECT_EQ(testing::json_number((*table)[1][n]), expected[n].second) << expected[n].first;
    EXPECT_EQ((*table)[2][n], "") << expected[n].first;
  }
  EXPECT_EQ((*table)[1].back(), "");
  EXPECT_EQ((*table)[2].back(), refused.message);

  // Text: each state under its file line; the refused one says so.
  const CliRun text = gas(dir, {"--composition", "propane=1", "--states", "states.csv"});
  EXPECT_EQ(text.exit_status, 1);
  EXPECT_NE(text.out.find("\nState 1 (states.csv line 2)\n"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("\nState 2 (states.csv line 4): refused: " + refused.message + "\n"),
            std::string::npos)
      << text.out;
}

TEST(GasCommand, CompositionFromAFile) {
  ScratchDir dir;
  // Covers a comment on its own line and after an amount, a blank line, a formula as a name, and
  // amounts in percent: 90 + 6 + 4 is 100.
  dir.write("gas.txt", "# a pipeline gas\nmethane 90\nethane 6   # percent\n\nCO2 4\n");
  const CliRun run = gas(dir, {"--composition", "@gas.txt", "--temperature", "300", "--pressure",
                               "5000", "--format", "json"});
  EXPECT_EQ(run.exit_status, 0) << run.err;
  const std::vector<JsonValue> rows = testing::json_lines(run.out);
  ASSERT_EQ(rows.size(), 1u);
  // The same gas written inline must give the identical row, so a file and an inline list have to
  // lead to the same mixture.
  expect_row(rows[0], thermo_state("methane=90,ethane=6,CO2=4", 300, 5e6), 5e6);

  // The message must lead from the option to the file and then to the entry and word at fault, and
  // no result may be printed.
  dir.write("bad.txt", "methane 90\nethane six\n");
  const CliRun bad =
      gas(dir, {"--composition", "@bad.txt", "--temperature", "300", "--pressure", "5000"});
  EXPECT_EQ(bad.exit_status, 2);
  EXPECT_EQ(bad.out, "");
  EXPECT_TRUE(bad.err.starts_with("gascomp: --composition: bad.txt: entry 'ethane': 'six'"))
      << bad.err;
}

// A number alone is K and kPa; gauge pressures count from --atmosphere.
TEST(GasCommand, UnitsOfTheOptions) {
  struct Case {
    std::vector<std::string> args;
    std::string temperature;  // as units/ reads it
    std::string pressure;
    // One standard atmosphere in pascals, expected when --atmosphere is not given. The case with
    // --atmosphere 95 sets 95000, since a bare number there is kPa as well.
    double atmosphere_Pa = 101325;
  };
  // The last case joins the option and its negative value with an equals sign; -300degC in the
  // bad-argument test stands as an argument of its own and is also read as a value.
  for (const Case& c : {
           Case{{"--temperature", "400", "--pressure", "50000"}, "400K", "50MPa"},
           Case{{"--temperature", "540degR", "--pressure", "14.7psia"}, "540degR", "14.7psia"},
           Case{{"--temperature", "80degF", "--pressure", "300psig"}, "80degF", "300psig"},
           Case{{"--temperature", "80degF", "--pressure", "300psig", "--atmosphere", "95"},
                "80degF",
                "300psig",
                95000},
           Case{{"--temperature=-40degC", "--pressure", "0.3MPa"}, "-40degC", "0.3MPa"},
       }) {
    const double T = units::read_temperature(c.temperature).value.kelvin;
    // The atmosphere changes the gauge cases alone. 300 psig is about 2068427 Pa above it: roughly
    // 2169752 Pa absolute with the default and 2163427 Pa with 95 kPa.
    const double p_Pa =
        units::read_pressure(c.pressure, {.default_unit = {}, .atmosphere = {c.atmosphere_Pa}})
            .value.pascals;
    std::vector<std::string> args = {"--composition", "methane=0.9,ethane=0.1", "--format", "json"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    ScratchDir dir;
    const CliRun run = gas(dir, args);
    ASSERT_EQ(run.exit_status, 0) << run.err;
    const std::vector<JsonValue> rows = testing::json_lines(run.out);
    ASSERT_EQ(rows.size(), 1u);
    expect_row(rows[0], thermo_state("methane=0.9,ethane=0.1", T, p_Pa), p_Pa);
  }
}

// Each bad argument: nothing on standard output, one line on standard
// error starting as given, status 2.
TEST(GasCommand, BadArgumentsAreOneLineAndStatusTwo) {
  struct Case {
    std::vector<std::string> args;
    // Just the start of the line, so that wording after it, such as the reason a file cannot be
    // read, is left open.
    std::string starts;
  };
  const std::vector<std::string> tp = {"--temperature", "300K", "--pressure", "1MPa"};
  // Adds a good temperature and pressure, so that the fault under test is the one reported. Cases
  // about --temperature, --pressure or a missing one of them write out their own.
  const auto with_tp = [&](std::vector<std::string> args) {
    args.insert(args.end(), tp.begin(), tp.end());
    return args;
  };
  for (const Case& c : {
           Case{with_tp({"--composition", "metane=1"}),
                "gascomp: --composition: unknown component 'metane' (did you mean 'methane'?)"},
           Case{with_tp({"--composition", "methane=0.5,ethane=0.2"}),
                "gascomp: --composition: the amounts sum to 0.7, not 1 or 100"},
           Case{with_tp({"--composition", "methane=1.1,ethane=-0.1"}),
                "gascomp: --composition: the amount of 'ethane' is negative"},
           Case{with_tp({"--composition", "methane=0.5,CH4=0.5"}),
                "gascomp: --composition: component 'CH4' is given twice"},
           Case{with_tp({"--composition", "methane=1,,"}), "gascomp: --composition: entry 2 of"},
           Case{with_tp({"--composition", "methane"}),
                "gascomp: --composition: entry 'methane' has no amount"},
           Case{with_tp({"--composition", "@missing.txt"}),
                "gascomp: --composition: cannot read \"missing.txt\": "},
           Case{with_tp({"--composition", "@"}), "gascomp: --composition: @ names no file"},
           Case{with_tp({}), "gascomp: gas: --composition GAS is needed"},
           Case{{"--composition", "methane=1", "--temperature", "300K"},
                "gascomp: gas: name both --temperature and --pressure, or --states"},
           Case{{"--composition", "methane=1", "--pressure", "1MPa"},
                "gascomp: gas: name both --temperature and --pressure, or --states"},
           Case{with_tp({"--composition", "methane=1", "--states", "s.csv"}),
                "gascomp: gas: --states gives the temperatures and pressures"},
           Case{{"--composition", "methane=1", "--states", "missing.csv"},
                "gascomp: --states: cannot read \"missing.csv\": "},
           Case{with_tp({"--composition", "methane=1", "--format", "xml"}), "gascomp: --format: "},
           Case{{"--composition", "methane=1", "--temperature", "300degX", "--pressure", "1MPa"},
                "gascomp: --temperature: \"300degX\": unknown unit \"degX\" for a temperature"},
           Case{{"--composition", "methane=1", "--temperature", "300psia", "--pressure", "1MPa"},
                "gascomp: --temperature: \"300psia\": psia is a unit of pressure"},
           Case{{"--composition", "methane=1", "--temperature", "-300degC", "--pressure", "1MPa"},
                "gascomp: --temperature: \"-300degC\": the temperature is at or below absolute"},
           Case{{"--composition", "methane=1", "--temperature", "300K", "--pressure", "14.7psi"},
                "gascomp: --pressure: \"14.7psi\": psi does not say whether"},
           Case{{"--composition", "methane=1", "--temperature", "300K", "--pressure", "-20psig"},
                "gascomp: --pressure: \"-20psig\": the pressure is at or below vacuum"},
           Case{{"--composition", "methane=1", "--temperature", "300K", "--pressure", "MPa"},
                "gascomp: --pressure: \"MPa\": expected a number"},
           Case{with_tp({"--composition", "methane=1", "--atmosphere", "1degC"}),
                "gascomp: --atmosphere: \"1degC\": degC is a unit of temperature"},
           Case{with_tp({"--composition", "methane=1", "--atmosphere", "5barg"}),
                "gascomp: --atmosphere: \"5barg\": barg is a gauge pressure; this pressure must be "
                "absolute"},
           Case{with_tp({"--composition", "methane=1", "--speed"}), "gascomp: "},
       }) {
    ScratchDir dir;
    // Written for every case, so the one that gives --states s.csv beside a temperature and
    // pressure fails for the conflict and not for an absent file.
    dir.write("s.csv", "T,p\n300,1000\n");
    const CliRun run = gas(dir, c.args);
    EXPECT_EQ(run.exit_status, 2) << c.starts;
    EXPECT_EQ(run.out, "") << c.starts;
    EXPECT_TRUE(run.err.starts_with(c.starts)) << run.err;
    // The first newline must also be the last character, which allows exactly one line. With empty
    // output ends_with is false and ends the test of the condition before size() - 1 could wrap
    // round.
    EXPECT_TRUE(run.err.ends_with('\n') && run.err.find('\n') == run.err.size() - 1) << run.err;
  }
}

// The header's units, the columns in either order, a field's own unit;
// blank lines, CR LF, a byte order mark and quotes are read past.
TEST(GasStates, HeaderUnitsAndFields) {
  struct Case {
    std::string body;
    std::string temperature;  // as units/ reads it
    std::string pressure;
  };
  // Differs from the standard 101325 Pa on purpose of the check: 2 bar(g) must come out as 300000
  // Pa, which it would not if the parser used the standard atmosphere.
  const units::Pressure atmosphere{100000};
  const units::ReadOptions gauge{.default_unit = {}, .atmosphere = atmosphere};
  // Among these, a field's own unit beats the header's: under T [K],p [kPa] the fields
  // 80degF,300psig are read as written.
  for (const Case& c : {
           Case{"T,p\n400,50000\n", "400K", "50000kPa"},
           Case{"T [K],p [kPa]\n400,50000\n", "400K", "50000kPa"},
           Case{"T (degF),p (psia)\n80,14.7\n", "80degF", "14.7psia"},
           Case{"T (degF),p (psig)\n80,300\n", "80degF", "300psig"},
           Case{"p [bar], T [degC]\n500,126.85\n", "126.85degC", "500bar"},
           Case{"T [K],p [kPa]\n80degF,300psig\n", "80degF", "300psig"},
           Case{"T [K],p (bar(g))\n300,2\n", "300K", "2bar(g)"},
           Case{"\xEF\xBB\xBF\"T [degR]\",\"p [MPa]\"\r\n\r\n 540 , 5 \r\n", "540degR", "5MPa"},
       }) {
    const auto states = commands::parse_gas_states("s.csv", c.body, atmosphere);
    // The result is a variant, the list of states at index 0 or the error text at index 1. The
    // std::get<1> in the message is evaluated just when the check fails, which is when the variant
    // holds the text.
    ASSERT_EQ(states.index(), 0u) << c.body << ": " << std::get<1>(states);
    const auto& list = std::get<0>(states);
    ASSERT_EQ(list.size(), 1u) << c.body;
    EXPECT_EQ(list[0].temperature_K, units::read_temperature(c.temperature).value.kelvin) << c.body;
    EXPECT_EQ(list[0].pressure_Pa, units::read_pressure(c.pressure, gauge).value.pascals) << c.body;
    EXPECT_EQ(list[0].line, c.body.find("\r\n\r\n") != std::string::npos ? 3u : 2u) << c.body;
  }
}

// Each fault of a states file: its file, line and column.
TEST(GasStates, ErrorsNameFileLineAndColumn) {
  struct Case {
    std::string body;
    std::string message;
  };
  // Columns count characters from 1 and point at the field's text after leading blanks: in "300,
  // abc" the fault is at 7. A quoted field is placed at its opening quote, 5 in the "300,5" case.
  // A missing value is placed one past the end of the line, 4 after "300", and a surplus one where
  // it starts, 10 in "300,1000,5".
  for (const Case& c : {
           Case{"", "s.csv: no header; expected T and p"},
           Case{"T,p\n", "s.csv: no states after the header"},
           Case{"T,p,x\n1,2,3\n", "s.csv:1:1: the header names 3 columns"},
           Case{"T,q\n", "s.csv:1:3: \"q\": expected the column T (temperature) or p"},
           Case{"T,T\n", "s.csv:1:3: the header names the same column twice"},
           Case{"T [degX],p\n", "s.csv:1:1: \"T [degX]\": unknown unit \"degX\" for a temperature"},
           Case{"T,p [psi]\n", "s.csv:1:3: \"p [psi]\": psi does not say whether"},
           Case{"T [K,p\n", "s.csv:1:1: \"T [K\": write the unit in brackets"},
           Case{"T [],p\n", "s.csv:1:1: \"T []\": the brackets hold no unit"},
           Case{"T,p\n300,1000\n300\n", "s.csv:3:4: expected two values, T and p; found 1"},
           Case{"T,p\n300,1000,5\n", "s.csv:2:10: expected two values, T and p; found 3"},
           Case{"T,p\n300,  abc\n", "s.csv:2:7: \"abc\": expected a number"},
           Case{"T,p\n300,\"300,5\"\n", "s.csv:2:5: \"300,5\": unknown unit \",5\""},
           Case{"T (degC),p\n-300,1000\n", "s.csv:2:1: \"-300\": the temperature is at or below"},
           Case{"T,p (psig)\n300,-20\n", "s.csv:2:5: \"-20\": the pressure is at or below vacuum"},
       }) {
    // The atmosphere decides the gauge case: -20 psig lies below vacuum because the standard
    // atmosphere is only about 14.7 psi.
    const auto states = commands::parse_gas_states("s.csv", c.body, units::kStandardAtmosphere);
    ASSERT_EQ(states.index(), 1u) << c.body;
    EXPECT_TRUE(std::get<1>(states).starts_with(c.message)) << std::get<1>(states);
  }
  // Through the program: the one line, status 2, no output.
  ScratchDir dir;
  // The first state is good and the second is not. Empty output then shows that the whole file is
  // read before any state is printed.
  dir.write("s.csv", "T,p\n300,1000\n300,abc\n");
  const CliRun run = gas(dir, {"--composition", "methane=1", "--states", "s.csv"});
  EXPECT_EQ(run.exit_status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(run.err.starts_with("gascomp: s.csv:3:5: \"abc\": expected a number")) << run.err;
}

// The command line gives the options as written; the units are read when
// the command runs.
TEST(GasCommandLine, GivesTheRequestAsWritten) {
  std::vector<std::string> args = {"gascomp",  "gas",   "--composition", "@g.txt",
                                   "--states", "s.csv", "--atmosphere",  "14.5psia",
                                   "--format", "csv"};
  std::vector<const char*> argv;
  // argv points into the strings of args, so args must stay alive and unchanged until parsing is
  // done.
  for (const std::string& arg : args)
    argv.push_back(arg.c_str());
  const cli::ParsedArguments parsed =
      cli::parse_arguments(static_cast<int>(argv.size()), argv.data());
  ASSERT_TRUE(parsed.gas.has_value()) << parsed.error;
  // The gas command fills gas and leaves request empty, so a caller can tell from the two which
  // command was asked for.
  EXPECT_FALSE(parsed.request.has_value());
  // The @ is still there and neither g.txt nor s.csv is created by this test: parsing must succeed
  // without opening them.
  EXPECT_EQ(parsed.gas->composition, "@g.txt");
  EXPECT_EQ(parsed.gas->states_file, "s.csv");
  EXPECT_EQ(parsed.gas->atmosphere, "14.5psia");
  // An option not given is an empty string, not a default value.
  EXPECT_EQ(parsed.gas->temperature, "");
  // The format is the exception to text kept as written: it is already turned into its enum value
  // here.
  EXPECT_EQ(parsed.gas->format, commands::GasFormat::csv);
}

}  // namespace
}  // namespace gascomp
