// Ending signals on Windows: a console control handler (it runs on a
// thread of its own) that deletes the entered files and ends the process
// with the status Ctrl+C gives. Deferral is a lock the handler also takes,
// so a file and its entry change together.
#include <windows.h>

#include "platform/ending_signals.h"
#include "platform/ending_slots.h"

namespace gascomp {
namespace {

SRWLOCK g_entries = SRWLOCK_INIT;
constexpr UINT kControlCExit = 0xC000013A;  // STATUS_CONTROL_C_EXIT

BOOL WINAPI end_by_console_event(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      break;
    default:
      return FALSE;
  }
  ::AcquireSRWLockExclusive(&g_entries);
  EndingSlot* slots = ending_slots();
  // Open with delete sharing, each file goes when its handle closes at exit.
  // The paths are UTF-8; a path is never longer in UTF-16 code units than
  // in bytes.
  WCHAR wide[sizeof EndingSlot::path];
  for (int i = 0; i < kEndingSlots; ++i) {
    if (slots[i].used &&
        ::MultiByteToWideChar(CP_UTF8, 0, slots[i].path, -1, wide, sizeof EndingSlot::path) > 0) {
      ::DeleteFileW(wide);
    }
  }
  ::ExitProcess(kControlCExit);
}

}  // namespace

DeferredEndingSignals::DeferredEndingSignals() {
  ::AcquireSRWLockExclusive(&g_entries);
}

DeferredEndingSignals::~DeferredEndingSignals() {
  ::ReleaseSRWLockExclusive(&g_entries);
}

int remove_on_ending_signal(const std::string& path) {
  return enter_ending_slot(path);
}

void keep_on_ending_signal(int slot) {
  clear_ending_slot(slot);
}

void handle_ending_signals() {
  ::SetConsoleCtrlHandler(end_by_console_event, TRUE);
}

}  // namespace gascomp
