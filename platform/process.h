#pragma once

namespace gascomp {

// Readies the process for a run, before any file is opened:
// - standard input, output and error are made to exist. A closed one is
//   occupied, so that no file the run opens can take its number and
//   receive text meant for the console; a write to an occupied standard
//   output or error fails with EBADF, so a closed console is reported like
//   any failed console write.
// - a console or pipe that went away (SIGPIPE) and a file-size limit
//   (SIGXFSZ) become failed writes that the run reports, instead of
//   signals that end the process half way through replacing a file.
// - SIGINT, SIGTERM and SIGHUP remove a result file's new file before
//   they end the process (see ending_signals.h).
// Returns false when a closed descriptor could not be occupied.
bool prepare_process();

// Ends the process with `status`. Where the console window was made for
// this run alone (Windows, started by a double-click), it first waits for
// a key so that the report stays readable.
[[noreturn]] void finish_process(int status);

}  // namespace gascomp
