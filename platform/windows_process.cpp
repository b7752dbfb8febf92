#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "platform/console_pause.h"
#include "platform/ending_signals.h"
#include "platform/process.h"

namespace gascomp {
namespace {

bool is_console(DWORD which) {
  const HANDLE handle = ::GetStdHandle(which);
  DWORD mode = 0;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode);
}

ConsoleFacts console_facts() {
  ConsoleFacts facts;
  facts.has_console = ::GetConsoleWindow() != nullptr;
  DWORD processes[4];
  facts.attached_processes = ::GetConsoleProcessList(processes, 4);
  facts.output_is_console = is_console(STD_OUTPUT_HANDLE);
  facts.input_is_console = is_console(STD_INPUT_HANDLE);
  return facts;
}

// Occupies a closed standard descriptor with the null device, read-only,
// so that writes there fail and no file the run opens can take it.
bool occupy(int fd) {
  if (::_get_osfhandle(fd) != -1) return true;
  const int opened = ::_open("NUL", _O_RDONLY | _O_BINARY);
  if (opened < 0) return false;
  if (opened == fd) return true;
  const bool moved = ::_dup2(opened, fd) == 0;
  ::_close(opened);
  return moved;
}

}  // namespace

bool prepare_process() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (!occupy(fd)) return false;
    // Bytes as they are: CR LF is already in the report.
    ::_setmode(fd, _O_BINARY);
  }
  handle_ending_signals();
  return true;
}

void finish_process(int status) {
  if (should_wait_for_key(console_facts())) {
    static constexpr char kPrompt[] = "\r\nPress any key to close this window.";
    DWORD written = 0;
    ::WriteFile(::GetStdHandle(STD_OUTPUT_HANDLE), kPrompt, sizeof kPrompt - 1, &written,
                nullptr);
    const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
    ::FlushConsoleInputBuffer(input);
    ::SetConsoleMode(input, 0);
    char key;
    DWORD got = 0;
    ::ReadFile(input, &key, 1, &got, nullptr);
  }
  std::exit(status);
}

}  // namespace gascomp
