#pragma once
// A small JSON reader for the tests: enough for the model's coefficient file.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gascomp::thermo::testing {

struct JsonValue {
  enum class Kind { null, boolean, number, string, array, object } kind = Kind::null;
  bool boolean = false;
  double number = 0;
  std::string text;
  std::vector<JsonValue> items;
  std::map<std::string, JsonValue, std::less<>> members;

  const JsonValue& operator[](std::string_view key) const;  // a null value when absent
  const JsonValue& operator[](std::size_t index) const { return items.at(index); }
};

// The value of `text`, or nothing when it is not valid JSON.
std::optional<JsonValue> parse_json(std::string_view text);

std::optional<std::string> read_file(const char* path);

}  // namespace gascomp::thermo::testing
