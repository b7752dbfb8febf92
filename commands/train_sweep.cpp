#include "commands/train_sweep.h"

#include <cmath>
#include <limits>
#include <optional>

#include "commands/command_io.h"
#include "commands/gas_input.h"
#include "commands/run_calculation.h"
#include "commands/run_quantities.h"
#include "commands/system.h"
#include "formats/double_text.h"
#include "formats/number_text.h"
#include "formats/table.h"
#include "thermo/mixture.h"

namespace gascomp::commands {
namespace {

constexpr int kStandardError = 2;
constexpr std::uint64_t kProgressCheckPoints = 16;

// "KEY=START:STOP:STEP UNIT": the unit is what follows the step's number.
struct VaryText {
  std::string_view key;
  std::string_view range;
  std::string_view unit;
};

std::optional<VaryText> split_vary(std::string_view text) {
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos || equals == 0) return std::nullopt;
  VaryText parts{text.substr(0, equals), text.substr(equals + 1), {}};
  const std::size_t last_colon = parts.range.rfind(':');
  if (last_colon == std::string_view::npos) return parts;
  std::size_t end = last_colon + 1;
  while (end < parts.range.size() &&
         std::string_view("+-.0123456789eE").find(parts.range[end]) != std::string_view::npos)
    ++end;
  parts.unit = parts.range.substr(end);
  parts.range = parts.range.substr(0, end);
  while (!parts.unit.empty() && parts.unit.front() == ' ')
    parts.unit.remove_prefix(1);
  return parts;
}

std::string number_text(double value) {
  std::string text;
  formats::append_double(text, value);
  return text;
}

// A column's name: the key, then its unit as the other keys give theirs.
std::string column_name(const casefile::SweptKey& key) {
  return key.unit.empty() ? key.path : key.path + "_" + key.unit;
}

// The values of one point, and their texts as they go into the case.
struct PointValues {
  std::vector<std::string> texts;
  std::vector<casefile::Replacement> replacements;
};

void set_point(const TrainSweep& sweep, std::span<const std::uint64_t> index, PointValues& point) {
  point.texts.resize(sweep.varies.size());
  point.replacements.resize(sweep.varies.size());
  for (std::size_t v = 0; v < sweep.varies.size(); ++v) {
    const double value = grid_point(sweep.varies[v], index[v]);
    point.texts[v] = number_text(value);
    point.replacements[v] = {value, point.texts[v]};
  }
}

// What leads each row of a point: its values.
std::string row_lead(const TrainSweep& sweep, const PointValues& point, RunFormat format) {
  std::string lead;
  for (std::size_t v = 0; v < sweep.keys.size(); ++v) {
    if (format == RunFormat::csv) {
      lead += point.texts[v] + ",";
    } else {
      formats::append_json_string(lead, column_name(sweep.keys[v]));
      lead += ":" + point.texts[v] + ",";
    }
  }
  return lead;
}

// A point whose case the file's checks refused: one total row, its error
// the refusals.
RunCalculation refused_point(const casefile::CaseRead& read) {
  RunCalculation run;
  run.train.status = compression::Status::invalid_input;
  for (const casefile::CaseError& error : read.errors) {
    if (!run.train.message.empty()) run.train.message += "; ";
    run.train.message += (error.key.empty() ? "" : error.key + ": ") + error.message;
  }
  return run;
}

// The mixture of the case's composition, set up again only when the
// composition changes from one point to the next.
struct MixtureCache {
  std::optional<thermo::Mixture> mixture;
  std::array<double, thermo::kComponentCount> fractions{};

  const thermo::Mixture* of(const casefile::CaseInput& input) {
    if (input.gas.model != casefile::GasModel::composition) return nullptr;
    if (!mixture || fractions != input.gas.composition.mole_fractions) {
      mixture = thermo::make_mixture(input.gas.composition);
      fractions = input.gas.composition.mole_fractions;
    }
    return &*mixture;
  }
};

float shown(double si_value, RunDimension dimension, RunUnits units) {
  const ReportUnit unit = report_unit(dimension, units);
  return static_cast<float>(si_value * unit.factor + unit.offset);
}

std::string with_unit(std::string_view text, std::string_view unit) {
  return std::string(text) + (unit.empty() ? "" : " " + std::string(unit));
}

bool varies_stages(const TrainSweep& sweep) {
  for (const casefile::SweptKey& key : sweep.keys)
    if (key.path == "compressor.stages" || key.path == "compressor.interstage_pressures")
      return true;
  return false;
}

casefile::CaseRead first_point(const TrainSweep& sweep) {
  const std::vector<std::uint64_t> index(sweep.varies.size(), 0);
  PointValues point;
  set_point(sweep, index, point);
  return casefile::read_replaced(*sweep.parsed, sweep.keys, point.replacements);
}

// The number of discharge-temperature lines per block: one per stage, or
// one for the hottest stage when the number of stages is varied.
std::size_t temperature_lines(const TrainSweep& sweep, const casefile::CaseRead& first) {
  if (varies_stages(sweep) || !first.ok()) return 1;
  return static_cast<std::size_t>(first.input.stages);
}

}  // namespace

std::variant<TrainSweep, std::string> prepare_train_sweep(std::string_view text,
                                                          std::string_view file,
                                                          const std::vector<std::string>& varies,
                                                          bool allow_large) {
  TrainSweep sweep;
  sweep.file = std::string(file);
  casefile::ParseOutcome parsed = casefile::parse_case(text, file);
  if (!parsed.parsed) {
    std::string lines;
    for (const casefile::CaseError& error : parsed.errors)
      lines += casefile::format_case_error(error) + "\n";
    return lines;
  }
  sweep.parsed = std::move(parsed.parsed);
  for (const std::string& given : varies) {
    const std::string quoted = "--vary " + given + ": ";
    const std::optional<VaryText> parts = split_vary(given);
    if (!parts) return quoted + "expected KEY=START:STOP:STEP";
    for (const casefile::SweptKey& key : sweep.keys)
      if (key.path == parts->key) return "--vary " + key.path + " is given twice";
    auto key = casefile::swept_key(*sweep.parsed, parts->key, parts->unit);
    if (auto* error = std::get_if<std::string>(&key)) return quoted + *error;
    Vary vary;
    vary.input = sweep.keys.size();
    if (auto error = parse_range(parts->range, quoted, vary)) return *error;
    sweep.keys.push_back(std::get<casefile::SweptKey>(std::move(key)));
    sweep.varies.push_back(vary);
  }
  std::vector<formats::Quantity> names;
  for (const casefile::SweptKey& key : sweep.keys)
    names.push_back({key.path, "", key.unit});
  auto points = grid_points(sweep.varies, names, allow_large);
  if (auto* error = std::get_if<std::string>(&points)) return *error;
  sweep.points = std::get<std::uint64_t>(points);
  return sweep;
}

std::string train_sweep_header(const TrainSweep& sweep) {
  std::string lead;
  for (const casefile::SweptKey& key : sweep.keys) {
    formats::append_csv_field(lead, column_name(key));
    lead += ',';
  }
  std::string header;
  append_run_header(header, lead);
  return header;
}

formats::Chart empty_train_chart(const TrainSweep& sweep, RunUnits units) {
  formats::Chart chart;
  const casefile::CaseRead first = first_point(sweep);
  const Vary& along = sweep.varies.front();
  const casefile::SweptKey& key = sweep.keys.front();
  chart.title = sweep.file;
  chart.subtitle = "the total shaft power and the discharge temperatures against " + key.path;
  chart.x_label = key.unit.empty() ? key.path : key.path + " (" + key.unit + ")";
  for (std::uint64_t i = 0; i < along.count; ++i)
    chart.x.push_back(static_cast<float>(grid_point(along, i)));

  const ReportUnit power = report_unit(RunDimension::power, units);
  const ReportUnit temperature = report_unit(RunDimension::temperature, units);
  const std::size_t per_stage = temperature_lines(sweep, first);
  std::uint64_t blocks = 1;
  for (std::size_t v = 1; v < sweep.varies.size(); ++v)
    blocks *= sweep.varies[v].count;
  for (std::uint64_t block = 0; block < blocks; ++block) {
    std::string others;
    std::uint64_t rest = block;
    for (std::size_t v = 1; v < sweep.varies.size(); ++v) {
      const std::uint64_t i = rest % sweep.varies[v].count;
      rest /= sweep.varies[v].count;
      if (!others.empty()) others += ", ";
      others += sweep.keys[v].path + " = " +
                with_unit(number_text(grid_point(sweep.varies[v], i)), sweep.keys[v].unit);
    }
    const std::size_t colour = blocks > 1 ? static_cast<std::size_t>(block) : 0;
    formats::ChartSeries shaft;
    shaft.name = "shaft power";
    shaft.unit = std::string(power.symbol);
    shaft.label = "the total shaft power (" + shaft.unit + ")";
    shaft.colour = colour;
    shaft.context = others;
    chart.series.push_back(shaft);
    for (std::size_t s = 0; s < per_stage; ++s) {
      formats::ChartSeries line;
      line.name = "discharge temperature";
      line.unit = std::string(temperature.symbol);
      line.label = (per_stage == 1 && varies_stages(sweep)
                        ? std::string("the hottest stage's discharge temperature")
                        : "stage " + std::to_string(s + 1) + "'s discharge temperature") +
                   " (" + line.unit + ")";
      line.colour = blocks > 1 ? colour : s + 1;
      line.dash = 1 + (blocks > 1 ? s : 0);
      line.context = others;
      chart.series.push_back(line);
    }
  }
  if (first.ok()) {
    const auto limit_text = [](std::string_view what, float value, std::string_view unit) {
      std::string text(what);
      text += ' ';
      text += formats::rounded_text(value);
      return with_unit(text, unit);
    };
    if (const auto& limit = first.input.limits.driver_power_W) {
      const float value = shown(*limit / 1e3, RunDimension::power, units);
      chart.limits.push_back(
          {limit_text("driver rating", value, power.symbol), std::string(power.symbol), value});
    }
    if (const auto& limit = first.input.limits.discharge_temperature_K) {
      const float value = shown(*limit, RunDimension::temperature, units);
      chart.limits.push_back({limit_text("discharge temperature limit", value, temperature.symbol),
                              std::string(temperature.symbol), value});
    }
  }
  return chart;
}

SweepCounts sweep_train(const TrainSweep& sweep, RunFormat format, std::string& out,
                        const std::function<bool(std::string&)>& flush, formats::Chart* chart,
                        RunUnits units, Progress* progress) {
  SweepCounts counts;
  std::vector<std::uint64_t> index(sweep.varies.size(), 0);
  PointValues point;
  MixtureCache mixtures;
  std::size_t lines_per_block = 0;
  if (chart != nullptr && !chart->series.empty()) {
    std::uint64_t blocks = 1;
    for (std::size_t v = 1; v < sweep.varies.size(); ++v)
      blocks *= sweep.varies[v].count;
    lines_per_block = chart->series.size() / static_cast<std::size_t>(blocks);
  }
  std::uint64_t block = 0;
  constexpr float kGap = std::numeric_limits<float>::quiet_NaN();
  for (std::uint64_t done = 0; done < sweep.points; ++done) {
    set_point(sweep, index, point);
    const casefile::CaseRead read =
        casefile::read_replaced(*sweep.parsed, sweep.keys, point.replacements);
    const RunCalculation run =
        read.ok() ? calculate_run(read.input, mixtures.of(read.input)) : refused_point(read);
    append_run_rows(out, format, run, row_lead(sweep, point, format));
    ++counts.points;
    if (!run.train.ok()) {
      ++counts.refused;
    } else if (!run.train.findings.empty()) {
      ++counts.with_findings;
    }
    if (lines_per_block > 0) {
      formats::ChartSeries* lines = &chart->series[block * lines_per_block];
      const bool ok = run.train.ok() && !run.train.stages.empty();
      lines[0].y.push_back(ok ? shown(run.total.shaft_power_W / 1e3, RunDimension::power, units)
                              : kGap);
      const std::size_t per_stage = lines_per_block - 1;
      for (std::size_t s = 0; s < per_stage; ++s) {
        double hottest = -std::numeric_limits<double>::infinity();
        if (ok && per_stage == 1) {
          for (const compression::StageResult& stage : run.train.stages)
            hottest = std::max(hottest, stage.discharge.temperature_K);
        } else if (ok && s < run.train.stages.size()) {
          hottest = run.train.stages[s].discharge.temperature_K;
        }
        lines[1 + s].y.push_back(
            std::isfinite(hottest) ? shown(hottest, RunDimension::temperature, units) : kGap);
      }
    }
    if (out.size() >= TextSink::kBlockSize && !flush(out)) return counts;
    if (progress != nullptr && done % kProgressCheckPoints == kProgressCheckPoints - 1) {
      const std::string text = progress_update(*progress, done + 1, monotonic_seconds());
      if (!text.empty()) write_error(text);
    }
    for (std::size_t v = 0; v < sweep.varies.size(); ++v) {
      if (++index[v] < sweep.varies[v].count) {
        if (v > 0) ++block;
        break;
      }
      index[v] = 0;
    }
  }
  return counts;
}

namespace {

// A sweep ready to run with its empty chart (when a plot is asked for), or
// the lines for standard error of one refused.
struct SweepStart {
  std::optional<TrainSweep> sweep;
  std::optional<formats::Chart> chart;
  std::string error;
};

std::string bad_argument_line(std::string_view what) {
  return "gascomp: " + std::string(what) + " (see gascomp --help)\n";
}

SweepStart start_sweep(std::string_view text, const TrainSweepRequest& request) {
  SweepStart start;
  auto prepared = prepare_train_sweep(text, request.case_file, request.varies, request.allow_large);
  if (auto* error = std::get_if<std::string>(&prepared)) {
    start.error = error->ends_with('\n') ? *error : bad_argument_line(*error);
    return start;
  }
  start.sweep = std::move(std::get<TrainSweep>(prepared));
  if (request.most_points != 0 && start.sweep->points > request.most_points) {
    start.error = bad_argument_line("the grid has " + std::to_string(start.sweep->points) +
                                    " points, more than the " +
                                    std::to_string(request.most_points) + " allowed here");
    return start;
  }
  if (!request.plot.empty()) {
    start.chart = empty_train_chart(*start.sweep, request.units);
    if (start.chart->series.size() > formats::kMaxChartSeries) {
      start.error =
          bad_argument_line("--plot: " + std::to_string(start.chart->series.size()) +
                            " lines (the shaft power and the discharge temperatures for each "
                            "value of the keys varied after the first); a chart draws at most " +
                            std::to_string(formats::kMaxChartSeries));
    }
  }
  return start;
}

ExitStatus sweep_status(const SweepCounts& counts) {
  return counts.refused + counts.with_findings > 0 ? ExitStatus::case_rejected
                                                   : ExitStatus::completed;
}

}  // namespace

TrainSweepOutcome evaluate_train_sweep_text(std::string_view text,
                                            const TrainSweepRequest& request) {
  TrainSweepOutcome outcome;
  SweepStart start = start_sweep(text, request);
  if (!start.error.empty()) {
    outcome.status = ExitStatus::bad_argument;
    outcome.error = std::move(start.error);
    return outcome;
  }
  if (request.format == RunFormat::csv) outcome.out = train_sweep_header(*start.sweep);
  const auto keep = [](std::string&) { return true; };
  const SweepCounts counts =
      sweep_train(*start.sweep, request.format, outcome.out, keep,
                  start.chart ? &*start.chart : nullptr, request.units, nullptr);
  outcome.status = sweep_status(counts);
  if (start.chart) outcome.svg = formats::render_svg(*start.chart);
  return outcome;
}

ExitStatus execute_train_sweep(const TrainSweepRequest& request) {
  auto text = read_text_file(request.case_file);
  if (text.index() == 1) {
    write_error("gascomp: sweep: " + std::get<1>(text) + "\n");
    return ExitStatus::bad_argument;
  }
  SweepStart start = start_sweep(std::get<0>(text), request);
  if (!start.error.empty()) {
    write_error(start.error);
    return ExitStatus::bad_argument;
  }
  const TrainSweep& sweep = *start.sweep;
  std::optional<formats::Chart>& chart = start.chart;

  Progress progress;
  progress.enabled = is_terminal(kStandardError);
  progress.total = sweep.points;
  progress.started = monotonic_seconds();

  Destination destination(request.output);
  std::string out;
  if (request.format == RunFormat::csv) out = train_sweep_header(sweep);
  const auto flush = [&destination](std::string& text) {
    destination.output.write_record(text);
    text.clear();
    return !destination.output.failed();
  };
  const SweepCounts counts = sweep_train(sweep, request.format, out, flush,
                                         chart ? &*chart : nullptr, request.units, &progress);
  const std::string blank = progress_finish(progress);
  if (!blank.empty()) write_error(blank);
  if (!destination.output.failed()) flush(out);
  if (destination.output.failed()) return output_failed(destination);
  const ExitStatus status = sweep_status(counts);
  const ExitStatus finished = finish(destination, status);
  if (finished != status || !chart) return finished;

  Destination picture(request.plot);
  picture.output.write_record(formats::render_svg(*chart));
  if (picture.output.failed()) return output_failed(picture);
  return finish(picture, status);
}

}  // namespace gascomp::commands
