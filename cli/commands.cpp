/*
 * Carries out the three commands: a batch writes a report or a table row per case, a check lists
 * suspect inputs, and a sweep runs one case over a grid and may draw a chart. run_command() first
 * refuses outputs that would replace an input, then dispatches. Table rows and findings gather in
 * a TextSink on top of a Destination, and the sink must be flushed before finish() closes the
 * output, or the last rows are lost. A rejected case lets a batch or a check go on with the next
 * file, while a failed output ends the run.
 */
#include "cli/commands.h"

#include <optional>
#include <vector>

#include "calc/case_run.h"
#include "calc/report.h"
#include "calc/run_driver.h"
#include "cli/findings.h"
#include "cli/number_text.h"
#include "cli/system.h"
#include "platform/file_system.h"
#include "platform/result_file.h"
#include "textio/fixed_field_writer.h"

namespace gascomp::cli {
namespace {

constexpr int kStandardError = 2;
// sweep_table() reads the clock and updates the progress line once per this many points, which
// keeps that cost out of the single point.
constexpr std::uint64_t kProgressCheckPoints = 4096;

// Standard output, or a named file replaced whole once complete.
struct Destination {
  explicit Destination(const std::string& path)
      : name(path.empty() ? "standard output" : path),
        output(path.empty() ? ReportOutput::console()
                            : ReportOutput::result_file(ResultFile::open(path.c_str()))) {}

  std::string name;
  ReportOutput output;
};

void write_error(std::string_view text) {
  write_all(system_file_system(), kStandardError, text.data(), text.size());
}

// The one line of a failed output, and its exit status.
ExitStatus output_failed(const Destination& destination) {
  const OutputFailure& failure = destination.output.failure();
  write_error("gascomp: " + destination.name + ": " + failure.operation +
              " failed: " + system_reason(failure.error_number) + "\n");
  return ExitStatus::output_failed;
}

// Completes the output; an output that failed ends the run.
ExitStatus finish(Destination& destination, ExitStatus status) {
  // Closing can fail even when the writes before it went well, so its failure replaces the status
  // of the cases.
  if (!destination.output.close()) return output_failed(destination);
  return status;
}

// One case file of a command, read: a rejected case sets the status and
// its diagnostic goes to standard error.
CaseOutcome read_command_case(const std::string& file, CaseData& record, ExitStatus& status) {
  CaseOutcome outcome = read_case_file(file.c_str(), record);
  if (!outcome.completed()) {
    // The status is set here but not cleared on success, so one rejected case marks the whole
    // command while later cases still run.
    status = ExitStatus::case_rejected;
    write_error(outcome.diagnostic);
  }
  return outcome;
}

TableFormat table_format(OutputFormat format) {
  return format == OutputFormat::json ? TableFormat::json : TableFormat::csv;
}

// A message's text as the console shows it, without its leading blanks
// and line end.
std::string message_text(RecordLayout message) {
  std::string text;
  ReportOutput memory = ReportOutput::memory(&text);
  write_layout(memory, message);
  // For "  DATA FILE\n" first is 2 and last is 10, so 9 characters remain. Blanks alone, or blanks
  // followed by a line end, give an empty string.
  const std::size_t first = text.find_first_not_of(' ');
  const std::size_t last = text.find_last_not_of("\r\n");
  return first == std::string::npos || last < first ? std::string()
                                                    : text.substr(first, last - first + 1);
}

// An output file named like a case file, or like the other output, would
// destroy what the run reads or writes.
std::optional<std::string> clashing_outputs(const CommandLine& line) {
  // Both outputs are compared with each case file, then with each other. same_file() is asked only
  // when the names differ, to catch one file under two spellings.
  const std::string* outputs[] = {&line.output, &line.plot};
  for (const std::string* output : outputs) {
    if (output->empty()) continue;
    for (const std::string& file : line.case_files) {
      if (*output == file || same_file(*output, file)) {
        return "\"" + *output + "\" is a case file; the output would replace it";
      }
    }
  }
  if (!line.output.empty() && !line.plot.empty() &&
      (line.output == line.plot || same_file(line.output, line.plot))) {
    return "--output and --plot name the same file";
  }
  return std::nullopt;
}

ExitStatus bad_argument(const std::string& what) {
  write_error("gascomp: " + what + " (see gascomp --help)\n");
  return ExitStatus::bad_argument;
}

void put_progress(const std::string& text) {
  if (!text.empty()) write_error(text);
}

std::string value_text(float value) {
  std::string text;
  append_float(text, value);
  return text;
}

ExitStatus run_batch(const CommandLine& line) {
  Destination destination(line.output);
  ReportOutput& output = destination.output;
  TextSink sink(output);
  const TableFormat format = table_format(line.format);
  const bool report = line.format == OutputFormat::report;
  if (!report) append_table_header(sink.buffer, format);
  ExitStatus status = ExitStatus::completed;
  for (const std::string& file : line.case_files) {
    CaseData record;
    const CaseOutcome outcome = read_command_case(file, record, status);
    if (!outcome.completed()) {
      if (report) {
        write_layout(output, outcome.message);
      } else {
        append_row(sink.buffer, format,
                   row_start(format, file, outcome.type, message_text(outcome.message),
                             outcome.diagnostic),
                   nullptr, 0.0f, {});
      }
    } else if (report) {
      const Report& layout = report_layout(*outcome.type, ReportVariant::console);
      write_report_title(output, layout);
      compute_case(*outcome.type, record);
      write_report_results(output, layout, record, outcome.calculation_type_text());
    } else {
      // Taken before compute_case() works on the record, since the row shows the efficiency as
      // read and the findings judge the inputs as read.
      const CaseInputs inputs = case_inputs(record, *outcome.type);
      const Findings findings = find_suspect_inputs(inputs);
      compute_case(*outcome.type, record);
      append_row(sink.buffer, format, row_start(format, file, outcome.type, {}, {}), &record,
                 inputs.efficiency, finding_texts(findings, inputs, *outcome.type));
    }
    sink.flush_if_full();
    if (output.failed()) return output_failed(destination);
  }
  sink.flush();
  if (output.failed()) return output_failed(destination);
  return finish(destination, status);
}

// Writes one line per finding, and a finding gives the same status as a rejected case. A rejected
// case adds no line to the output, as read_command_case() has sent its diagnostic to standard
// error.
ExitStatus run_check(const CommandLine& line) {
  Destination destination(line.output);
  TextSink sink(destination.output);
  ExitStatus status = ExitStatus::completed;
  for (const std::string& file : line.case_files) {
    CaseData record;
    const CaseOutcome outcome = read_command_case(file, record, status);
    if (!outcome.completed()) continue;
    const CaseInputs inputs = case_inputs(record, *outcome.type);
    for (const std::string& text :
         finding_texts(find_suspect_inputs(inputs), inputs, *outcome.type)) {
      sink.buffer += file + ": " + text + "\n";
      status = ExitStatus::case_rejected;
    }
    sink.flush_if_full();
  }
  sink.flush();
  if (destination.output.failed()) return output_failed(destination);
  return finish(destination, status);
}

ExitStatus run_sweep(const CommandLine& line) {
  SweepCase sweep;
  sweep.file = line.case_files.front();
  // The case is read before the output is opened, so a rejected case ends the run without touching
  // line.output.
  const CaseOutcome outcome = read_case_file(line.case_files.front().c_str(), sweep.inputs);
  if (!outcome.completed()) {
    write_error(outcome.diagnostic);
    return ExitStatus::case_rejected;
  }
  sweep.type = *outcome.type;

  std::optional<Chart> chart;
  // The x values and the series must be laid out before the sweep, because sweep_table() only
  // appends y values to them.
  if (!line.plot.empty()) chart = empty_chart(sweep, line.varies, line.plotted);
  Progress progress;
  progress.enabled = is_terminal(kStandardError);
  progress.total = line.grid_points;
  progress.started = monotonic_seconds();

  Destination destination(line.output);
  TextSink sink(destination.output);
  append_table_header(sink.buffer, table_format(line.format));
  sweep_table(sweep, line.varies, table_format(line.format), sink, line.plotted,
              chart ? &*chart : nullptr, &progress);
  put_progress(progress_finish(progress));
  sink.flush();
  if (destination.output.failed()) return output_failed(destination);
  const ExitStatus status = finish(destination, ExitStatus::completed);
  // The picture is opened only once the table is complete, so a failed table leaves line.plot
  // alone.
  if (status != ExitStatus::completed || !chart) return status;

  Destination picture(line.plot);
  picture.output.write_record(render_svg(*chart));
  if (picture.output.failed()) return output_failed(picture);
  return finish(picture, ExitStatus::completed);
}

}  // namespace

// Builds the chart without its y values. The series are ordered by block and then by plotted
// quantity, an order sweep_table() relies on when it computes a series index. varies must hold at
// least one input, as the first becomes the x axis.
Chart empty_chart(const SweepCase& sweep, std::span<const Vary> varies,
                  std::span<const Quantity* const> plotted) {
  Chart chart;
  const Vary& first = varies.front();
  chart.title = "gascomp sweep of " + std::string(sweep.file) + " (" +
                (sweep.type == CalculationType::adiabatic ? "adiabatic" : "polytropic") + ")";
  chart.x_label = std::string(first.input->name) + ", " + std::string(first.input->description);
  const std::string unit = unit_suffix(first.input->unit);
  if (!unit.empty()) chart.x_label += " " + unit;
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
    // Splits the block number into one index per other input, the second input fastest. With
    // counts 3 and 2, block 5 gives 5 % 3 = 2, then 5 / 3 = 1 and 1 % 2 = 1.
    std::uint64_t rest = block;
    for (std::size_t v = 1; v < varies.size(); ++v) {
      const std::uint64_t i = rest % varies[v].count;
      rest /= varies[v].count;
      others +=
          ", " + std::string(varies[v].input->name) + " = " + value_text(grid_value(varies[v], i));
    }
    for (std::size_t q = 0; q < plotted.size(); ++q) {
      const Quantity* quantity = plotted[q];
      ChartSeries series;
      // One colour per quantity, dashed on the right axis; with other
      // inputs varied, one colour per combination of them and one dash
      // pattern per quantity.
      series.colour = blocks > 1 ? static_cast<std::size_t>(block) : q;
      series.dash = blocks > 1 ? q : quantity->unit != plotted.front()->unit ? 1 : 0;
      series.name = quantity->name;
      series.unit = quantity->unit;
      series.label = std::string(quantity->name) + ", " + std::string(quantity->description);
      const std::string suffix = unit_suffix(quantity->unit);
      if (!suffix.empty()) series.label += " " + suffix;
      series.label += others;
      series.y.reserve(first.count);
      chart.series.push_back(std::move(series));
    }
  }
  return chart;
}

// Writes one row per grid point and, where a chart is given, one y value per plotted quantity.
// When the output fails it returns early without a status, so the caller must test the output
// itself.
void sweep_table(const SweepCase& sweep, std::span<const Vary> varies, TableFormat format,
                 TextSink& sink, std::span<const Quantity* const> plotted, Chart* chart,
                 Progress* progress) {
  const std::string start = row_start(format, sweep.file, sweep.type, {}, {});
  std::vector<float CaseData::*> fields;
  std::uint64_t total = 1;
  for (const Vary& vary : varies) {
    fields.push_back(input_field(vary.input->index, sweep.type));
    total *= vary.count;
  }
  std::vector<std::uint64_t> index(varies.size(), 0);
  // Holds the inputs of the current grid point, starting from the first value of each varied
  // input; fields that are not varied keep the case's values.
  CaseData point = sweep.inputs;
  for (std::size_t v = 0; v < varies.size(); ++v)
    point.*fields[v] = grid_value(varies[v], 0);

  const std::vector<std::string> none;
  std::uint64_t block = 0;
  for (std::uint64_t done = 0; done < total; ++done) {
    // The model works on a copy, so its results do not leak into the next point's inputs.
    CaseData record = point;
    const CaseInputs inputs = case_inputs(record, sweep.type);
    const Findings findings = find_suspect_inputs(inputs);
    compute_case(sweep.type, record);
    if (findings == 0) {
      append_row(sink.buffer, format, start, &record, inputs.efficiency, none);
    } else {
      append_row(sink.buffer, format, start, &record, inputs.efficiency,
                 finding_texts(findings, inputs, sweep.type));
    }
    if (chart != nullptr) {
      for (std::size_t q = 0; q < plotted.size(); ++q) {
        // With 2 quantities plotted, block 3 and q 1 select series 3 * 2 + 1 = 7.
        chart->series[block * plotted.size() + q].y.push_back(
            quantity_value(*plotted[q], record, inputs.efficiency));
      }
    }
    if (sink.buffer.size() >= TextSink::kBlockSize) {
      sink.flush();
      if (sink.output.failed()) return;
    }
    // True after 4096 points, 8192 and so on: done is still one behind the number of finished
    // points, so 4095 is the first hit.
    if (progress != nullptr && done % kProgressCheckPoints == kProgressCheckPoints - 1) {
      put_progress(progress_update(*progress, done + 1, monotonic_seconds()));
    }

    // The next point: the first input fastest, carrying into the next.
    for (std::size_t v = 0; v < varies.size(); ++v) {
      // Works like an odometer. With counts 3 and 2, the step after indexes 2 and 0 wraps the
      // first to 0 and raises the second to 1, which also moves block on by one. After the last
      // point every index wraps and the loop ends on total.
      if (++index[v] < varies[v].count) {
        // Taken from the index, as empty_chart() does for chart.x, so each y value belongs to the
        // x value at the same position.
        point.*fields[v] = grid_value(varies[v], index[v]);
        if (v > 0) ++block;
        break;
      }
      index[v] = 0;
      point.*fields[v] = grid_value(varies[v], 0);
    }
  }
}

ExitStatus run_command(const CommandLine& line) {
  // Must come before the commands, which open their outputs themselves.
  if (const auto clash = clashing_outputs(line)) return bad_argument(*clash);
  switch (line.command) {
    case Command::batch:
      return run_batch(line);
    case Command::check:
      return run_check(line);
    case Command::sweep:
      return run_sweep(line);
  }
  return ExitStatus::bad_argument;
}

}  // namespace gascomp::cli
