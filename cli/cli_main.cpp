/*
 * Sets up the process, the floating-point environment and the console, then parses the arguments
 * and hands control to the one command whose request the parser filled in.
 */
#include "cli/cli_main.h"

#include "cli/command_line.h"
#include "commands/commands.h"
#include "commands/gas.h"
#include "commands/run.h"
#include "platform/file_system.h"
#include "platform/float_environment.h"
#include "platform/process.h"
#include "platform/terminal.h"

namespace gascomp {

int run_command_line(int argc, const char* const* argv) {
  if (!prepare_process()) return exit_code(ExitStatus::output_failed);
  set_float_environment();
  const Utf8Console console;
  const cli::ParsedArguments parsed = cli::parse_arguments(argc, argv);
  if (parsed.gas) return exit_code(commands::run_gas(*parsed.gas));
  if (parsed.run) return exit_code(commands::execute_run(*parsed.run));
  if (parsed.audit) return exit_code(commands::execute_audit(*parsed.audit));
  if (parsed.train_sweep) return exit_code(commands::execute_train_sweep(*parsed.train_sweep));
  // Without a request the parser left finished text, for help, the version or a bad argument. A
  // failed write to descriptor 1 changes the status; one to descriptor 2 does not.
  if (!parsed.request) {
    FileSystem& files = system_file_system();
    if (!parsed.out.empty() && write_all(files, 1, parsed.out.data(), parsed.out.size()) != 0) {
      return exit_code(ExitStatus::output_failed);
    }
    write_all(files, 2, parsed.error.data(), parsed.error.size());
    return exit_code(parsed.exit_status);
  }
  return exit_code(commands::run_command(*parsed.request));
}

}  // namespace gascomp
