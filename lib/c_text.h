#pragma once
// Text handed to C callers.
#include <cstddef>
#include <cstring>
#include <string_view>

namespace gascomp {

// Copies `text` into `buffer` of `size` bytes, zero-terminated, cut to
// fit; nothing with a null buffer or none of room.
inline void copy_cut(std::string_view text, char* buffer, std::size_t size) {
  if (buffer == nullptr || size == 0) return;
  const std::size_t n = text.size() < size - 1 ? text.size() : size - 1;
  if (n != 0) std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

}  // namespace gascomp
