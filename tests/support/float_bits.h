#pragma once

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>

namespace gascomp::testing {

inline std::uint32_t bits_of(float value) {
  return std::bit_cast<std::uint32_t>(value);
}

// A float shown by its bit pattern and its exact-ish decimal, for messages.
inline std::string describe(float value) {
  char text[64];
  std::snprintf(text, sizeof text, "0x%08X (%.9g)", static_cast<unsigned>(bits_of(value)),
                static_cast<double>(value));
  return text;
}

}  // namespace gascomp::testing
