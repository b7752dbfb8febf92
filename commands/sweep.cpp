#include "commands/sweep.h"

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "commands/case_quantities.h"
#include "commands/commands.h"
#include "commands/findings.h"
#include "commands/system.h"
#include "formats/number_text.h"

namespace gascomp::commands {
namespace {

constexpr int kStandardError = 2;
// The clock is read only once in this many points, which keeps its cost out of the loop; a sweep
// of fewer points shows no progress line at all.
constexpr std::uint64_t kProgressCheckPoints = 4096;

void put_progress(const std::string& text) {
  if (!text.empty()) write_error(text);
}

// "P1 = 14.7 psia"
std::string input_text(const formats::Quantity& input, float value) {
  std::string text;
  formats::append_float(text, value);
  return std::string(input.symbol) + " = " + formats::with_unit(text, input.unit);
}

}  // namespace

formats::Chart empty_chart(const SweepCase& sweep, std::span<const Vary> varies,
                           std::span<const std::size_t> plotted) {
  const std::span<const formats::Quantity> inputs = case_inputs();
  const std::span<const formats::Quantity> columns = case_columns();
  formats::Chart chart;
  const Vary& first = varies.front();
  chart.title = std::string(sweep.file);
  chart.subtitle = std::string(type_name(sweep.type)) + " calculation";
  std::string fixed;
  for (std::size_t n = 0; n < inputs.size(); ++n) {
    bool varied = false;
    for (const Vary& vary : varies)
      varied = varied || vary.input == n;
    if (varied) continue;
    fixed += (fixed.empty() ? "; " : ", ") + input_text(inputs[n], sweep.inputs[n]);
  }
  chart.subtitle += fixed;
  chart.x_label = formats::quantity_label(inputs[first.input]);
  chart.x.reserve(first.count);
  for (std::uint64_t i = 0; i < first.count; ++i)
    chart.x.push_back(grid_value(first, i));

  // One block of series for each combination of the other inputs, in the
  // order the sweep meets them.
  std::uint64_t blocks = 1;
  for (std::size_t v = 1; v < varies.size(); ++v)
    blocks *= varies[v].count;
  for (std::uint64_t block = 0; block < blocks; ++block) {
    std::string others;
    std::uint64_t rest = block;
    for (std::size_t v = 1; v < varies.size(); ++v) {
      const std::uint64_t i = rest % varies[v].count;
      rest /= varies[v].count;
      if (!others.empty()) others += ", ";
      others += input_text(inputs[varies[v].input], grid_value(varies[v], i));
    }
    for (std::size_t q = 0; q < plotted.size(); ++q) {
      const formats::Quantity& quantity = columns[plotted[q]];
      formats::ChartSeries series;
      // One colour per quantity, dashed on the right axis; with other
      // inputs varied, one colour per combination of them and one dash
      // pattern per quantity.
      series.colour = blocks > 1 ? static_cast<std::size_t>(block) : q;
      series.dash = blocks > 1 ? q : quantity.unit != columns[plotted.front()].unit ? 1 : 0;
      series.name = quantity.symbol;
      series.unit = quantity.unit;
      series.label = formats::quantity_label(quantity);
      series.context = others;
      series.y.reserve(first.count);
      chart.series.push_back(std::move(series));
    }
  }
  return chart;
}

std::optional<std::string> plotted_not_given(const SweepCase& sweep,
                                             std::span<const std::size_t> plotted) {
  const std::span<const formats::Quantity> columns = case_columns();
  for (const std::size_t column : plotted) {
    if (gives(sweep.type, column)) continue;
    const formats::Quantity& quantity = columns[column];
    std::string text = std::string(quantity.symbol) + ": the " +
                       std::string(type_name(sweep.type)) + " calculation of " +
                       std::string(sweep.file) + " gives no " + std::string(quantity.symbol) +
                       " (" + std::string(quantity.description) + ")";
    if (const auto only = only_given_by(column)) {
      text += "; the " + std::string(type_name(*only)) + " one does";
    }
    return text;
  }
  return std::nullopt;
}

void sweep_table(const SweepCase& sweep, std::span<const Vary> varies, formats::TableFormat format,
                 TextSink& sink, std::span<const std::size_t> plotted, formats::Chart* chart,
                 Progress* progress) {
  const formats::TableColumns& columns = case_table_columns();
  const std::string start = formats::row_start(format, sweep.file, type_name(sweep.type), {}, {});
  std::uint64_t total = 1;
  for (const Vary& vary : varies)
    total *= vary.count;
  std::vector<std::uint64_t> index(varies.size(), 0);
  CaseValues point = sweep.inputs;
  for (const Vary& vary : varies)
    point[vary.input] = grid_value(vary, 0);

  const std::vector<std::string> none;
  std::uint64_t block = 0;
  for (std::uint64_t done = 0; done < total; ++done) {
    CaseData record = case_record(sweep.type, point);
    const Findings findings = find_suspect_inputs(point);
    compute_case(sweep.type, record);
    const CaseRow row = case_row(sweep.type, record, point);
    if (findings == 0) {
      formats::append_row(sink.buffer, format, columns, start, row, none);
    } else {
      formats::append_row(sink.buffer, format, columns, start, row,
                          finding_texts(findings, point, sweep.type));
    }
    if (chart != nullptr) {
      for (std::size_t q = 0; q < plotted.size(); ++q)
        chart->series[block * plotted.size() + q].y.push_back(
            row[plotted[q]].value_or(std::numeric_limits<float>::quiet_NaN()));
    }
    if (sink.buffer.size() >= TextSink::kBlockSize) {
      sink.flush();
      if (sink.output.failed()) return;
    }
    if (progress != nullptr && done % kProgressCheckPoints == kProgressCheckPoints - 1) {
      put_progress(progress_update(*progress, done + 1, monotonic_seconds()));
    }

    // The next point: the first input fastest, carrying into the next.
    for (std::size_t v = 0; v < varies.size(); ++v) {
      if (++index[v] < varies[v].count) {
        point[varies[v].input] = grid_value(varies[v], index[v]);
        if (v > 0) ++block;
        break;
      }
      index[v] = 0;
      point[varies[v].input] = grid_value(varies[v], 0);
    }
  }
}

ExitStatus run_sweep(const Request& request) {
  SweepCase sweep;
  sweep.file = request.case_files.front();
  CaseData record;
  const CaseOutcome outcome = read_case_file(request.case_files.front().c_str(), record);
  if (!outcome.completed()) {
    write_error(outcome.diagnostic);
    return ExitStatus::case_rejected;
  }
  sweep.type = *outcome.type;
  sweep.inputs = case_values(record, sweep.type);
  if (!request.plot.empty()) {
    if (const auto error = plotted_not_given(sweep, request.plotted)) {
      return bad_argument("--y " + *error);
    }
  }

  std::optional<formats::Chart> chart;
  if (!request.plot.empty()) chart = empty_chart(sweep, request.varies, request.plotted);
  Progress progress;
  progress.enabled = is_terminal(kStandardError);
  progress.total = request.grid_points;
  progress.started = monotonic_seconds();

  Destination destination(request.output);
  TextSink sink(destination.output);
  const formats::TableFormat format = table_format(request.format);
  formats::append_table_header(sink.buffer, format, case_table_columns());
  sweep_table(sweep, request.varies, format, sink, request.plotted, chart ? &*chart : nullptr,
              &progress);
  put_progress(progress_finish(progress));
  sink.flush();
  if (destination.output.failed()) return output_failed(destination);
  const ExitStatus status = finish(destination, ExitStatus::completed);
  if (status != ExitStatus::completed || !chart) return status;

  Destination picture(request.plot);
  picture.output.write_record(formats::render_svg(*chart));
  if (picture.output.failed()) return output_failed(picture);
  return finish(picture, ExitStatus::completed);
}

}  // namespace gascomp::commands
