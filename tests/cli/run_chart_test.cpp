// gascomp run's temperature-entropy chart: each stage's polytropic path
// from its suction to its discharge state (GERG-2008 and the textbook ideal
// gas), the intercoolers between, a refused stage ending the chart, the
// chart's series in the report's units, and `run --plot` writing it (or
// ending with status 255 when it cannot).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "casefile/read_case.h"
#include "commands/run.h"
#include "commands/run_chart.h"
#include "commands/run_paths.h"
#include "compression/ideal_gas.h"
#include "tests/cli/chart_tools.h"
#include "tests/cli/cli_process.h"
#include "tests/support/captured_fd.h"
#include "tests/support/scratch_dir.h"
#include "thermo/mixture.h"
#include "thermo/state.h"

namespace gascomp::commands {
namespace {

using compression::StageResult;
using testing::ScratchDir;

const std::string kExamples = GASCOMP_EXAMPLES;

std::string example(const std::string& name) {
  return kExamples + "/" + name + "/case.toml";
}

casefile::CaseInput case_in(const std::string& path) {
  const casefile::CaseRead read = casefile::read_case(testing::file_bytes(path), path);
  EXPECT_TRUE(read.ok()) << path << ": "
                         << (read.ok() ? "" : casefile::format_case_error(read.errors.front()));
  return read.input;
}

// Two ideal-gas stages without a cooler, each given an isentropic
// efficiency: the second starts where the first ended.
const std::string kUncooledIdealGas =
    "[gas]\nk = 1.3\nmolar_mass = \"16.04 g/mol\"\nz = 0.98\n[inlet]\npressure = \"1 bar(a)\"\n"
    "temperature = \"20 degC\"\nflow = \"1 kg/s\"\n[discharge]\npressure = \"9 bar(a)\"\n"
    "[compressor]\nefficiency = { isentropic = 0.75 }\nstages = 2\n";

// Stage 2 cannot start: propane cooled to 5 degC at 7.7 bar is liquid.
const std::string kPropaneCooledToLiquid =
    "[gas]\ncomposition = { propane = 1 }\n[inlet]\npressure = \"3 bar\"\n"
    "temperature = \"30 degC\"\nflow = \"1 kg/s\"\n[discharge]\npressure = \"20 bar\"\n"
    "[compressor]\nefficiency = { polytropic = 0.78 }\nstages = 2\n"
    "[[cooler]]\noutlet_temperature = \"5 degC\"\n";

// What the gas model says of a state, independently of the paths: GERG's
// entropy, volume and enthalpy at (T, p); for the ideal gas the textbook
// relations, the entropy relative to the first stage's suction (T0, p0).
struct GasModel {
  std::optional<thermo::Mixture> mixture;
  casefile::IdealGas ideal;
  double T0 = 0, p0 = 0;

  explicit GasModel(const casefile::CaseInput& in)
      : ideal(in.gas.ideal_gas), T0(in.inlet.temperature_K), p0(in.inlet.pressure_Pa) {
    if (in.gas.model == casefile::GasModel::composition)
      mixture = thermo::make_mixture(in.gas.composition);
  }
  double R() const { return compression::kMolarGasConstant / ideal.molar_mass_kg_per_mol; }
  double cp() const { return ideal.z * R() * ideal.k / (ideal.k - 1); }
  thermo::State state(double T, double p) const {
    const thermo::StateResult s = thermo::state_at_temperature_pressure(*mixture, T, p);
    EXPECT_TRUE(s.ok()) << s.message;
    return s.state;
  }
  double entropy(double T, double p) const {
    if (mixture) return state(T, p).entropy_J_per_kg_K;
    return cp() * std::log(T / T0) - ideal.z * R() * std::log(p / p0);
  }
  double volume(double T, double p) const {
    return mixture ? 1 / state(T, p).density_kg_per_m3 : ideal.z * R() * T / p;
  }
  double enthalpy(double T, double p) const {
    return mixture ? state(T, p).enthalpy_J_per_kg : cp() * T;
  }
};

void expect_state(const PathPoint& point, double T, double p, const GasModel& gas,
                  const std::string& what) {
  EXPECT_NEAR(point.temperature_K, T, 1e-6) << what;
  EXPECT_NEAR(point.pressure_Pa, p, 1e-9 * p) << what;
  EXPECT_NEAR(point.entropy_J_per_kg_K, gas.entropy(T, p), 1e-6) << what;
}

// The polytropic head along the path, the integral of v dp (Simpson's rule
// in ln p over the path's equal pressure ratios).
double head_along(const StagePath& path, const GasModel& gas) {
  const std::vector<PathPoint>& pts = path.points;
  const std::size_t n = pts.size() - 1;
  const double h =
      std::log(pts.back().pressure_Pa / pts.front().pressure_Pa) / static_cast<double>(n);
  double sum = 0;
  for (std::size_t j = 0; j <= n; ++j) {
    const double weight = j == 0 || j == n ? 1 : j % 2 == 1 ? 4 : 2;
    sum += weight * gas.volume(pts[j].temperature_K, pts[j].pressure_Pa) * pts[j].pressure_Pa;
  }
  return sum * h / 3;
}

// Each stage's path: its end states the stage's, every state on it the
// gas's own, pressures in equal ratios, entropy and temperature rising, and
// dh = v dp / eta_p along it; each cooler from one stage's discharge to the
// next suction, the temperature falling.
TEST(RunPaths, StagesFollowThePolytropicPathCoolersJoinThem) {
  struct Case {
    std::string label;
    std::string file;  // an example's, or the name a text below is written to
    std::string text;
    bool reference_efficiency;  // the path's efficiency is the stage's own
  };
  ScratchDir dir;
  const Case cases[] = {
      {"hydrogen, isentropic efficiency", example("hydrogen-two-stage"), "", false},
      {"natural gas, Schultz", example("natural-gas-booster"), "", false},
      {"CO2, reference method, measured", example("co2-compressor"), "", true},
      {"air, textbook ideal gas", example("air-compressor"), "", true},
      {"ideal gas, uncooled, isentropic", dir.file("uncooled.toml"), kUncooledIdealGas, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    if (!c.text.empty()) dir.write("uncooled.toml", c.text);
    const casefile::CaseInput in = case_in(c.file);
    const RunCalculation run = calculate_run(in);
    ASSERT_TRUE(run.train.ok()) << run.train.message;
    const GasModel gas(in);
    const RunPaths paths = run_paths(in, run);
    const std::vector<StageResult>& stages = run.train.stages;
    ASSERT_EQ(paths.stages.size(), stages.size());
    ASSERT_EQ(paths.coolers.size(), run.train.coolers.size());
    ASSERT_EQ(paths.coolers.size(), in.coolers.size());
    for (std::size_t i = 0; i < stages.size(); ++i) {
      const std::string stage = "stage " + std::to_string(i + 1);
      const StagePath& path = paths.stages[i];
      const StageResult& s = stages[i];
      EXPECT_EQ(path.error, "") << stage;
      ASSERT_EQ(path.points.size(), static_cast<std::size_t>(kStagePathSegments + 1)) << stage;
      expect_state(path.points.front(), s.suction.temperature_K, s.suction.pressure_Pa, gas,
                   stage + " suction");
      expect_state(path.points.back(), s.discharge.temperature_K, s.discharge.pressure_Pa, gas,
                   stage + " discharge");
      if (gas.mixture) {
        EXPECT_NEAR(path.points.front().entropy_J_per_kg_K, s.suction.entropy_J_per_kg_K, 1e-9);
        EXPECT_NEAR(path.points.back().entropy_J_per_kg_K, s.discharge.entropy_J_per_kg_K, 1e-6);
      }
      const double ratio = path.points[1].pressure_Pa / path.points[0].pressure_Pa;
      for (std::size_t j = 1; j < path.points.size(); ++j) {
        const PathPoint& a = path.points[j - 1];
        const PathPoint& b = path.points[j];
        EXPECT_NEAR(b.pressure_Pa / a.pressure_Pa, ratio, 1e-12) << stage << " point " << j;
        EXPECT_GT(b.temperature_K, a.temperature_K) << stage << " point " << j;
        EXPECT_GT(b.entropy_J_per_kg_K, a.entropy_J_per_kg_K) << stage << " point " << j;
        EXPECT_NEAR(b.entropy_J_per_kg_K, gas.entropy(b.temperature_K, b.pressure_Pa), 1e-6)
            << stage << " point " << j;
      }
      if (c.reference_efficiency) {
        EXPECT_EQ(path.polytropic_efficiency, s.polytropic_efficiency) << stage;
      } else {
        // Schultz's figure lies within about 1e-2 of the exact path's.
        EXPECT_NEAR(path.polytropic_efficiency, s.polytropic_efficiency, 1e-2) << stage;
        EXPECT_NE(path.polytropic_efficiency, s.polytropic_efficiency) << stage;
      }
      const PathPoint& first = path.points.front();
      const PathPoint& last = path.points.back();
      const double rise = gas.enthalpy(last.temperature_K, last.pressure_Pa) -
                          gas.enthalpy(first.temperature_K, first.pressure_Pa);
      EXPECT_NEAR(head_along(path, gas), path.polytropic_efficiency * rise, 1e-6 * rise) << stage;
      if (!gas.mixture) {
        // The textbook polytrope T = T1 (p/p1)^((k-1)/(k eta_p)).
        const double e = (in.gas.ideal_gas.k - 1) / in.gas.ideal_gas.k / s.polytropic_efficiency;
        for (const PathPoint& p : path.points) {
          EXPECT_NEAR(p.temperature_K,
                      first.temperature_K * std::pow(p.pressure_Pa / first.pressure_Pa, e),
                      1e-9 * p.temperature_K);
        }
      }
      if (i + 1 == stages.size()) continue;
      // The next stage starts where this one's cooler (or the stage) ends.
      const PathPoint& next = paths.stages[i + 1].points.front();
      if (i >= paths.coolers.size()) {
        EXPECT_NEAR(next.temperature_K, last.temperature_K, 1e-9) << stage;
        EXPECT_NEAR(next.entropy_J_per_kg_K, last.entropy_J_per_kg_K, 1e-9) << stage;
        continue;
      }
      const CoolerPath& cooler = paths.coolers[i];
      ASSERT_GE(cooler.points.size(), 2u);
      const PathPoint& in_point = cooler.points.front();
      const PathPoint& out_point = cooler.points.back();
      EXPECT_NEAR(in_point.temperature_K, last.temperature_K, 1e-6) << stage;
      EXPECT_NEAR(in_point.entropy_J_per_kg_K, last.entropy_J_per_kg_K, 1e-6) << stage;
      EXPECT_EQ(out_point.temperature_K, next.temperature_K) << stage;
      EXPECT_EQ(out_point.pressure_Pa, next.pressure_Pa) << stage;
      EXPECT_NEAR(out_point.entropy_J_per_kg_K, next.entropy_J_per_kg_K, 1e-9) << stage;
      EXPECT_NEAR(in_point.pressure_Pa - out_point.pressure_Pa, in.coolers[i].pressure_drop_Pa,
                  1e-6);
      EXPECT_EQ(cooler.points.size(), static_cast<std::size_t>(kCoolerPathSegments + 1));
      for (std::size_t j = 1; j < cooler.points.size(); ++j) {
        const PathPoint& b = cooler.points[j];
        EXPECT_LT(b.temperature_K, cooler.points[j - 1].temperature_K) << stage << " cooler " << j;
        EXPECT_LE(b.pressure_Pa, cooler.points[j - 1].pressure_Pa) << stage << " cooler " << j;
        EXPECT_NEAR(b.entropy_J_per_kg_K, gas.entropy(b.temperature_K, b.pressure_Pa), 1e-6)
            << stage << " cooler " << j;
      }
    }
  }
}

std::size_t occurrences(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    ++n;
  return n;
}

// A stage refused stops the chart there: stage 1 is drawn, neither the
// cooler that could not be computed nor stage 2; the subtitle says why.
// With no stage computed there is no chart.
TEST(RunPaths, ARefusedStageEndsTheChart) {
  ScratchDir dir;
  dir.write("propane.toml", kPropaneCooledToLiquid);
  const casefile::CaseInput in = case_in(dir.file("propane.toml"));
  const RunCalculation run = calculate_run(in);
  ASSERT_FALSE(run.train.ok());
  ASSERT_EQ(run.train.stages.size(), 1u);
  const RunPaths paths = run_paths(in, run);
  EXPECT_EQ(paths.stages.size(), 1u);
  EXPECT_EQ(paths.coolers.size(), 0u);
  const formats::Chart chart = temperature_entropy_chart("propane.toml", in, run, RunUnits::si);
  ASSERT_EQ(chart.series.size(), 1u);
  EXPECT_EQ(chart.series[0].label, "stage 1");
  EXPECT_NE(chart.subtitle.find("drawn up to stage 1, then refused: " + run.train.message),
            std::string::npos)
      << chart.subtitle;

  RunRequest request;
  request.case_file = dir.file("propane.toml");
  request.plot = dir.file("propane.svg");
  const RunOutcome drawn = evaluate_run(request);
  EXPECT_EQ(drawn.status, ExitStatus::case_rejected);
  EXPECT_EQ(occurrences(drawn.svg, "<g class=\"series\""), 1u);

  // From 1 to 690 bar in one stage the discharge is far above 700 K.
  dir.write("hot.toml",
            "[gas]\ncomposition = { hydrogen = 1 }\n[inlet]\npressure = \"1 bar(a)\"\n"
            "temperature = \"20 degC\"\nflow = \"1 kg/s\"\n[discharge]\npressure = \"690 bar(a)\"\n"
            "[compressor]\nefficiency = { polytropic = 0.7 }\n");
  request.case_file = dir.file("hot.toml");
  const RunOutcome none = evaluate_run(request);
  EXPECT_EQ(none.status, ExitStatus::case_rejected);
  EXPECT_EQ(none.svg, "");
  EXPECT_NE(none.error.find(request.plot + ": no chart: no stage was computed\n"),
            std::string::npos)
      << none.error;
}

// The chart: a series per stage (its ends marked) in the palette's order,
// the coolers one grey dashed series with a gap between coolers, the
// discharge temperature limit a line, all in the report's units.
TEST(RunChart, DrawsThePathsInTheReportsUnits) {
  struct Units {
    RunUnits units;
    const char* temperature;
    const char* entropy;
    double (*shown_T)(double K);
    double (*shown_s)(double J_per_kg_K);
  };
  const Units unit_cases[] = {
      {RunUnits::si,
       "\xC2\xB0"
       "C",
       "kJ/(kg K)", [](double K) { return K - 273.15; }, [](double s) { return s / 1000; }},
      // 1 Btu/(lb degR) = 4186.8 J/(kg K).
      {RunUnits::us,
       "\xC2\xB0"
       "F",
       "Btu/(lb \xC2\xB0R)", [](double K) { return K * 1.8 - 459.67; },
       [](double s) { return s / 4186.8; }},
  };
  for (const char* name : {"air-compressor", "hydrogen-two-stage"}) {
    const casefile::CaseInput in = case_in(example(name));
    const RunCalculation run = calculate_run(in);
    ASSERT_TRUE(run.train.ok());
    const RunPaths paths = run_paths(in, run);
    for (const Units& u : unit_cases) {
      SCOPED_TRACE(std::string(name) + " " + u.temperature);
      const formats::Chart chart = temperature_entropy_chart(name, in, run, u.units);
      EXPECT_EQ(chart.title, name);
      EXPECT_EQ(chart.x_label, "s, specific entropy (" + std::string(u.entropy) + ")");
      EXPECT_NE(chart.subtitle.find(std::to_string(in.stages) + " stages, intercooled"),
                std::string::npos)
          << chart.subtitle;
      EXPECT_NE(chart.subtitle.find(in.gas.model == casefile::GasModel::ideal_gas
                                        ? "ideal gas, k 1.4"
                                        : "GERG-2008: hydrogen 0.995, methane 0.005"),
                std::string::npos)
          << chart.subtitle;
      const std::size_t stages = run.train.stages.size();
      ASSERT_EQ(chart.series.size(), stages + 1);
      const auto expect_near = [](float shown, double expected, const std::string& what) {
        EXPECT_NEAR(shown, expected, 2e-7 * std::max(1.0, std::abs(expected))) << what;
      };
      for (std::size_t i = 0; i < stages; ++i) {
        const formats::ChartSeries& series = chart.series[i];
        const std::string stage = "stage " + std::to_string(i + 1);
        EXPECT_EQ(series.label, stage);
        EXPECT_EQ(series.unit, u.temperature);
        EXPECT_EQ(series.colour, i);
        EXPECT_EQ(series.marks, formats::ChartMarks::ends);
        const StagePath& path = paths.stages[i];
        ASSERT_EQ(series.x.size(), path.points.size());
        ASSERT_EQ(series.y.size(), path.points.size());
        for (std::size_t j = 0; j < path.points.size(); ++j) {
          expect_near(series.x[j], u.shown_s(path.points[j].entropy_J_per_kg_K), stage);
          expect_near(series.y[j], u.shown_T(path.points[j].temperature_K), stage);
        }
        // The ends are the stage's.
        expect_near(series.y.front(), u.shown_T(run.train.stages[i].suction.temperature_K), stage);
        expect_near(series.y.back(), u.shown_T(run.train.stages[i].discharge.temperature_K), stage);
      }
      const formats::ChartSeries& coolers = chart.series.back();
      EXPECT_EQ(coolers.marks, formats::ChartMarks::none);
      EXPECT_NE(coolers.dash, 0u);
      std::size_t expected_points = 0;
      for (const CoolerPath& c : paths.coolers)
        expected_points += c.points.size();
      const std::size_t gaps = paths.coolers.size() - 1;
      ASSERT_EQ(coolers.x.size(), expected_points + gaps);
      EXPECT_EQ(
          std::count_if(coolers.x.begin(), coolers.x.end(), [](float x) { return std::isnan(x); }),
          static_cast<std::ptrdiff_t>(gaps));
      expect_near(coolers.y.front(), u.shown_T(run.train.coolers.front().inlet.temperature_K),
                  "the first cooler's inlet");
      expect_near(coolers.y.back(), u.shown_T(run.train.coolers.back().outlet.temperature_K),
                  "the last cooler's outlet");
      if (in.limits.discharge_temperature_K) {
        ASSERT_EQ(chart.limits.size(), 1u);
        EXPECT_EQ(chart.limits[0].unit, u.temperature);
        expect_near(chart.limits[0].value, u.shown_T(*in.limits.discharge_temperature_K),
                    "the limit");
        EXPECT_TRUE(chart.limits[0].label.starts_with("discharge temperature limit "));
        EXPECT_TRUE(chart.limits[0].label.ends_with(u.temperature)) << chart.limits[0].label;
      } else {
        EXPECT_TRUE(chart.limits.empty());
      }
    }
  }
}

// Standard output or error sent to a captured file for as long as it lives.
class Redirected {
 public:
  Redirected(int fd, const testing::CapturedFd& to) : fd_(fd), saved_(::dup(fd)) {
    ::dup2(to.fd(), fd);
  }
  ~Redirected() {
    ::dup2(saved_, fd_);
    ::close(saved_);
  }
  Redirected(const Redirected&) = delete;
  Redirected& operator=(const Redirected&) = delete;

 private:
  int fd_;
  int saved_;
};

struct Executed {
  ExitStatus status;
  std::string out;
  std::string err;
};

Executed execute(const RunRequest& request) {
  testing::CapturedFd out, err;
  ExitStatus status;
  {
    const Redirected to_out(1, out);
    const Redirected to_err(2, err);
    status = execute_run(request);
  }
  return {status, out.contents(), err.contents()};
}

// run --plot: the output first, then the chart, replacing a file there
// whole; a plot file that cannot be written ends the run with status 255
// after the output.
TEST(RunPlot, WritesTheChartAfterTheOutput) {
  ScratchDir dir;
  RunRequest request;
  request.case_file = example("natural-gas-booster");
  request.format = RunFormat::csv;
  request.plot = dir.file("booster.svg");
  dir.write("booster.svg", std::string(100000, 'x'));
  const Executed run = execute(request);
  EXPECT_EQ(run.status, ExitStatus::completed) << run.err;
  EXPECT_TRUE(run.out.starts_with("stage,measured,")) << run.out;
  const std::string svg = testing::file_bytes(request.plot);
  EXPECT_EQ(svg, evaluate_run(request).svg);
  EXPECT_TRUE(svg.starts_with("<?xml ")) << svg.substr(0, 100);
  EXPECT_TRUE(svg.ends_with("</svg>\n"));
  EXPECT_EQ(occurrences(svg, "<g class=\"series\""), 3u);  // two stages, the cooler
  EXPECT_EQ(occurrences(svg, "<g class=\"limit\""), 1u);
  EXPECT_EQ(occurrences(svg, "<circle"), 4u);  // the stages' ends
  if (testing::have_tool(testing::kXmllint)) {
    EXPECT_EQ(testing::run_tool({testing::kXmllint, "--noout", request.plot}), 0);
  }

  request.plot = dir.file("no such directory/booster.svg");
  const Executed failed = execute(request);
  EXPECT_EQ(failed.status, ExitStatus::output_failed);
  EXPECT_EQ(failed.out, run.out);
  EXPECT_TRUE(failed.err.starts_with("gascomp: " + request.plot + ": ")) << failed.err;

  // Without a plot nothing else is written.
  request.plot.clear();
  EXPECT_EQ(evaluate_run(request).svg, "");
  EXPECT_EQ(testing::names_in(dir.path()), std::vector<std::string>{"booster.svg"});
}

}  // namespace
}  // namespace gascomp::commands
