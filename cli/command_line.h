#pragma once

#include <optional>
#include <string>

#include "calc/exit_status.h"
#include "commands/audit.h"
#include "commands/gas.h"
#include "commands/request.h"
#include "commands/run.h"
#include "commands/train_sweep.h"

namespace gascomp::cli {

// The outcome of parsing: the command to run with its options (the chart's
// lines GHP and BHP unless named), or an exit status with the text for
// standard output (--help, --version: status 0) or the one line for
// standard error (a bad argument: status 2).
struct ParsedArguments {
  std::optional<commands::Request> request;
  std::optional<commands::GasRequest> gas;                 // gascomp gas, instead of a request
  std::optional<commands::RunRequest> run;                 // gascomp run, instead of a request
  std::optional<commands::TrainSweepRequest> train_sweep;  // gascomp sweep CASE.toml
  std::optional<commands::AuditRequest> audit;             // gascomp audit
  ExitStatus exit_status = ExitStatus::completed;
  std::string out;
  std::string error;
};

ParsedArguments parse_arguments(int argc, const char* const* argv);

}  // namespace gascomp::cli
