/*
 * Builds the temperature-entropy chart of a computed run as data for formats::render_svg.
 * chart_units fixes the scales once, run_paths supplies the points in SI, and stage_series and
 * cooler_series convert them as they are added. Each stage is a series of its own, while all
 * coolers share one, with gaps between them. The subtitle records the gas, the efficiency and the
 * method, and how far the train got if it was refused.
 */
#include "commands/run_chart.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "commands/run_paths.h"
#include "formats/double_text.h"
#include "units/unit_table.h"

namespace gascomp::commands {
namespace {

// The international-table Btu.
constexpr double kBtu = 1055.05585262;

// The series: stages in the palette's colours but its grey, the coolers grey and dashed.
constexpr std::size_t kCoolerColour = 7;
constexpr std::size_t kCoolerDash = 1;

// Shared by stage and cooler series alike; what tells them apart is the label.
constexpr std::string_view kTemperatureName = "T, temperature";

// A chart's number: six significant digits, then the shortest text of that.
std::string shown(double value) {
  return formats::rounded_text(value);
}

// Temperature needs a factor and an offset; entropy is only scaled, so one factor is enough.
struct ChartUnits {
  ReportUnit temperature;
  double entropy_per_J_per_kg_K = 1;
  std::string_view entropy_symbol;
};

ChartUnits chart_units(RunUnits units) {
  const ReportUnit temperature = report_unit(RunDimension::temperature, units);
  if (units == RunUnits::us) {
    // The factor converts J/(kg K) to Btu per pound and degree Rankine: 4186.8 J/(kg K) comes out
    // as 1.
    return {temperature, units::kPound * units::kRankine / kBtu, "Btu/(lb \xC2\xB0R)"};
  }
  return {temperature, 1e-3, "kJ/(kg K)"};
}

float temperature_shown(double K, const ChartUnits& u) {
  // The offset is in the shown unit and is added after scaling: with factor 1.8 and offset
  // -459.67, 300 K becomes 540 - 459.67 = 80.33. The sum is done in double and narrowed to float
  // last.
  return static_cast<float>(K * u.temperature.factor + u.temperature.offset);
}

float entropy_shown(double J_per_kg_K, const ChartUnits& u) {
  return static_cast<float>(J_per_kg_K * u.entropy_per_J_per_kg_K);
}

// "78.02 %".
std::string percent_text(double fraction) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f %%", fraction * 100);
  return text;
}

std::string with_symbol(double value, std::string_view symbol) {
  return shown(value) + " " + std::string(symbol);
}

// An empty text means that there is no method to name; subtitle then leaves out the comma as well.
std::string_view method_text(casefile::Method method) {
  switch (method) {
    case casefile::Method::isentropic:
      return "";
    case casefile::Method::textbook_ideal_gas:
      return "textbook ideal-gas formulas";
    case casefile::Method::reference:
      return "reference method (the path integrated)";
    case casefile::Method::schultz:
      return "Schultz's method";
    case casefile::Method::huntington:
      return "Huntington's method";
    case casefile::Method::sandberg_colby:
      return "Sandberg-Colby method";
    case casefile::Method::mallen_saville:
      return "Mallen-Saville method";
  }
  return "";
}

std::string gas_text(const casefile::Gas& gas) {
  if (gas.model == casefile::GasModel::ideal_gas) {
    const casefile::IdealGas& g = gas.ideal_gas;
    // The two gas models count entropy from different zeros, so each text states its own;
    // entropies from charts of different models can't be compared directly.
    return "ideal gas, k " + shown(g.k) + ", molar mass " + shown(g.molar_mass_kg_per_mol * 1e3) +
           " g/mol, Z " + shown(g.z) + "; entropy relative to the first suction";
  }
  std::string text = "GERG-2008:";
  // The first component follows the colon after a space, the later ones after a comma.
  const char* separator = " ";
  for (const thermo::ComponentShare& share : gas.composition.shares) {
    text += separator + std::string(share.name) + " " + shown(share.mole_fraction);
    separator = ", ";
  }
  return text + "; entropy zero for the ideal gas at 298.15 K and 101.325 kPa";
}

std::string subtitle(const casefile::CaseInput& input, const RunCalculation& run) {
  std::string text = gas_text(input.gas) + "; ";
  text += input.efficiency.kind == casefile::EfficiencyKind::isentropic ? "isentropic efficiency "
                                                                        : "polytropic efficiency ";
  text += shown(input.efficiency.fraction * 100) + " %";
  const std::string_view method = method_text(input.method);
  if (!method.empty()) text += ", " + std::string(method);
  const std::size_t drawn = run.train.stages.size();
  text += "; " + std::to_string(run.stage_count) +
          (run.stage_count == 1    ? " stage"
           : input.coolers.empty() ? " stages, uncooled"
                                   : " stages, intercooled");
  // `measured` is set even when the measured stage was then refused. Comparing the counts makes
  // sure the stage is really drawn before the subtitle mentions it.
  if (run.measured && drawn == run.stage_count) {
    text += ", stage " + std::to_string(drawn) + " from the measured discharge temperature";
  }
  if (!run.train.ok()) {
    text += "; drawn up to stage " + std::to_string(drawn) + ", then refused: " + run.train.message;
  }
  return text;
}

formats::ChartSeries temperature_series(std::string label, std::string context) {
  formats::ChartSeries series;
  series.name = kTemperatureName;
  series.label = std::move(label);
  series.context = std::move(context);
  return series;
}

void add_point(formats::ChartSeries& series, const PathPoint& point, const ChartUnits& u) {
  // x and y grow together, here and in add_gap, so that equal indexes always belong to one point.
  series.x.push_back(entropy_shown(point.entropy_J_per_kg_K, u));
  series.y.push_back(temperature_shown(point.temperature_K, u));
}

void add_gap(formats::ChartSeries& series) {
  // NaN is no position on either axis; the pair marks a break between the points before and after
  // it.
  series.x.push_back(std::numeric_limits<float>::quiet_NaN());
  series.y.push_back(std::numeric_limits<float>::quiet_NaN());
}

formats::ChartSeries stage_series(std::size_t i, const StagePath& path, const ChartUnits& u) {
  // The efficiency is quoted only when the path was computed; otherwise the context gives the
  // reason it was not.
  std::string context =
      path.error.empty() ? "polytropic path, efficiency " + percent_text(path.polytropic_efficiency)
                         : "end states only: the path between could not be computed: " + path.error;
  formats::ChartSeries series = temperature_series("stage " + std::to_string(i + 1), context);
  series.unit = u.temperature.symbol;
  // Steps over the coolers' colour: stages 1 to 7 take colours 0 to 6, and stage 8 takes 8 instead
  // of 7.
  series.colour = i < kCoolerColour ? i : i + 1;
  series.marks = formats::ChartMarks::ends;
  // With an error, two end points become point, gap, point, so no line suggests a path that is not
  // known.
  for (const PathPoint& point : path.points) {
    // Without the states between, the ends stand alone.
    if (!path.error.empty() && !series.x.empty()) add_gap(series);
    add_point(series, point, u);
  }
  return series;
}

// The coolers, one line each, in one series.
formats::ChartSeries cooler_series(const std::vector<CoolerPath>& coolers, const ChartUnits& u) {
  formats::ChartSeries series =
      temperature_series(coolers.size() == 1 ? "intercooler" : "intercoolers",
                         "from a stage's discharge to the next stage's suction");
  series.unit = u.temperature.symbol;
  series.colour = kCoolerColour;
  series.dash = kCoolerDash;
  series.marks = formats::ChartMarks::none;
  for (const CoolerPath& cooler : coolers) {
    // Without the gap, the line would run on from one cooler's outlet to the next cooler's inlet,
    // along a path the gas does not take. The first cooler needs none before it.
    if (!series.x.empty()) add_gap(series);
    for (const PathPoint& point : cooler.points)
      add_point(series, point, u);
  }
  return series;
}

}  // namespace

formats::Chart temperature_entropy_chart(std::string_view file, const casefile::CaseInput& input,
                                         const RunCalculation& run, RunUnits units) {
  const ChartUnits u = chart_units(units);
  formats::Chart chart;
  chart.title = std::string(file);
  chart.subtitle = subtitle(input, run);
  chart.x_label = "s, specific entropy (" + std::string(u.entropy_symbol) + ")";
  // For a refused train, the paths can only come from the stages that `run` holds.
  const RunPaths paths = run_paths(input, run);
  for (std::size_t i = 0; i < paths.stages.size(); ++i)
    chart.series.push_back(stage_series(i, paths.stages[i], u));
  // Added after the stages, and only if there is a cooler path, so an uncooled train gets no empty
  // series.
  if (!paths.coolers.empty()) chart.series.push_back(cooler_series(paths.coolers, u));
  // A limit alone would leave a chart with no curve to compare it with, so it needs at least one
  // series.
  if (input.limits.discharge_temperature_K && !chart.series.empty()) {
    const double K = *input.limits.discharge_temperature_K;
    const std::string_view symbol = u.temperature.symbol;
    // The label is formed from the double value and the line's position from the float used for
    // the points, so the line sits on the same scale as the curves.
    chart.limits.push_back(
        {"discharge temperature limit " +
             with_symbol(K * u.temperature.factor + u.temperature.offset, symbol),
         std::string(symbol), temperature_shown(K, u)});
  }
  return chart;
}

}  // namespace gascomp::commands
