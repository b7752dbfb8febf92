#pragma once

#include <string>

namespace gascomp {

// Files that must not outlive a run ended by SIGINT, SIGTERM or SIGHUP (on
// Windows: Ctrl+C, Ctrl+Break, the console closed): a result file's new
// file before its rename. prepare_process() installs the handlers, except
// for a signal the process was started with ignored. A handler removes each
// file entered here and ends the process by the same signal, so its parent
// sees the usual status. Everything it touches is prepared beforehand: a
// fixed table of paths, entered and cleared only while the signals are
// deferred, so that a file and its entry appear and disappear together.

// Defers the ending signals while it lives; one that arrives meanwhile
// takes effect when the last deferral ends.
class DeferredEndingSignals {
 public:
  DeferredEndingSignals();
  ~DeferredEndingSignals();
  DeferredEndingSignals(const DeferredEndingSignals&) = delete;
  DeferredEndingSignals& operator=(const DeferredEndingSignals&) = delete;

 private:
  alignas(8) unsigned char previous_[128];  // the signal mask to restore, where there is one
};

// Enters `path` for removal by an ending signal. Returns its slot, or -1
// when the table is full or the path too long (the file is then left, as a
// run killed outright leaves it). Call with the signals deferred.
int remove_on_ending_signal(const std::string& path);
// Clears a slot (-1: nothing). Call with the signals deferred.
void keep_on_ending_signal(int slot);

// Installs the handlers; called once by prepare_process().
void handle_ending_signals();

}  // namespace gascomp
