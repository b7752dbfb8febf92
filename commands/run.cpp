/*
 * Takes a case file from its text to an exit status: read, parse, calculate, format, then write.
 * evaluate_run and evaluate_run_text only build a RunOutcome in memory; execute_run does the
 * writing.
 */
#include "commands/run.h"

#include "casefile/read_case.h"
#include "commands/command_io.h"
#include "commands/gas_input.h"
#include "commands/run_chart.h"

namespace gascomp::commands {

RunOutcome evaluate_run(const RunRequest& request) {
  auto text = read_text_file(request.case_file);
  // Alternative 1 holds the reason the file could not be read, alternative 0 its text.
  if (text.index() == 1) {
    RunOutcome outcome;
    outcome.status = ExitStatus::bad_argument;
    outcome.error = "gascomp: run: " + std::get<1>(text) + "\n";
    return outcome;
  }
  return evaluate_run_text(std::get<0>(text), request);
}

RunOutcome evaluate_run_text(std::string_view text, const RunRequest& request) {
  RunOutcome outcome;
  const casefile::CaseRead read = casefile::read_case(text, request.case_file);
  if (!read.ok()) {
    outcome.status = ExitStatus::bad_argument;
    for (const casefile::CaseError& error : read.errors)
      outcome.error += casefile::format_case_error(error) + "\n";
    return outcome;
  }
  const RunCalculation run = calculate_run(read.input);
  if (request.format == RunFormat::report) {
    append_run_report(outcome.out, request.case_file, read.input, run, request.units);
  } else {
    append_run_table(outcome.out, request.format, run);
  }
  // Set after the output is built, so a rejected case still delivers its report or table.
  if (!run.train.ok() || !run.train.findings.empty()) outcome.status = ExitStatus::case_rejected;
  if (!request.plot.empty()) {
    // A missing chart adds a line to the error text but leaves the status as it is.
    if (run.train.stages.empty()) {
      outcome.error += "gascomp: run: " + request.plot + ": no chart: no stage was computed\n";
    } else {
      outcome.svg = formats::render_svg(
          temperature_entropy_chart(request.case_file, read.input, run, request.units));
    }
  }
  return outcome;
}

ExitStatus execute_run(const RunRequest& request) {
  const RunOutcome outcome = evaluate_run(request);
  const ExitStatus status = write_outcome(outcome);
  // The chart is written only once the main output has succeeded; its own success hands `status`
  // on, so a rejected case is not forgotten.
  if (outcome.svg.empty() || status == ExitStatus::output_failed) return status;
  Destination picture(request.plot);
  picture.output.write_record(outcome.svg);
  if (picture.output.failed()) return output_failed(picture);
  return finish(picture, status);
}

}  // namespace gascomp::commands
