#pragma once

#include <csignal>
#include <cstring>
#include <string>

namespace gascomp {

// The table behind remove_on_ending_signal, shared by the systems'
// handlers: the one state of the process a signal handler reads, so a
// fixed array of fixed-size paths, each marked in use after its path is
// complete.
struct EndingSlot {
  volatile std::sig_atomic_t used = 0;
  char path[4096] = {};
};

inline constexpr int kEndingSlots = 8;

inline EndingSlot* ending_slots() {
  static EndingSlot slots[kEndingSlots];
  return slots;
}

inline int enter_ending_slot(const std::string& path) {
  if (path.size() >= sizeof EndingSlot::path) return -1;
  EndingSlot* slots = ending_slots();
  for (int i = 0; i < kEndingSlots; ++i) {
    if (slots[i].used) continue;
    std::memcpy(slots[i].path, path.c_str(), path.size() + 1);
    slots[i].used = 1;
    return i;
  }
  return -1;
}

inline void clear_ending_slot(int slot) {
  if (slot >= 0 && slot < kEndingSlots) ending_slots()[slot].used = 0;
}

}  // namespace gascomp
