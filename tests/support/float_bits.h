#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/bit_cast.h"

namespace gascomp::testing {

inline std::uint32_t bits_of(float value) {
  return bit_cast<std::uint32_t>(value);
}

// A float shown by its bit pattern and its exact-ish decimal, for messages.
inline std::string describe(float value) {
  char text[64];
  std::snprintf(text, sizeof text, "0x%08X (%.9g)", static_cast<unsigned>(bits_of(value)),
                static_cast<double>(value));
  return text;
}

}  // namespace gascomp::testing
