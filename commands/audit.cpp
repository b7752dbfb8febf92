/*
 * Builds the audit of one case as a CommandOutcome. The two evaluate functions settle the gas
 * composition first, wrap their source in a ValueListReader and meet in audit_case, which reads
 * the record, runs the classic model, adds the other columns and renders the text. A failure
 * before the table exists returns through refused, with an error and no text. A column that
 * refuses its calculation still leaves a rendered audit and only changes the status.
 */
#include "commands/audit.h"

#include <optional>
#include <string_view>
#include <variant>

#include "calc/case_run.h"
#include "commands/audit_columns.h"
#include "commands/audit_notes.h"
#include "commands/audit_text.h"
#include "commands/gas_input.h"
#include "commands/system.h"
#include "platform/file_handle.h"
#include "textio/value_list_reader.h"
#include "thermo/mixture.h"

namespace gascomp::commands {
namespace {

constexpr std::string_view kHead = "gascomp: audit: ";

// The line end is added here, so callers pass their text without one.
CommandOutcome refused(ExitStatus status, std::string_view what) {
  CommandOutcome outcome;
  outcome.status = status;
  outcome.error = std::string(kHead) + std::string(what) + "\n";
  return outcome;
}

// read_gas_composition's error, about --gas rather than --composition.
std::string gas_error(const std::string& message) {
  constexpr std::string_view kTheirs = "--composition: ";
  // A message without that prefix is kept whole; "--composition: X" becomes "--gas: X".
  const std::string_view rest = std::string_view(message).starts_with(kTheirs)
                                    ? std::string_view(message).substr(kTheirs.size())
                                    : std::string_view(message);
  return "--gas: " + std::string(rest);
}

// The classic reader's diagnostic, "gascomp: FILE: ...\n", under this command's head.
std::string case_error(const std::string& diagnostic) {
  // refused puts back both the program name and the line end, so they are stripped here; otherwise
  // the line would name the program twice and be followed by a blank one.
  constexpr std::string_view kProgram = "gascomp: ";
  std::string_view rest = diagnostic;
  if (rest.starts_with(kProgram)) rest.remove_prefix(kProgram.size());
  if (rest.ends_with('\n')) rest.remove_suffix(1);
  return std::string(rest);
}

// The audit of the case `reader` reads, named `request.case_file`.
CommandOutcome audit_case(ValueListReader& reader, const AuditRequest& request,
                          const std::optional<thermo::Composition>& composition) {
  CaseData record;
  const CaseOutcome read = read_case(reader, request.case_file, record);
  if (!read.completed()) return refused(ExitStatus::case_rejected, case_error(read.diagnostic));

  AuditTable audit;
  audit.case_file = request.case_file;
  audit.type = *read.type;
  audit.keyword = read.calculation_type_text();
  // The other columns start from the inputs as read, so these are copied out before compute_case
  // works on the same record.
  audit.read = case_values(record, audit.type);
  compute_case(audit.type, record);
  audit.classic = classic_column(audit.type, record);
  audit.ideal = ideal_gas_column(audit.type, audit.read);
  std::optional<thermo::Mixture> mixture;
  if (composition) {
    mixture = thermo::make_mixture(*composition);
    audit.gerg = gerg_column(audit.type, audit.read, *mixture);
    // A pointer into the local mixture, which is why mixture is declared outside this block: it
    // has to live until append_audit_text has run.
    audit.composition = &mixture->composition;
  }
  // The notes draw on the finished classic and ideal columns, so they come after both.
  audit.notes = classic_conventions(audit.type, audit.read, audit.classic, audit.ideal);

  CommandOutcome outcome;
  append_audit_text(outcome.out, audit);
  if (audit.ideal.refused() || (audit.gerg && audit.gerg->refused()))
    outcome.status = ExitStatus::case_rejected;
  return outcome;
}

// The composition of --gas (none without it), or the refusal of the command.
std::variant<std::optional<thermo::Composition>, CommandOutcome> audit_gas(
    const AuditRequest& request) {
  // An empty optional is a valid answer, not a refusal: the audit then goes without its GERG-2008
  // column.
  if (request.gas.empty()) return std::optional<thermo::Composition>();
  auto read = read_gas_composition(request.gas);
  if (read.index() == 1) return refused(ExitStatus::bad_argument, gas_error(std::get<1>(read)));
  return std::optional<thermo::Composition>(std::move(std::get<0>(read)));
}

}  // namespace

CommandOutcome evaluate_audit(const AuditRequest& request) {
  // The gas is settled before the file is opened, so a bad composition is the error reported even
  // when the file cannot be read either.
  auto composition = audit_gas(request);
  if (auto* refusal = std::get_if<CommandOutcome>(&composition)) return std::move(*refusal);

  int open_error = 0;
  const FileHandle file = open_for_reading(request.case_file.c_str(), open_error);
  if (!file.is_open()) {
    return refused(ExitStatus::bad_argument,
                   "cannot read \"" + request.case_file + "\": " + system_reason(open_error));
  }
  // The reader works on the handle that file owns, so file stays in scope until audit_case
  // returns.
  ValueListReader reader(file.get());
  return audit_case(reader, request, std::get<0>(composition));
}

CommandOutcome evaluate_audit_text(std::string_view text, const AuditRequest& request) {
  auto composition = audit_gas(request);
  if (auto* refusal = std::get_if<CommandOutcome>(&composition)) return std::move(*refusal);
  ValueListReader reader(text);
  return audit_case(reader, request, std::get<0>(composition));
}

ExitStatus execute_audit(const AuditRequest& request) {
  return write_outcome(evaluate_audit(request));
}

}  // namespace gascomp::commands
