#include "calc/run_driver.h"
#include "cli/cli_main.h"

int main(int argc, char** argv) {
  // Without arguments, the classic run and nothing else: no command-line code runs.
  if (argc <= 1) gascomp::run_case();
  return gascomp::run_command_line(argc, argv);
}
