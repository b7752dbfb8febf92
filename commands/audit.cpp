#include "commands/audit.h"

#include <optional>
#include <string_view>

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

CommandOutcome refused(ExitStatus status, std::string_view what) {
  CommandOutcome outcome;
  outcome.status = status;
  outcome.error = std::string(kHead) + std::string(what) + "\n";
  return outcome;
}

// read_gas_composition's error, about --gas rather than --composition.
std::string gas_error(const std::string& message) {
  constexpr std::string_view kTheirs = "--composition: ";
  const std::string_view rest = std::string_view(message).starts_with(kTheirs)
                                    ? std::string_view(message).substr(kTheirs.size())
                                    : std::string_view(message);
  return "--gas: " + std::string(rest);
}

// The classic reader's diagnostic, "gascomp: FILE: ...\n", under this command's head.
std::string case_error(const std::string& diagnostic) {
  constexpr std::string_view kProgram = "gascomp: ";
  std::string_view rest = diagnostic;
  if (rest.starts_with(kProgram)) rest.remove_prefix(kProgram.size());
  if (rest.ends_with('\n')) rest.remove_suffix(1);
  return std::string(rest);
}

}  // namespace

CommandOutcome evaluate_audit(const AuditRequest& request) {
  std::optional<thermo::Composition> composition;
  if (!request.gas.empty()) {
    auto read = read_gas_composition(request.gas);
    if (read.index() == 1) return refused(ExitStatus::bad_argument, gas_error(std::get<1>(read)));
    composition = std::move(std::get<0>(read));
  }

  int open_error = 0;
  const FileHandle file = open_for_reading(request.case_file.c_str(), open_error);
  if (!file.is_open()) {
    return refused(ExitStatus::bad_argument,
                   "cannot read \"" + request.case_file + "\": " + system_reason(open_error));
  }
  ValueListReader reader(file.get());
  CaseData record;
  const CaseOutcome read = read_case(reader, request.case_file, record);
  if (!read.completed()) return refused(ExitStatus::case_rejected, case_error(read.diagnostic));

  AuditTable audit;
  audit.case_file = request.case_file;
  audit.type = *read.type;
  audit.keyword = read.calculation_type_text();
  audit.read = case_values(record, audit.type);
  compute_case(audit.type, record);
  audit.classic = classic_column(audit.type, record);
  audit.ideal = ideal_gas_column(audit.type, audit.read);
  std::optional<thermo::Mixture> mixture;
  if (composition) {
    mixture = thermo::make_mixture(*composition);
    audit.gerg = gerg_column(audit.type, audit.read, *mixture);
    audit.composition = &mixture->composition;
  }
  audit.notes = classic_conventions(audit.type, audit.read, audit.classic, audit.ideal);

  CommandOutcome outcome;
  append_audit_text(outcome.out, audit);
  if (audit.ideal.refused() || (audit.gerg && audit.gerg->refused()))
    outcome.status = ExitStatus::case_rejected;
  return outcome;
}

ExitStatus execute_audit(const AuditRequest& request) {
  return write_outcome(evaluate_audit(request));
}

}  // namespace gascomp::commands
