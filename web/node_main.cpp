// The classic program under node: the run of app/main.cpp without
// arguments, on the real current directory and descriptors (NODERAWFS).
// This build has no command line.
#include <unistd.h>

#include "calc/run_driver.h"

int main(int argc, char**) {
  if (argc > 1) {
    static constexpr char kNoArguments[] =
        "gascomp: this build runs DCOMP.DAT into RCOMP.RES and takes no arguments\n";
    [[maybe_unused]] const ssize_t ignored = ::write(2, kNoArguments, sizeof kNoArguments - 1);
    return 2;
  }
  gascomp::run_case();
}
