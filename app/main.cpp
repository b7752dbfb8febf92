#include "calc/run_driver.h"
#include "cli/cli_main.h"

#if defined(_WIN32)
#include "platform/windows_text.h"

// Windows hands the arguments over in UTF-16 (wmain, linked with -municode);
// the command line takes them as UTF-8, so that a file name outside the
// ANSI code page reaches the platform layer, which opens every file by its
// UTF-16 name.
int wmain(int argc, wchar_t** argv) {
  // Without arguments, the classic run and nothing else: no command-line code runs.
  if (argc <= 1) gascomp::run_case();
  const gascomp::Utf8Arguments arguments = gascomp::utf8_arguments(argc, argv);
  return gascomp::run_command_line(argc, arguments.pointers.data());
}
#else
int main(int argc, char** argv) {
  // Without arguments, the classic run and nothing else: no command-line code runs.
  if (argc <= 1) gascomp::run_case();
  return gascomp::run_command_line(argc, argv);
}
#endif
