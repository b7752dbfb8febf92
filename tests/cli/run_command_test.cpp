// gascomp run: the built program on each example case file, in every
// format, against compression's own results for the inputs the case file
// gives (the train computed here from casefile's reading); a case-file
// error, a finding, a refused stage, uncooled stages, the report's units,
// and every bad argument's one line with status 2.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "casefile/read_case.h"
#include "cli/command_line.h"
#include "compression/ideal_gas.h"
#include "compression/stage.h"
#include "compression/train.h"
#include "tests/cli/cli_process.h"
#include "tests/cli/json_lines.h"
#include "tests/cli/table_reader.h"
#include "thermo/mixture.h"
#include "thermo/state.h"

namespace gascomp {
namespace {

using compression::StageResult;
using compression::TrainResult;
using testing::CliRun;
using testing::JsonParser;
using testing::JsonValue;
using testing::ScratchDir;

// Runs the program through run_cli in a scratch directory and compares what it prints with numbers
// worked out in this process. case_of reads a case file, expected_run turns it into a compression
// train and its totals, and expected_values lists a result's quantities under their output keys.
// The JSON rows are held to those values exactly, the CSV rows are then held to the JSON rows, and
// the report's rounded numbers to a relative tolerance. Later tests write their own small case
// files for findings, refusals, losses and bad input, and the last test calls the argument parser
// directly, without starting the program.
const std::string kExamples = GASCOMP_EXAMPLES;

// A failed read is recorded with EXPECT, not ASSERT, because ASSERT cannot be used in a function
// that returns a value. The test therefore carries on with whatever input the failed read holds,
// and the first message is the one to look at.
casefile::CaseInput case_of(const std::string& text, const std::string& name) {
  const casefile::CaseRead read = casefile::read_case(text, name);
  EXPECT_TRUE(read.ok()) << name << ": "
                         << (read.ok() ? "" : casefile::format_case_error(read.errors.front()));
  return read.input;
}

// What the run should give, from compression/ directly: the case's flow
// as a mass flow (a standard volume through the gas's Z at the standard
// state, an actual one through the inlet density), the machine's losses
// shared by the stages (a share f of the shaft power is f / (1 - f) of the
// gas power), a measured discharge temperature applied to the last stage.
struct Expected {
  // When the case gives a measured discharge temperature, the last entry of train.stages is the
  // re-evaluated stage, not the one run_train returned.
  TrainResult train;
  // Its findings stay empty here. The JSON test puts the train's findings into a copy before
  // comparing the total row.
  StageResult total;
  bool measured = false;
};

// A null mixture selects the ideal-gas model. Both branches of M are in kg/mol, the mixture's
// g/mol being divided by 1000, so the products below come out in kg/s.
double mass_flow_of(const casefile::CaseInput& in, const thermo::Mixture* mixture) {
  const casefile::Flow& flow = in.inlet.flow;
  const double M = mixture != nullptr ? mixture->composition.molar_mass_g_per_mol / 1000
                                      : in.gas.ideal_gas.molar_mass_kg_per_mol;
  switch (flow.kind) {
    case casefile::FlowKind::mass:
      return flow.value;
    // The ideal gas keeps Z = 1 here even when the case gives another z. A real gas with Z = 0.998
    // at the standard state packs 1 / 0.998 = 1.002 times the ideal moles into the same volume,
    // hence the division.
    case casefile::FlowKind::standard_volume: {
      double Z = 1;
      if (mixture != nullptr) {
        const thermo::StateResult s = thermo::state_at_temperature_pressure(
            *mixture, flow.standard_temperature_K, flow.standard_pressure_Pa);
        EXPECT_TRUE(s.ok()) << s.message;
        Z = s.state.compressibility;
      }
      return casefile::standard_molar_flow_mol_per_s(flow) / Z * M;
    }
    // Here the volume is taken at the inlet state, and the ideal gas does use the case's z:
    // density is p M / (z R T). Air at 101325 Pa and 293.15 K with M = 0.02896 and z = 1 gives
    // about 1.204 kg/m3, so 2 m3/s is about 2.41 kg/s.
    case casefile::FlowKind::actual_volume:
      if (mixture != nullptr) {
        return flow.value * thermo::state_at_temperature_pressure(*mixture, in.inlet.temperature_K,
                                                                  in.inlet.pressure_Pa)
                                .state.density_kg_per_m3;
      }
      return flow.value *
             (in.inlet.pressure_Pa * M /
              (in.gas.ideal_gas.z * compression::kMolarGasConstant * in.inlet.temperature_K));
  }
  return 0;
}

// Builds the train by hand from the case, runs it, replaces the last stage if there is a
// measurement, then adds up the total. It expects a train that succeeds, with one cooler fewer
// than stages; the refused and uncooled cases build their expectations in their own tests.
Expected expected_run(const casefile::CaseInput& in) {
  std::optional<thermo::Mixture> mixture;
  if (in.gas.model == casefile::GasModel::composition)
    mixture = thermo::make_mixture(in.gas.composition);
  compression::TrainInput t;
  // The optional lives until the function returns, so the mixture is still there when t.gas is
  // used a second time for the measured stage.
  t.gas = mixture
              ? compression::real_gas(*mixture)
              : compression::ideal_gas(in.gas.ideal_gas.k, in.gas.ideal_gas.molar_mass_kg_per_mol,
                                       in.gas.ideal_gas.z);
  t.suction_pressure_Pa = in.inlet.pressure_Pa;
  t.suction_temperature_K = in.inlet.temperature_K;
  t.discharge_pressure_Pa = in.discharge_pressure_Pa;
  t.mass_flow_kg_per_s = mass_flow_of(in, mixture ? &*mixture : nullptr);
  compression::TrainStage stage;
  stage.efficiency.kind = in.efficiency.kind == casefile::EfficiencyKind::isentropic
                              ? compression::EfficiencyKind::isentropic
                              : compression::EfficiencyKind::polytropic;
  stage.efficiency.value = in.efficiency.fraction;
  // The two Method enumerations are separate types, so they are paired by name. A case method
  // absent from this table would leave stage.method at its default, so a new method needs a pair
  // here.
  const std::pair<casefile::Method, compression::Method> methods[] = {
      {casefile::Method::reference, compression::Method::reference},
      {casefile::Method::huntington, compression::Method::huntington},
      {casefile::Method::sandberg_colby, compression::Method::sandberg_colby},
      {casefile::Method::mallen_saville, compression::Method::mallen_saville}};
  for (const auto& [given, method] : methods)
    if (in.method == given) stage.method = method;
  const casefile::MechanicalLosses& l = in.mechanical_losses;
  // The first member is a share of the gas power, the second a power in watts. A fixed 30 kW over
  // 3 stages gives 10 kW each. For a share f of the shaft power, losses = f / (1 - f) of the gas
  // power: with f = 0.02 and 98 kW of gas power, 0.020408 x 98 = 2 kW, which is 2 % of the 100 kW
  // shaft power.
  stage.losses = l.kind == casefile::LossKind::fixed
                     ? compression::MechanicalLosses{0, l.power_W / in.stages}
                     : compression::MechanicalLosses{l.fraction / (1 - l.fraction), 0};
  stage.discharge_temperature_limit_K = in.limits.discharge_temperature_K;
  // The stage is copied here, so its settings have to be complete before this line; a later change
  // to it would not reach the train.
  t.stages.assign(static_cast<std::size_t>(in.stages), stage);
  for (const casefile::Cooler& c : in.coolers)
    t.intercoolers.push_back({c.outlet_temperature_K, c.pressure_drop_Pa});
  t.stage_discharge_pressures_Pa = in.interstage_pressures_Pa;
  t.driver_power_W = in.limits.driver_power_W;
  // The measured-stage step below reads coolers.back() when there is more than one stage, which
  // needs at least one cooler.
  EXPECT_EQ(t.intercoolers.size() + 1, t.stages.size()) << "the examples are intercooled";

  Expected e;
  e.train = compression::run_train(t);
  EXPECT_TRUE(e.train.ok()) << e.train.message;
  // run_train is not told of the measurement, so the last stage is evaluated again from the same
  // suction state, with the measured temperature passed in. This has to come before the totals,
  // which must add up the replaced stage.
  if (in.measured.discharge_temperature_K) {
    e.measured = true;
    compression::StageInput last;
    last.gas = t.gas;
    // A single stage starts at the train's inlet, and a later one at the outlet of the last
    // cooler. With one stage this reference points into the very element overwritten below, so its
    // values are copied into the stage input first.
    const compression::Point& from =
        t.stages.size() == 1 ? e.train.stages.front().suction : e.train.coolers.back().outlet;
    last.suction_pressure_Pa = from.pressure_Pa;
    last.suction_temperature_K = from.temperature_K;
    last.discharge_pressure_Pa = t.discharge_pressure_Pa;
    last.mass_flow_kg_per_s = t.mass_flow_kg_per_s;
    last.efficiency = stage.efficiency;
    last.method = stage.method;
    last.losses = stage.losses;
    last.limits.discharge_temperature_K = stage.discharge_temperature_limit_K;
    e.train.stages.back() =
        compression::evaluate_measured_stage(last, *in.measured.discharge_temperature_K);
    EXPECT_TRUE(e.train.stages.back().ok()) << e.train.stages.back().message;
  }
  StageResult& total = e.total;
  total.suction = e.train.stages.front().suction;
  total.discharge = e.train.stages.back().discharge;
  total.mass_flow_kg_per_s = t.mass_flow_kg_per_s;
  // Volume flows at different pressures do not add up, so the total shows the first stage's inlet
  // flow while heads and powers are summed.
  total.inlet_volume_flow_m3_per_s = e.train.stages.front().inlet_volume_flow_m3_per_s;
  // Sums the enthalpy rise inside the stages and leaves out the heat taken by the coolers. Two
  // stages of 100 kJ/kg with a cooler removing 90 between them give 200, whereas last discharge
  // minus first suction would give 110.
  double rise = 0;
  for (const StageResult& s : e.train.stages) {
    total.isentropic_head_J_per_kg += s.isentropic_head_J_per_kg;
    total.polytropic_head_J_per_kg += s.polytropic_head_J_per_kg;
    total.gas_power_W += s.gas_power_W;
    total.mechanical_losses_W += s.mechanical_losses_W;
    total.shaft_power_W += s.shaft_power_W;
    rise += s.discharge.enthalpy_J_per_kg - s.suction.enthalpy_J_per_kg;
  }
  // Dividing summed head by summed rise weights the stages by their work instead of averaging
  // their efficiencies. Heads of 80 and 60 over rises of 100 and 50 give 140 / 150 = 0.933, where
  // the plain average would be 1.0.
  total.isentropic_efficiency = total.isentropic_head_J_per_kg / rise;
  total.polytropic_efficiency = total.polytropic_head_J_per_kg / rise;
  // NaN is the marker that expect_json_row takes to mean the member must be null.
  total.polytropic_exponent = total.schultz_factor = NAN;  // the total has none
  return e;
}

// Every quantity key of a row in order, with its value from compression's
// result, in the key's unit.
std::vector<std::pair<std::string, double>> expected_values(const StageResult& s) {
  // The order is part of the check, since expected_keys is built from it and compared with the
  // JSON member order and the CSV header. The conversions matter to the last bit too, because the
  // JSON numbers are compared exactly: dividing by 1000 and multiplying by 0.001 can round
  // differently.
  return {{"suction_pressure_kPa", s.suction.pressure_Pa / 1000},
          {"suction_temperature_K", s.suction.temperature_K},
          {"discharge_pressure_kPa", s.discharge.pressure_Pa / 1000},
          {"discharge_temperature_K", s.discharge.temperature_K},
          {"pressure_ratio", s.discharge.pressure_Pa / s.suction.pressure_Pa},
          {"suction_Z", s.suction.compressibility},
          {"discharge_Z", s.discharge.compressibility},
          {"suction_density_kg_per_m3", s.suction.density_kg_per_m3},
          {"discharge_density_kg_per_m3", s.discharge.density_kg_per_m3},
          {"suction_kappa", s.suction.isentropic_exponent},
          {"discharge_kappa", s.discharge.isentropic_exponent},
          {"isentropic_head_J_per_kg", s.isentropic_head_J_per_kg},
          {"polytropic_head_J_per_kg", s.polytropic_head_J_per_kg},
          {"isentropic_efficiency", s.isentropic_efficiency},
          {"polytropic_efficiency", s.polytropic_efficiency},
          {"polytropic_exponent", s.polytropic_exponent},
          {"schultz_factor", s.schultz_factor},
          {"mass_flow_kg_per_s", s.mass_flow_kg_per_s},
          {"inlet_volume_flow_m3_per_h", s.inlet_volume_flow_m3_per_s * 3600},
          {"gas_power_kW", s.gas_power_W / 1000},
          {"mechanical_losses_kW", s.mechanical_losses_W / 1000},
          {"shaft_power_kW", s.shaft_power_W / 1000}};
}

// A default StageResult serves just to obtain the key names; its values are ignored. Stage and
// measured go before the quantities, findings and error after them, and the CSV test relies on
// that layout when it skips columns at both ends.
std::vector<std::string> expected_keys() {
  std::vector<std::string> keys = {"stage", "measured"};
  for (const auto& [key, value] : expected_values(StageResult{}))
    keys.push_back(key);
  keys.insert(keys.end(), {"findings", "error"});
  return keys;
}

// A JSON row against a result: each quantity exactly, null where the
// total has none (NaN here), the findings' codes and messages.
void expect_json_row(const JsonValue& row, const StageResult& expected, const std::string& where) {
  EXPECT_EQ(row.member_order, expected_keys()) << where;
  for (const auto& [key, value] : expected_values(expected)) {
    const JsonValue& member = row.members.at(key);
    if (std::isnan(value)) {
      EXPECT_EQ(member.kind, JsonValue::null) << where << " " << key;
      continue;
    }
    // ASSERT in a helper leaves the helper alone, so the calling test goes on with its next row.
    ASSERT_EQ(member.kind, JsonValue::number) << where << " " << key;
    // Exact equality demands that the program print enough digits for the double to be read back
    // unchanged; a value rounded to six digits would fail here.
    EXPECT_EQ(testing::json_number(member.text), value)
        << where << " " << key << " " << member.text;
  }
  const JsonValue& findings = row.members.at("findings");
  // The sizes have to agree before the loop, which indexes both lists with the same n.
  ASSERT_EQ(findings.items.size(), expected.findings.size()) << where;
  for (std::size_t n = 0; n < findings.items.size(); ++n) {
    EXPECT_EQ(findings.items[n].members.at("code").text, expected.findings[n].code) << where;
    EXPECT_EQ(findings.items[n].members.at("message").text, expected.findings[n].message) << where;
  }
  EXPECT_EQ(row.members.at("error").kind, JsonValue::null) << where;
}

// The arguments are taken by value, so putting the subcommand in front changes this copy and not
// the caller's list.
CliRun run(const std::string& dir, std::vector<std::string> args) {
  args.insert(args.begin(), "run");
  return testing::run_cli(dir, args);
}

// The number before `unit` on the report line that starts with "  label ".
std::optional<double> report_value(const std::string& report, const std::string& heading,
                                   const std::string& label, const std::string& unit) {
  // The leading newline ties the heading to the start of a line. The label search then runs from
  // the heading to the end of the report, not to the end of the block, so ask for labels the block
  // really has: an absent one would be found in a later block.
  const std::size_t block = report.find("\n" + heading);
  if (block == std::string::npos) return std::nullopt;
  // The two spaces after the label keep a short label from matching the beginning of a longer one.
  const std::size_t at = report.find("\n  " + label + "  ", block);
  if (at == std::string::npos) return std::nullopt;
  const std::size_t end = report.find('\n', at + 1);
  // Skips the newline, the two-space indent and the label. For the label "suction pressure" that
  // is 3 + 16 characters, leaving the padding and "300 psia"; after the padding is erased, the
  // last 5 characters (a space and the unit) are cut and "300" is parsed.
  std::string line = report.substr(at + 3 + label.size(), end - at - 3 - label.size());
  line.erase(0, line.find_first_not_of(' '));
  // A different unit gives no value, so a report in the wrong units fails the comparison instead
  // of being read as a number in the expected unit.
  if (!line.ends_with(" " + unit)) return std::nullopt;
  return testing::json_number(line.substr(0, line.size() - unit.size() - 1));
}

// Directories under kExamples, each with a case.toml. An example added here is run by the JSON,
// CSV and report tests, so it has to meet expected_run's conditions: a train that succeeds, with a
// cooler between each pair of stages.
const char* const kExampleNames[] = {"natural-gas-booster", "hydrogen-two-stage", "air-compressor",
                                     "co2-compressor"};

TEST(RunCommand, ExamplesAsJsonAreCompressionsResults) {
  for (const std::string name : kExampleNames) {
    const std::string path = kExamples + "/" + name + "/case.toml";
    const Expected e = expected_run(case_of(testing::file_bytes(path), path));
    ScratchDir dir;
    const CliRun json = run(dir.path(), {path, "--format", "json"});
    // A finding gives status 1 although the results are complete and standard error stays empty,
    // so the expected status follows from the computed train.
    EXPECT_EQ(json.exit_status, e.train.findings.empty() ? 0 : 1) << name << json.err;
    EXPECT_EQ(json.err, "") << name;
    const std::vector<JsonValue> rows = testing::json_lines(json.out);
    ASSERT_EQ(rows.size(), e.train.stages.size() + 1) << name << json.out;
    for (std::size_t n = 0; n < e.train.stages.size(); ++n) {
      const std::string where = name + " stage " + std::to_string(n + 1);
      EXPECT_EQ(rows[n].members.at("stage").text, std::to_string(n + 1)) << where;
      expect_json_row(rows[n], e.train.stages[n], where);
    }
    const JsonValue& total = rows.back();
    EXPECT_EQ(total.members.at("stage").kind, JsonValue::string);
    EXPECT_EQ(total.members.at("stage").text, "total");
    // The total row carries the train's findings, which include those of the single stages, so
    // they are added to a copy of the summed total.
    StageResult total_expected = e.total;
    total_expected.findings = e.train.findings;
    expect_json_row(total, total_expected, name + " total");
    // The last stage (and the total) say whether the measurement made them.
    const std::string measured = e.measured ? "\"measured\":true" : "\"measured\":false";
    EXPECT_NE(json.out.rfind(measured), std::string::npos) << name;
    // Together with the line above, this demands that some row say true when the case has a
    // measurement and that no row does when it has none.
    EXPECT_EQ(json.out.find("\"measured\":true") != std::string::npos, e.measured) << name;
  }
}

// Asks for the JSON in US units and the CSV in the default ones, then expects equal numbers: the
// units option must leave the machine-readable formats alone. The values themselves are tied to
// the computation by the JSON test above.
TEST(RunCommand, ExamplesAsCsvAreTheJsonRows) {
  for (const std::string name : kExampleNames) {
    const std::string path = kExamples + "/" + name + "/case.toml";
    ScratchDir dir;
    const CliRun csv = run(dir.path(), {path, "--format", "csv"});
    const CliRun json = run(dir.path(), {path, "--format", "json", "--units", "US"});
    EXPECT_EQ(csv.exit_status, json.exit_status) << name;
    const auto table = testing::read_csv(csv.out);
    ASSERT_TRUE(table.has_value()) << csv.out;
    const std::vector<JsonValue> rows = testing::json_lines(json.out);
    ASSERT_EQ(table->size(), rows.size() + 1) << name;
    EXPECT_EQ((*table)[0], expected_keys()) << name;
    for (std::size_t r = 0; r < rows.size(); ++r) {
      const std::vector<std::string>& fields = (*table)[r + 1];
      ASSERT_EQ(fields.size(), expected_keys().size()) << name;
      EXPECT_EQ(fields[0], rows[r].members.at("stage").text) << name;
      // Starts after stage and measured and stops before findings and error. With 22 quantities
      // there are 26 columns, so k runs from 2 to 23. Writing k + 2 < size avoids subtracting from
      // an unsigned size.
      for (std::size_t k = 2; k + 2 < fields.size(); ++k) {
        const JsonValue& member = rows[r].members.at(expected_keys()[k]);
        if (member.kind == JsonValue::null) {
          EXPECT_EQ(fields[k], "") << name << " " << expected_keys()[k];
        } else {
          // Both texts are parsed before comparing, so the check is on the value and not on how
          // its digits are written.
          EXPECT_EQ(testing::json_number(fields[k]), testing::json_number(member.text))
              << name << " " << expected_keys()[k];
        }
      }
      EXPECT_EQ(fields.back(), "") << name;
    }
    EXPECT_EQ((*table).back()[0], "total");
  }
}

// The report: each stage and intercooler, the total, in SI by default and
// in US units on request; its numbers are the results to six digits.
TEST(RunCommand, ExamplesAsReportsInBothUnits) {
  // One set of expectations per unit system: the arguments that select it, the unit names to look
  // for, and the conversions from SI. Mass and volume flow have no conversion because just the
  // presence of their units is checked.
  struct Units {
    std::vector<std::string> args;
    std::string pressure, temperature, head, power, mass_flow, volume_flow;
    std::function<double(double)> from_Pa, from_K, from_W;
  };
  // The degree sign is split from the letter after it because a hex escape takes in as many hex
  // digits as follow: C and F are hex digits and would be read as part of the escape. The other
  // units need no split, since l and / are not hex digits.
  const Units si{{},
                 "kPa",
                 "\xC2\xB0"
                 "C",
                 "kJ/kg",
                 "kW",
                 "kg/h",
                 "m\xC2\xB3/h",
                 [](double p) { return p / 1e3; },
                 [](double T) { return T - 273.15; },
                 [](double W) { return W / 1e3; }};
  // Pressure is divided by pounds-force per square inch built from the exact pound, standard
  // gravity and inch, about 6894.757 Pa, so 2068427 Pa shows as 300. Temperature goes straight
  // from kelvin: 299.8167 x 1.8 - 459.67 = 80.
  const Units us{{"--units", "US"},
                 "psia",
                 "\xC2\xB0"
                 "F",
                 "ft\xC2\xB7lbf/lb",
                 "hp",
                 "lb/h",
                 "acfm",
                 [](double p) { return p / (0.45359237 * 9.80665 / (0.0254 * 0.0254)); },
                 [](double T) { return T * 1.8 - 459.67; },
                 [](double W) { return W / 745.69987158227022; }};
  // Rounding to six significant digits is off by at most half a unit in the sixth digit, which is
  // relatively largest just above a power of ten: 0.000005 on 1.00000, or 5e-6. A missing value
  // counts as a mismatch. The tolerance is relative, so a value close to zero would have almost
  // none.
  const auto near = [](std::optional<double> shown, double value) {
    return shown && std::fabs(*shown - value) <= 5e-6 * std::fabs(value);
  };
  for (const std::string name : kExampleNames) {
    const std::string path = kExamples + "/" + name + "/case.toml";
    const Expected e = expected_run(case_of(testing::file_bytes(path), path));
    for (const Units& u : {si, us}) {
      std::vector<std::string> args = {path};
      args.insert(args.end(), u.args.begin(), u.args.end());
      ScratchDir dir;
      const CliRun report = run(dir.path(), args);
      EXPECT_EQ(report.exit_status, e.train.findings.empty() ? 0 : 1) << name;
      EXPECT_TRUE(report.out.starts_with("Case: " + path + "\n")) << report.out;
      // The newline after the unit requires it to end a line, so a mention in the middle of a
      // sentence does not count.
      for (const std::string& unit :
           {u.pressure, u.temperature, u.head, u.power, u.mass_flow, u.volume_flow}) {
        EXPECT_NE(report.out.find(" " + unit + "\n"), std::string::npos) << name << " " << unit;
      }
      for (std::size_t n = 0; n < e.train.stages.size(); ++n) {
        const std::string heading = "Stage " + std::to_string(n + 1);
        const StageResult& s = e.train.stages[n];
        EXPECT_TRUE(near(report_value(report.out, heading, "suction pressure", u.pressure),
                         u.from_Pa(s.suction.pressure_Pa)))
            << name << " " << heading << "\n"
            << report.out;
        EXPECT_TRUE(near(report_value(report.out, heading, "discharge temperature", u.temperature),
                         u.from_K(s.discharge.temperature_K)))
            << name << " " << heading;
        EXPECT_TRUE(near(report_value(report.out, heading, "polytropic efficiency", "%"),
                         100 * s.polytropic_efficiency))
            << name << " " << heading;
        // Cooler n follows stage n, so the last stage has none and the index must not reach it.
        if (n + 1 < e.train.stages.size()) {
          EXPECT_TRUE(near(report_value(report.out, "Intercooler " + std::to_string(n + 1),
                                        "heat removed", u.power),
                           u.from_W(e.train.coolers[n].duty_W)))
              << name << " " << heading;
        }
      }
      EXPECT_TRUE(near(report_value(report.out, "Total", "shaft power", u.power),
                       u.from_W(e.total.shaft_power_W)))
          << name;
      EXPECT_NE(report.out.find(e.train.findings.empty() ? "\nFindings: none\n" : "\nFindings\n"),
                std::string::npos)
          << name;
    }
  }
}

// The case's own numbers, as a user wrote them, in the US report.
TEST(RunCommand, UsReportShowsPsiaAndDegreesFahrenheit) {
  // The expected strings are literal, down to the padding between label and number, so a change of
  // column width in the report shows up here. The tests above parse the numbers and would not
  // notice it.
  const std::string path = kExamples + "/natural-gas-booster/case.toml";
  ScratchDir dir;
  const CliRun us = run(dir.path(), {path, "--units", "us"});
  EXPECT_EQ(us.exit_status, 0) << us.err;
  EXPECT_NE(us.out.find("Inlet: 300 psia, 80 \xC2\xB0"
                        "F; discharge 900 psia\n"),
            std::string::npos)
      << us.out;
  EXPECT_NE(us.out.find("Mass flow: 50000 lb/h, as given\n"), std::string::npos) << us.out;
  EXPECT_NE(us.out.find("  suction pressure                  300 psia\n"), std::string::npos);
  EXPECT_NE(us.out.find("  suction temperature               80 \xC2\xB0"
                        "F\n"),
            std::string::npos);
  EXPECT_EQ(us.out.find(" kPa"), std::string::npos);
  const CliRun si = run(dir.path(), {path});
  // 148.889 degC is 300 degF to six digits: (300 - 32) / 1.8 = 148.8889.
  EXPECT_NE(si.out.find("Limits: discharge temperature 148.889 \xC2\xB0"
                        "C, driver power 2500 kW\n"),
            std::string::npos)
      << si.out;
  EXPECT_EQ(si.out.find("psia"), std::string::npos);
}

// Every error of the file, located, on standard error; nothing else.
TEST(RunCommand, CaseFileErrorsAreLocatedAndStatusTwo) {
  // Three mistakes in one file check that reading goes on after the first and reports them in file
  // order. For a bad value the column is that of its opening quote: "pressure = " is 11
  // characters, so column 12, and "temperature = " is 14, so column 15. For an unknown key it is
  // the key itself, at column 1.
  ScratchDir dir;
  dir.write("bad.toml",
            "[gas]\ncomposition = { methane = 1 }\n[inlet]\npressure = \"300 psi\"\n"
            "temperature = \"80 degX\"\nflow = \"5 kg/s\"\n[discharge]\npressure = \"900 psia\"\n"
            "[compressor]\nefficiency = { polytropic = 0.78 }\nstagez = 2\n");
  const CliRun bad = run(dir.path(), {"bad.toml", "--format", "json"});
  EXPECT_EQ(bad.exit_status, 2);
  EXPECT_EQ(bad.out, "");
  const auto lines = testing::read_lines(bad.err);
  ASSERT_TRUE(lines.has_value()) << bad.err;
  ASSERT_EQ(lines->size(), 3u) << bad.err;
  EXPECT_TRUE((*lines)[0].starts_with("bad.toml:4:12: inlet.pressure: \"300 psi\": ")) << bad.err;
  EXPECT_TRUE((*lines)[1].starts_with("bad.toml:5:15: inlet.temperature: \"80 degX\": "))
      << bad.err;
  EXPECT_TRUE((*lines)[2].starts_with("bad.toml:11:1: compressor.stagez: ")) << bad.err;

  // An unclosed table header is an error of the TOML syntax itself. The check fixes the file name
  // and line and leaves the column and wording open.
  dir.write("syntax.toml", "[gas\n");
  const CliRun syntax = run(dir.path(), {"syntax.toml"});
  EXPECT_EQ(syntax.exit_status, 2);
  EXPECT_EQ(syntax.out, "");
  EXPECT_TRUE(syntax.err.starts_with("syntax.toml:1:")) << syntax.err;
}

// The text ends inside the [compressor] table, so keys appended directly, such as stages or
// mechanical_losses, belong to the compressor. Other tables have to be appended after those keys,
// under their own header.
const std::string kMethane =
    "[gas]\ncomposition = { methane = 1 }\n[inlet]\npressure = \"10 bar\"\n"
    "temperature = \"30 degC\"\nflow = \"5 kg/s\"\n[discharge]\npressure = \"40 bar\"\n"
    "[compressor]\nefficiency = { polytropic = 0.78 }\n";

TEST(RunCommand, ALimitExceededIsAFindingAndStatusOne) {
  ScratchDir dir;
  // The limits are set low enough that both stages and the driver exceed them. stages comes before
  // [limits] because it must still fall in the compressor table.
  dir.write("hot.toml", kMethane +
                            "stages = 2\n[limits]\ndischarge_temperature = \"60 degC\"\n"
                            "driver_power = \"1 kW\"\n");
  const CliRun json = run(dir.path(), {"hot.toml", "--format", "json"});
  EXPECT_EQ(json.exit_status, 1) << json.err;
  const std::vector<JsonValue> rows = testing::json_lines(json.out);
  ASSERT_EQ(rows.size(), 3u) << json.out;
  // Each stage has its own; the total has all of them, by stage, and the
  // train's driver rating.
  for (std::size_t n = 0; n < 2; ++n) {
    // The stage's message states the limit in kelvin, 60 + 273.15 = 333.15, although the file gave
    // degC.
    const JsonValue& findings = rows[n].members.at("findings");
    ASSERT_EQ(findings.items.size(), 1u) << json.out;
    EXPECT_EQ(findings.items[0].members.at("code").text, "discharge_temperature_limit");
    EXPECT_TRUE(findings.items[0].members.at("message").text.ends_with("limit 333.15 K"));
  }
  const JsonValue& total = rows[2].members.at("findings");
  // The order is checked as well as the count: the stage findings in stage order, now prefixed
  // with their stage, then the driver's.
  ASSERT_EQ(total.items.size(), 3u) << json.out;
  EXPECT_TRUE(total.items[0].members.at("message").text.starts_with("stage 1: discharge"));
  EXPECT_TRUE(total.items[1].members.at("message").text.starts_with("stage 2: discharge"));
  EXPECT_EQ(total.items[2].members.at("code").text, "driver_power_limit");
  EXPECT_TRUE(total.items[2].members.at("message").text.starts_with("the train's total shaft"));

  const CliRun report = run(dir.path(), {"hot.toml"});
  EXPECT_EQ(report.exit_status, 1);
  EXPECT_NE(report.out.find("\nFindings\n  stage 1: discharge temperature "), std::string::npos)
      << report.out;
  // The report gives the values in its own units too: the limit as written,
  // the rating in hp in a US report (kW is the message's own unit).
  EXPECT_NE(report.out.find("; its limit 60 \xC2\xB0"
                            "C) (discharge_temperature_limit)"),
            std::string::npos)
      << report.out;
  const CliRun us = run(dir.path(), {"hot.toml", "--units", "US"});
  // The same limit in the report's units: 60 x 1.8 + 32 = 140.
  EXPECT_NE(us.out.find("; its limit 140 \xC2\xB0"
                        "F) (discharge_temperature_limit)"),
            std::string::npos)
      << us.out;
  // 1 kW is 1000 / 745.69987 = 1.34102 hp. In the SI report the rating is not repeated, because
  // the message already gives it in kW.
  EXPECT_NE(us.out.find("; the rating 1.34102 hp) (driver_power_limit)"), std::string::npos)
      << us.out;
  EXPECT_EQ(report.out.find("the rating"), std::string::npos) << report.out;

  // The counterpart: a limit high enough not to be reached gives status 0, which shows that a
  // finding causes status 1 and not the mere presence of a limit.
  dir.write("cool.toml", kMethane + "[limits]\ndischarge_temperature = \"250 degC\"\n");
  EXPECT_EQ(run(dir.path(), {"cool.toml", "--format", "csv"}).exit_status, 0);
}

// A cooler outlet the gas cannot be at: stage 1 done, stage 2 and the
// total empty, the reason as their error.
TEST(RunCommand, ARefusedStageLeavesItsRowEmptyAndStatusOne) {
  ScratchDir dir;
  dir.write("propane.toml",
            "[gas]\ncomposition = { propane = 1 }\n[inlet]\npressure = \"3 bar\"\n"
            "temperature = \"30 degC\"\nflow = \"1 kg/s\"\n[discharge]\npressure = \"20 bar\"\n"
            "[compressor]\nefficiency = { polytropic = 0.78 }\nstages = 2\n"
            "[[cooler]]\noutlet_temperature = \"5 degC\"\n");
  // The short name appears just in an error message, should the read fail. The bytes come from the
  // file the program is given, so both sides start from the same text.
  const casefile::CaseInput in = case_of(testing::file_bytes(dir.path() + "/propane.toml"), "p");
  const thermo::Mixture propane = thermo::make_mixture(in.gas.composition);
  compression::TrainInput t;
  t.gas = compression::real_gas(propane);
  t.suction_pressure_Pa = in.inlet.pressure_Pa;
  t.suction_temperature_K = in.inlet.temperature_K;
  t.discharge_pressure_Pa = in.discharge_pressure_Pa;
  t.mass_flow_kg_per_s = 1;
  // The file names no method, losses or limits, so the first row matches exactly as long as the
  // reference method is what a case without a method gets.
  t.stages.assign(
      2, {{compression::EfficiencyKind::polytropic, 0.78}, compression::Method::reference, {}, {}});
  t.intercoolers = {{in.coolers[0].outlet_temperature_K, 0}};
  const TrainResult expected = compression::run_train(t);
  ASSERT_FALSE(expected.ok());
  // The train's list ends at the last computed stage, while the program still prints a row for the
  // refused stage and one for the total, three in all.
  ASSERT_EQ(expected.stages.size(), 1u);

  const CliRun json = run(dir.path(), {"propane.toml", "--format", "json"});
  EXPECT_EQ(json.exit_status, 1);
  EXPECT_EQ(json.err, "");
  const std::vector<JsonValue> rows = testing::json_lines(json.out);
  ASSERT_EQ(rows.size(), 3u) << json.out;
  expect_json_row(rows[0], expected.stages[0], "stage 1");
  for (std::size_t n = 1; n < 3; ++n) {
    // Just the keys are used; each must be present and null, so a reader of the output finds the
    // same members in a refused row as in a computed one.
    for (const auto& [key, value] : expected_values(StageResult{}))
      EXPECT_EQ(rows[n].members.at(key).kind, JsonValue::null) << key;
    // Stage 2 and the total both repeat the train's message. The refusal is reported in the rows,
    // which is why standard error is empty although the status is 1.
    EXPECT_EQ(rows[n].members.at("error").text, expected.message);
  }
  EXPECT_TRUE(expected.message.starts_with("the outlet of intercooler 1: ")) << expected.message;
  const CliRun report = run(dir.path(), {"propane.toml"});
  EXPECT_EQ(report.exit_status, 1);
  EXPECT_NE(report.out.find("\nRefused: " + expected.message + "\n"), std::string::npos);
  EXPECT_EQ(report.out.find("\nTotal"), std::string::npos);
}

// Without coolers each stage starts where the one before ended, at the
// common ratio; the machine's losses are shared: a share of the total
// shaft power, or a fixed power in all.
TEST(RunCommand, UncooledStagesAndTheMachinesLosses) {
  // The callback is given a total with nothing but the shaft power filled in, so a new case can
  // base its expected losses on that and on no other member.
  struct Case {
    std::string losses;
    std::function<double(const StageResult& total)> expected_losses_W;
  };
  for (const Case& c : {
           Case{"\"2 %\"", [](const StageResult& t) { return 0.02 * t.shaft_power_W; }},
           Case{"\"30 kW\"", [](const StageResult&) { return 30e3; }},
       }) {
    ScratchDir dir;
    dir.write("case.toml", kMethane + "stages = 3\nmechanical_losses = " + c.losses + "\n");
    const CliRun json = run(dir.path(), {"case.toml", "--format", "json"});
    ASSERT_EQ(json.exit_status, 0) << json.err;
    const std::vector<JsonValue> rows = testing::json_lines(json.out);
    ASSERT_EQ(rows.size(), 4u);
    const thermo::Mixture methane = thermo::make_mixture(
        case_of(testing::file_bytes(dir.path() + "/case.toml"), "case").gas.composition);
    const auto value = [&](std::size_t row, const char* key) {
      return testing::json_number(rows[row].members.at(key).text);
    };
    // From 10 to 40 bar is a ratio of 4, so three stages take its cube root each, 1.5874: 10,
    // 15.874, 25.198, 40 bar.
    const double ratio = std::cbrt(4.0);
    for (std::size_t n = 0; n < 3; ++n) {
      EXPECT_NEAR(value(n, "pressure_ratio"), ratio, 1e-14 * ratio);
      // Each stage is computed again from the suction state its own row prints, so an error in one
      // stage is not carried into the check of the next. Turning kPa back into Pa can change the
      // last bit, hence a tolerance of 1e-9 K below instead of equality.
      compression::StageInput s;
      s.gas = compression::real_gas(methane);
      s.suction_pressure_Pa = value(n, "suction_pressure_kPa") * 1000;
      s.suction_temperature_K = value(n, "suction_temperature_K");
      s.discharge_pressure_Pa = value(n, "discharge_pressure_kPa") * 1000;
      s.mass_flow_kg_per_s = 5;
      s.efficiency = {compression::EfficiencyKind::polytropic, 0.78};
      s.method = compression::Method::reference;
      const StageResult expected = compression::run_stage(s);
      ASSERT_TRUE(expected.ok()) << expected.message;
      EXPECT_NEAR(value(n, "discharge_temperature_K"), expected.discharge.temperature_K, 1e-9);
      if (n > 0) {
        // These are equal to the last digit because, without a cooler, the next suction is the
        // very state the stage before ended in, with nothing recomputed between.
        EXPECT_EQ(value(n, "suction_temperature_K"), value(n - 1, "discharge_temperature_K"));
        EXPECT_EQ(value(n, "suction_pressure_kPa"), value(n - 1, "discharge_pressure_kPa"));
      }
    }
    StageResult total;
    total.shaft_power_W = value(3, "shaft_power_kW") * 1000;
    const double losses_W = value(3, "mechanical_losses_kW") * 1000;
    // Row 3 is the total. For the 2 % case this confirms that the share refers to the shaft power,
    // losses included: 2 % of the gas power would come out 2 % too low and fail.
    EXPECT_NEAR(losses_W, c.expected_losses_W(total), 1e-9 * losses_W) << c.losses;
    const CliRun report = run(dir.path(), {"case.toml"});
    EXPECT_NE(report.out.find("Intercoolers: none; the gas goes from stage to stage uncooled\n"),
              std::string::npos);
  }
}

// A standard volume flow on the ideal-gas model: the ideal-gas molar
// volume, and the report says so; on a composition, the gas's Z.
TEST(RunCommand, StandardVolumeFlowSaysWhichMolarVolume) {
  ScratchDir dir;
  dir.write("air.toml",
            "[gas]\nk = 1.4\nmolar_mass = 28.96\n[inlet]\npressure = \"1 atm\"\n"
            "temperature = \"20 degC\"\nflow = \"1000 Sm3/h\"\n[discharge]\npressure = \"3 bar\"\n"
            "[compressor]\nefficiency = { isentropic = 0.8 }\n");
  const casefile::CaseInput in = case_of(testing::file_bytes(dir.path() + "/air.toml"), "air");
  const CliRun json = run(dir.path(), {"air.toml", "--format", "json"});
  ASSERT_EQ(json.exit_status, 0) << json.err;
  const std::vector<JsonValue> rows = testing::json_lines(json.out);
  ASSERT_EQ(rows.size(), 2u);
  // The molar mass is written as a bare 28.96 and must be read as g/mol, so the expected factor is
  // 0.02896 kg/mol. No Z enters. Equality is exact, so the multiplication has to be the same as
  // the program's.
  EXPECT_EQ(testing::json_number(rows[0].members.at("mass_flow_kg_per_s").text),
            casefile::standard_molar_flow_mol_per_s(in.inlet.flow) * 0.02896);
  const CliRun report = run(dir.path(), {"air.toml"});
  EXPECT_NE(report.out.find("with the ideal-gas molar volume there (Z = 1)\n"), std::string::npos)
      << report.out;
  const CliRun hydrogen = run(dir.path(), {kExamples + "/hydrogen-two-stage/case.toml"});
  EXPECT_NE(hydrogen.out.find(" there (GERG-2008)\n"), std::string::npos) << hydrogen.out;
}

// Each bad argument: nothing on standard output, one line on standard
// error starting as given, status 2.
TEST(RunCommand, BadArgumentsAreOneLineAndStatusTwo) {
  struct Case {
    std::vector<std::string> args;  // after gascomp
    std::string starts;
  };
  // The arguments go to run_cli as they stand, not through run, because some cases start with an
  // option or with audit. Where the expected text stops early, the rest of the wording is left
  // open.
  for (const Case& c : {
           Case{{"run"}, "gascomp: CASEFILE is required"},
           Case{{"run", "missing.toml"}, "gascomp: run: cannot read \"missing.toml\": "},
           Case{{"run", "case.toml", "--format", "xml"}, "gascomp: --format: xml not in"},
           Case{{"run", "case.toml", "--units", "metric"}, "gascomp: --units: metric not in"},
           Case{{"run", "case.toml", "--units"}, "gascomp: --units: "},
           Case{{"run", "case.toml", "other.toml"}, "gascomp: The following argument was not"},
           Case{{"run", "case.toml", "--speed"}, "gascomp: "},
           Case{{"--format", "csv", "run", "case.toml"}, "gascomp: run takes its options after"},
           Case{{"run", "case.toml", "--plot", "path.png"}, "gascomp: --plot path.png: the chart"},
           Case{{"audit", "DCOMP.DAT", "--gas"}, "gascomp: --gas: "},
           Case{{"audit", "a.dat", "b.dat"}, "gascomp: The following argument was not"},
           Case{{"--format", "csv", "audit"}, "gascomp: audit takes its options after"},
       }) {
    ScratchDir dir;
    // A valid case file is in place, so a failure comes from the arguments and not from the file;
    // missing.toml is deliberately not written.
    dir.write("case.toml", kMethane);
    const CliRun bad = testing::run_cli(dir.path(), c.args);
    EXPECT_EQ(bad.exit_status, 2) << c.starts;
    EXPECT_EQ(bad.out, "") << c.starts;
    EXPECT_TRUE(bad.err.starts_with(c.starts)) << bad.err;
    // The first newline must also be the last character, which allows exactly one line.
    EXPECT_TRUE(bad.err.ends_with('\n') && bad.err.find('\n') == bad.err.size() - 1) << bad.err;
  }
}

TEST(RunCommandLine, GivesTheRequest) {
  struct Case {
    std::vector<std::string> args;
    commands::RunFormat format;
    commands::RunUnits units;
  };
  // The cases cover an option before the file name, the value joined with an equals sign, units in
  // upper and lower case, and the defaults when no option is given.
  for (const Case& c : {
           Case{{"run", "a.toml"}, commands::RunFormat::report, commands::RunUnits::si},
           Case{{"run", "a.toml", "--format", "csv"},
                commands::RunFormat::csv,
                commands::RunUnits::si},
           Case{{"run", "--units", "US", "a.toml", "--format=json"},
                commands::RunFormat::json,
                commands::RunUnits::us},
           Case{{"run", "a.toml", "--units", "us"},
                commands::RunFormat::report,
                commands::RunUnits::us},
           Case{{"run", "a.toml", "--units", "si"},
                commands::RunFormat::report,
                commands::RunUnits::si},
       }) {
    // The pointers refer to the strings in c.args, which outlive the parse. The array has no
    // closing null pointer, so its length is given by the count passed along with it.
    std::vector<const char*> argv = {"gascomp"};
    for (const std::string& arg : c.args)
      argv.push_back(arg.c_str());
    const cli::ParsedArguments parsed =
        cli::parse_arguments(static_cast<int>(argv.size()), argv.data());
    // Stops the test before the optional is dereferenced below. The other optional must stay
    // empty, so a run command line yields one kind of request and not both.
    ASSERT_TRUE(parsed.run.has_value()) << parsed.error;
    EXPECT_FALSE(parsed.request.has_value());
    EXPECT_EQ(parsed.run->case_file, "a.toml");
    EXPECT_EQ(parsed.run->format, c.format);
    EXPECT_EQ(parsed.run->units, c.units);
  }
}

}  // namespace
}  // namespace gascomp
