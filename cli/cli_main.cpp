#include "cli/cli_main.h"

#include "calc/run_driver.h"
#include "cli/commands.h"
#include "platform/file_system.h"
#include "platform/float_environment.h"
#include "platform/process.h"

#if defined(__ELF__)
// The cli library's static initialisers (CLI11's validators, the iostream
// set-up it brings). The gascomp link moves them out of .init_array into
// a section of their own (cli/deferred_init.ld), so that a run without
// arguments never pays for them; they run here instead. Elsewhere, and
// in links without that script, both bounds are null.
extern "C" {
__attribute__((weak, visibility("hidden"))) extern void (*const __gascomp_cli_init_start[])();
__attribute__((weak, visibility("hidden"))) extern void (*const __gascomp_cli_init_end[])();
}
#endif

namespace gascomp {
namespace {

void run_deferred_initialisers() {
#if defined(__ELF__)
  static bool done = false;
  if (done) return;
  done = true;
  for (auto* init = __gascomp_cli_init_start; init != __gascomp_cli_init_end; ++init)
    (*init)();
#endif
}

}  // namespace

int run_command_line(int argc, const char* const* argv) {
  if (!prepare_process()) return exit_code(ExitStatus::output_failed);
  run_deferred_initialisers();
  set_float_environment();
  const cli::ParsedArguments parsed = cli::parse_arguments(argc, argv);
  if (!parsed.command_line) {
    FileSystem& files = system_file_system();
    if (!parsed.out.empty() && write_all(files, 1, parsed.out.data(), parsed.out.size()) != 0) {
      return exit_code(ExitStatus::output_failed);
    }
    write_all(files, 2, parsed.error.data(), parsed.error.size());
    return exit_code(parsed.exit_status);
  }
  return exit_code(cli::run_command(*parsed.command_line));
}

}  // namespace gascomp
