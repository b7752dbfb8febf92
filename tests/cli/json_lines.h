#pragma once
// JSON Lines output read back in a test: each line one object, each number
// read whole as from_chars reads it; a failure is the test's.
#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "tests/cli/table_reader.h"

namespace gascomp::testing {

inline double json_number(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  EXPECT_TRUE(error == std::errc() && end == text.data() + text.size()) << text;
  return value;
}

inline std::vector<JsonValue> json_lines(const std::string& out) {
  std::vector<JsonValue> objects;
  const auto lines = read_lines(out);
  EXPECT_TRUE(lines.has_value()) << out;
  for (const std::string& line : lines.value_or(std::vector<std::string>{})) {
    auto object = JsonParser(line).document();
    EXPECT_TRUE(object.has_value() && object->kind == JsonValue::object) << line;
    if (object) objects.push_back(std::move(*object));
  }
  return objects;
}

}  // namespace gascomp::testing
