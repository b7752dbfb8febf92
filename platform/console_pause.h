#pragma once

namespace gascomp {

// What a program can tell about the console it runs in.
struct ConsoleFacts {
  bool has_console = false;         // a console window is attached
  unsigned attached_processes = 0;  // how many processes share that console
  bool output_is_console = false;   // standard output is that console, not a file or pipe
  bool input_is_console = false;    // standard input is that console
};

// Whether to wait for a key before the process ends: only when the console
// was made for this program alone (started by a double-click, so the window
// would close before the report can be read), never when started from a
// console, a script or with redirected input or output.
inline bool should_wait_for_key(const ConsoleFacts& facts) {
  return facts.has_console && facts.attached_processes == 1 && facts.output_is_console &&
         facts.input_is_console;
}

}  // namespace gascomp
