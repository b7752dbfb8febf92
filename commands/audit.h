#pragma once
// `gascomp audit [DCOMP.DAT] [--gas GAS]`: the classic case beside the
// textbook ideal gas of the same inputs and, given a composition, beside
// GERG-2008; the differences in percent of the classic values, and the
// classic model's conventions that explain them.
#include <string>
#include <string_view>

#include "calc/exit_status.h"
#include "commands/command_io.h"

namespace gascomp::commands {

struct AuditRequest {
  std::string case_file = "DCOMP.DAT";
  // A composition as `gascomp gas --composition` takes it
  // ("methane=0.9,ethane=0.1" or "@FILE"); empty: no GERG-2008 column.
  std::string gas;
};

// What the command writes and how it ends: status 2 for a case file that
// cannot be read or a composition that cannot be used (`out` empty,
// `error` one line "gascomp: audit: ..."); status 1 for a case the classic
// reader rejects (`error` its diagnostic) or one a calculation refuses
// (the audit still written, the refusal in it); 0 otherwise.
CommandOutcome evaluate_audit(const AuditRequest& request);

// The same for a case file's text (the page's): `case_file` only names it
// in the audit and its diagnostics.
CommandOutcome evaluate_audit_text(std::string_view text, const AuditRequest& request);

// evaluate_audit, its output to standard output and its error to standard
// error; an output that fails ends the run with status 255.
ExitStatus execute_audit(const AuditRequest& request);

}  // namespace gascomp::commands
