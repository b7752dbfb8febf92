// Arbitrary float bit patterns, widths and decimal counts: the field is
// always exactly its width and agrees with an independent exact reference.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/bit_cast.h"
#include "tests/support/fixed_field_reference.h"
#include "textio/fixed_field.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 6) return 0;
  std::uint32_t bits;
  std::memcpy(&bits, data, sizeof bits);
  const float value = gascomp::bit_cast<float>(bits);
  const int width = 1 + data[4] % 40;
  const int decimals = 1 + data[5] % 20;

  // The field lives in a larger buffer, so a write past its end shows.
  std::string buffer(static_cast<std::size_t>(width) + 8, '?');
  gascomp::format_fixed_field(value, decimals, {buffer.data(), static_cast<std::size_t>(width)});
  if (buffer.compare(static_cast<std::size_t>(width), 8, "????????") != 0) std::abort();
  const std::string got = buffer.substr(0, static_cast<std::size_t>(width));
  if (got.find('?') != std::string::npos) std::abort();

  if (width >= decimals + 1) {  // the rules hold for every field with room for the point
    const std::string expected = gascomp::testing::reference_field(value, width, decimals);
    if (got != expected) {
      std::fprintf(stderr, "0x%08X in %d/%d: got '%s', expected '%s'\n",
                   static_cast<unsigned>(bits), width, decimals, got.c_str(), expected.c_str());
      std::abort();
    }
  }
  return 0;
}
