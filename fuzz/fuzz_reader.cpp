// Arbitrary bytes as a case data file: a text-field read, then free-form
// statements of varying length until the data ends.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string_view>

#include "textio/value_list_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using gascomp::ReadStatus;
  gascomp::ValueListReader reader(std::string_view(reinterpret_cast<const char*>(data), size));
  std::array<char, 14> field;
  if (reader.read_text_field(field) == ReadStatus::end_of_file) return 0;

  std::array<float, 9> items{};
  const std::array<std::reference_wrapper<float>, 9> refs{
      items[0], items[1], items[2], items[3], items[4], items[5], items[6], items[7], items[8]};
  // Every statement takes at least one record, so this ends within size + 1 statements.
  for (std::size_t statement = 0; statement <= size; ++statement) {
    const std::size_t count = 1 + statement % refs.size();
    const ReadStatus status = reader.read_values(std::span(refs.data(), count));
    if (status == ReadStatus::end_of_file) return 0;
    if (status != ReadStatus::ok && status != ReadStatus::bad_value) std::abort();
  }
  std::abort();  // the reader kept producing statements beyond its data
}
