/*
 * Compares a request's output paths with its case files and with each other, then hands the
 * request to its command.
 */
#include "commands/commands.h"

#include <optional>
#include <string>

#include "commands/command_io.h"
#include "commands/system.h"

namespace gascomp::commands {
namespace {

// An output file named like a case file, or like the other output, would
// destroy what the run reads or writes.
std::optional<std::string> clashing_outputs(const Request& request) {
  const std::string* outputs[] = {&request.output, &request.plot};
  for (const std::string* output : outputs) {
    if (output->empty()) continue;
    for (const std::string& file : request.case_files) {
      if (*output == file || same_file(*output, file)) {
        return "\"" + *output + "\" is a case file; the output would replace it";
      }
    }
  }
  // Both must be set: two paths left empty are equal strings and would count as a clash.
  if (!request.output.empty() && !request.plot.empty() &&
      (request.output == request.plot || same_file(request.output, request.plot))) {
    return "--output and --plot name the same file";
  }
  return std::nullopt;
}

}  // namespace

ExitStatus run_command(const Request& request) {
  // This has to come before the command runs, because run_check, for one, opens its output before
  // it reads any case.
  if (const auto clash = clashing_outputs(request)) return bad_argument(*clash);
  switch (request.command) {
    case Command::batch:
      return run_batch(request);
    case Command::check:
      return run_check(request);
    case Command::sweep:
      return run_sweep(request);
  }
  // Reached when no case above names the command; nothing has been written then.
  return ExitStatus::bad_argument;
}

}  // namespace gascomp::commands
