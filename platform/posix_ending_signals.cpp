// Ending signals on POSIX: handlers that unlink the entered files and
// re-raise the signal with its default action. Only async-signal-safe
// calls in the handler.
#include <signal.h>
#include <unistd.h>

#include <cstring>

#include "platform/ending_signals.h"
#include "platform/ending_slots.h"

namespace gascomp {
namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

sigset_t ending_set() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal_number : kEndingSignals)
    sigaddset(&set, signal_number);
  return set;
}

extern "C" void end_by_signal(int signal_number) {
  EndingSlot* slots = ending_slots();
  for (int i = 0; i < kEndingSlots; ++i) {
    if (slots[i].used) ::unlink(slots[i].path);
  }
  struct sigaction default_action;
  std::memset(&default_action, 0, sizeof default_action);
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  ::sigaction(signal_number, &default_action, nullptr);
  sigset_t just_this;
  sigemptyset(&just_this);
  sigaddset(&just_this, signal_number);
  ::raise(signal_number);
  ::sigprocmask(SIG_UNBLOCK, &just_this, nullptr);
  ::_exit(128 + signal_number);  // only if the default action did not end the process
}

}  // namespace

static_assert(sizeof(sigset_t) <= 128, "DeferredEndingSignals keeps a sigset_t");

DeferredEndingSignals::DeferredEndingSignals() {
  const sigset_t set = ending_set();
  ::sigprocmask(SIG_BLOCK, &set, reinterpret_cast<sigset_t*>(previous_));
}

DeferredEndingSignals::~DeferredEndingSignals() {
  ::sigprocmask(SIG_SETMASK, reinterpret_cast<const sigset_t*>(previous_), nullptr);
}

int remove_on_ending_signal(const std::string& path) {
  return enter_ending_slot(path);
}

void keep_on_ending_signal(int slot) {
  clear_ending_slot(slot);
}

void handle_ending_signals() {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = end_by_signal;
  action.sa_mask = ending_set();  // one handler at a time
  for (const int signal_number : kEndingSignals) {
    struct sigaction previous;
    if (::sigaction(signal_number, nullptr, &previous) != 0) continue;
    // A signal ignored from the start (nohup, a background job) stays ignored.
    if (previous.sa_handler == SIG_IGN) continue;
    ::sigaction(signal_number, &action, nullptr);
  }
}

}  // namespace gascomp
