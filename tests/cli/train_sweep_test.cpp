// gascomp sweep CASE.toml: every point's rows are the rows `gascomp run`
// gives for the case file with the point's values written in by hand, in
// grid order (the first key fastest), each led by its values; the chart's
// lines are those rows' values and its limit lines the case's limits; a
// refused point is a row with its reason and status 1; the bad arguments.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "casefile/read_case.h"
#include "commands/run_calculation.h"
#include "commands/run_output.h"
#include "commands/train_sweep.h"
#include "tests/cli/cli_process.h"

namespace gascomp {
namespace {

using commands::RunFormat;
using commands::RunUnits;
using testing::ScratchDir;

// The tests edit this text by searching for exact pieces such as "900 psia", "110 degF" and
// "stages = 2", so a change here must keep those pieces, each occurring once.
constexpr std::string_view kCase =
    "[gas]\n"
    "composition = { methane = 0.9, ethane = 0.05, propane = 0.02, nitrogen = 0.01, "
    "\"carbon dioxide\" = 0.02 }\n"
    "[inlet]\n"
    "pressure = \"300 psia\"\n"
    "temperature = \"80 degF\"\n"
    "flow = \"50000 lb/h\"\n"
    "[discharge]\n"
    "pressure = \"900 psia\"\n"
    "[compressor]\n"
    "efficiency = { polytropic = 0.78 }\n"
    "method = \"schultz\"\n"
    "stages = 2\n"
    "[[cooler]]\n"
    "outlet_temperature = \"110 degF\"\n"
    "pressure_drop = \"5 psi\"\n"
    "[limits]\n"
    "discharge_temperature = \"250 degF\"\n"
    "driver_power = \"2500 kW\"\n";

// Replaces the first occurrence only. A piece that isn't found fails the test, because otherwise
// the unedited case would be compared without notice.
std::string replaced(std::string text, std::string_view from, std::string_view to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The rows `run` gives for a case text, each led by `lead`.
std::string run_rows(const std::string& text, RunFormat format, const std::string& lead) {
  const casefile::CaseRead read = casefile::read_case(text, "case.toml");
  EXPECT_TRUE(read.ok());
  std::string rows;
  commands::append_run_rows(rows, format, commands::calculate_run(read.input), lead);
  return rows;
}

// Large grids stay refused here. An error is recorded as a failure and an empty sweep is returned,
// so the caller runs on to its own assertions.
commands::TrainSweep prepared(std::string_view text, const std::vector<std::string>& varies) {
  auto sweep = commands::prepare_train_sweep(text, "case.toml", varies, false);
  if (auto* error = std::get_if<std::string>(&sweep)) ADD_FAILURE() << *error;
  return std::get_if<commands::TrainSweep>(&sweep)
             ? std::move(std::get<commands::TrainSweep>(sweep))
             : commands::TrainSweep{};
}

std::string swept(const commands::TrainSweep& sweep, RunFormat format,
                  formats::Chart* chart = nullptr, RunUnits units = RunUnits::si) {
  std::string out;
  // The callback leaves its string alone and returns true, so the rows of the whole sweep stay
  // gathered in out for comparison.
  commands::sweep_train(
      sweep, format, out, [](std::string&) { return true; }, chart, units, nullptr);
  return out;
}

TEST(TrainSweep, EachPointIsTheRunOfTheFileWithItsValuesWrittenIn) {
  // Three pressures times two cooler temperatures give six points. The first range has no unit and
  // takes psia from the case file; the second names degC, although the file gives that value in
  // degF.
  const commands::TrainSweep sweep = prepared(
      kCase, {"discharge.pressure=800:1000:100", "cooler.outlet_temperature=40:45:5 degC"});
  ASSERT_EQ(sweep.points, 6u);
  for (const RunFormat format : {RunFormat::csv, RunFormat::json}) {
    std::string expected;
    // The second key is the outer loop because the first varies fastest: 800, 900 and 1000 psia at
    // 40 degC, then the same three at 45.
    for (const char* cooler : {"40", "45"}) {
      for (const char* p2 : {"800", "900", "1000"}) {
        std::string text =
            replaced(std::string(kCase), "\"900 psia\"", "\"" + std::string(p2) + " psia\"");
        text = replaced(text, "\"110 degF\"", "\"" + std::string(cooler) + " degC\"");
        // The lead ends in a comma in both formats, so the row's own fields follow directly:
        // "800,40," in CSV, and in JSON the same values under keys that carry their units.
        const std::string lead = format == RunFormat::csv
                                     ? std::string(p2) + "," + cooler + ","
                                     : "\"discharge.pressure_psia\":" + std::string(p2) +
                                           ",\"cooler.outlet_temperature_degC\":" + cooler + ",";
        expected += run_rows(text, format, lead);
      }
    }
    // The comparison is of whole strings, so the order of the points and the text of each number
    // have to match, not just the values.
    EXPECT_EQ(swept(sweep, format), expected);
  }
  // The varied keys head the table in the order they were given, each with the unit its values are
  // in.
  EXPECT_TRUE(commands::train_sweep_header(sweep).starts_with(
      "discharge.pressure_psia,cooler.outlet_temperature_degC,stage,measured,"));
}

TEST(TrainSweep, TheChartDrawsTheRowsValuesAndTheCasesLimits) {
  const commands::TrainSweep sweep = prepared(kCase, {"discharge.pressure=700:1100:200"});
  for (const RunUnits units : {RunUnits::si, RunUnits::us}) {
    // The empty chart and the sweep that fills it must be given the same units, since the series
    // and limits are checked in one unit.
    formats::Chart chart = commands::empty_train_chart(sweep, units);
    swept(sweep, RunFormat::csv, &chart, units);
    ASSERT_EQ(chart.series.size(), 3u);  // the shaft power, each stage's T2
    EXPECT_EQ(chart.x, (std::vector<float>{700, 900, 1100}));
    // Scales kilowatts to the chart's US power unit, about 1.341 per kW, so the 2500 kW limit is
    // expected near 3352.6.
    const double power = units == RunUnits::si ? 1.0 : 1e3 / 745.69987158227022;
    for (std::size_t i = 0; i < chart.x.size(); ++i) {
      const std::string text = replaced(std::string(kCase), "\"900 psia\"",
                                        "\"" + std::to_string(700 + 200 * i) + " psia\"");
      const casefile::CaseRead read = casefile::read_case(text, "case.toml");
      const commands::RunCalculation run = commands::calculate_run(read.input);
      // The chart holds floats and the run doubles, so the comparison allows a few units in the
      // last place.
      EXPECT_FLOAT_EQ(chart.series[0].y[i], run.total.shaft_power_W / 1e3 * power);
      for (std::size_t s = 0; s < 2; ++s) {
        const double T = run.train.stages[s].discharge.temperature_K;
        // Series 0 is the power, so stage s is at 1 + s. A discharge at 300 K would be drawn as
        // 26.85 degC or 80.33 degF.
        EXPECT_FLOAT_EQ(chart.series[1 + s].y[i],
                        units == RunUnits::si ? T - 273.15 : T * 1.8 - 459.67);
      }
    }
    ASSERT_EQ(chart.limits.size(), 2u);
    EXPECT_FLOAT_EQ(chart.limits[0].value, static_cast<float>(2500 * power));
    // The limit is written as 250 degF, and (250 - 32) / 1.8 is 121.111 degC.
    EXPECT_FLOAT_EQ(chart.limits[1].value, units == RunUnits::si ? 121.111115f : 250.0f);
    // A limit line can only be read against the temperature curves if both carry the same unit.
    EXPECT_EQ(chart.limits[1].unit, chart.series[1].unit);
  }
  // Varying the number of stages draws the hottest stage's temperature.
  const std::string uncooled = replaced(std::string(kCase),
                                        "[[cooler]]\noutlet_temperature = \"110 degF\"\n"
                                        "pressure_drop = \"5 psi\"\n",
                                        "");
  const commands::TrainSweep stages = prepared(uncooled, {"compressor.stages=1:3:1"});
  formats::Chart chart = commands::empty_train_chart(stages, RunUnits::si);
  swept(stages, RunFormat::json, &chart);
  // The points differ in their number of stages, so there is no fixed line per stage: one power
  // series and one temperature series remain.
  ASSERT_EQ(chart.series.size(), 2u);
  for (int n = 1; n <= 3; ++n) {
    const std::string text = replaced(uncooled, "stages = 2", "stages = " + std::to_string(n));
    const commands::RunCalculation run =
        commands::calculate_run(casefile::read_case(text, "case.toml").input);
    // Temperatures are in kelvin here, so zero lies below any stage's and the first stage replaces
    // it.
    double hottest = 0;
    for (const compression::StageResult& stage : run.train.stages)
      hottest = std::max(hottest, stage.discharge.temperature_K);
    EXPECT_FLOAT_EQ(chart.series[1].y[n - 1], hottest - 273.15);
  }
}

TEST(TrainSweep, BadVariesAreRefusedBeforeAnythingIsComputed) {
  struct Case {
    std::vector<std::string> varies;
    std::string_view message_part;
  };
  // The first two rows differ in what is missing: without "=" the message asks for KEY, and with
  // "=" but only two numbers it asks for NAME. The last row has ten million points and is refused
  // because large grids aren't allowed in this call.
  const Case cases[] = {
      {{"discharge.pressure"}, "expected KEY=START:STOP:STEP"},
      {{"discharge.pressure=1:2"}, "expected NAME=START:STOP:STEP"},
      {{"discharge.pressure=900:800:100"}, "the step must be negative"},
      {{"discharge.pressure=800:900:0"}, "the step is zero"},
      {{"dischrage.pressure=800:900:100"}, "did you mean discharge.pressure?"},
      {{"discharge.pressure=800:900:100 degC"}, "does not measure what"},
      {{"discharge.pressure=800:900:100", "discharge.pressure=1:2:1"}, "is given twice"},
      {{"discharge.pressure=1:1e7:1"}, "give --allow-large"},
  };
  for (const Case& c : cases) {
    auto sweep = commands::prepare_train_sweep(kCase, "case.toml", c.varies, false);
    // Checked with ASSERT because std::get throws when the variant holds the sweep.
    ASSERT_TRUE(std::holds_alternative<std::string>(sweep)) << c.message_part;
    EXPECT_NE(std::get<std::string>(sweep).find(c.message_part), std::string::npos)
        << std::get<std::string>(sweep);
  }
  // The key "a" is no case file key either, but the syntax error must be the one reported, with
  // its file and line number.
  auto not_toml = commands::prepare_train_sweep("[inlet\n", "case.toml", {"a=1:2:1"}, false);
  ASSERT_TRUE(std::holds_alternative<std::string>(not_toml));
  EXPECT_TRUE(std::get<std::string>(not_toml).starts_with("case.toml:1:"));
}

TEST(TrainSweep, TheCommandLine) {
  ScratchDir dir;
  dir.write("case.toml", std::string(kCase));
  // 400 psia is below the first stage's suction: that point is refused.
  const testing::CliRun run = testing::run_cli(
      dir.path(), {"sweep", "case.toml", "--vary", "discharge.pressure=200:900:700", "--plot",
                   "chart.svg", "-o", "table.csv"});
  // The range has two points, 200 and 900 psia. The first lies under the 300 psia inlet and is
  // refused, which is enough for status 1 although the second succeeds.
  EXPECT_EQ(run.exit_status, 1) << run.err;
  // A refused point is reported by its row in the table, so nothing goes to the error stream.
  EXPECT_EQ(run.err, "");
  const std::string table = testing::file_bytes(dir.file("table.csv"));
  EXPECT_NE(table.find("200,total,false,"), std::string::npos);
  EXPECT_NE(table.find("must be above the inlet pressure"), std::string::npos);
  // The row of the good point follows the refused one. Its first result is the 300 psia inlet
  // pressure in kPa, 300 x 6.894757 = 2068.427.
  EXPECT_NE(table.find("900,total,false,2068.427"), std::string::npos) << table;
  // The chart is finished even though one point was refused.
  EXPECT_NE(testing::file_bytes(dir.file("chart.svg")).find("</svg>"), std::string::npos);

  struct Refused {
    std::vector<std::string> args;
    std::string_view message_part;
  };
  const Refused refused[] = {
      {{"sweep", "case.toml", "--vary", "discharge.pressure=800:900:100", "--plot", "c.svg", "--y",
        "GHP"},
       "--y: a case file's chart"},
      {{"sweep", "case.toml", "--vary", "discharge.pressure=800:900:100", "--plot", "c.png"},
       "name a file ending in .svg"},
      {{"sweep", "missing.toml", "--vary", "discharge.pressure=800:900:100"}, "missing.toml"},
      {{"sweep", "DCOMP.DAT", "--vary", "P2=100:200:50", "--units", "SI"}, "--units"},
  };
  for (const Refused& r : refused) {
    const testing::CliRun bad = testing::run_cli(dir.path(), r.args);
    // Status 2 marks arguments that were refused outright, as against 1 for a sweep that ran with
    // a refused point. Standard output must then stay empty.
    EXPECT_EQ(bad.exit_status, 2) << r.message_part;
    EXPECT_NE(bad.err.find(r.message_part), std::string::npos) << bad.err;
    EXPECT_EQ(bad.out, "");
  }
}

}  // namespace
}  // namespace gascomp
