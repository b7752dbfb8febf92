/*
 * Reads JSON text by recursive descent into a tree of JsonValue. parse_json starts a Parser at the
 * first character, and value() picks a branch by the next character, calling itself for members
 * and items. The methods share the cursor `at`, and a failure anywhere passes up as an empty
 * optional.
 */
#include "tests/thermo/json_reader.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace gascomp::thermo::testing {
namespace {

struct Parser {
  std::string_view text;
  std::size_t at = 0;

  void blanks() {
    while (at < text.size() &&
           (text[at] == ' ' || text[at] == '\n' || text[at] == '\r' || text[at] == '\t')) {
      ++at;
    }
  }
  // Blanks are skipped even when the character does not match, so a failed take may still move
  // `at`.
  bool take(char c) {
    blanks();
    if (at < text.size() && text[at] == c) {
      ++at;
      return true;
    }
    return false;
  }
  // Matches a prefix without skipping blanks; value() has already done that and checked that `at`
  // is inside the text.
  bool word(std::string_view w) {
    if (text.substr(at, w.size()) != w) return false;
    at += w.size();
    return true;
  }

  std::optional<std::string> string() {
    if (!take('"')) return std::nullopt;
    std::string out;
    while (at < text.size() && text[at] != '"') {
      if (text[at] == '\\') {
        if (++at >= text.size()) return std::nullopt;
        const char e = text[at];
        out.push_back(e == 'n' ? '\n' : e == 't' ? '\t' : e);  // enough for this file
      } else {
        out.push_back(text[at]);
      }
      ++at;
    }
    if (at >= text.size()) return std::nullopt;
    ++at;
    return out;
  }

  std::optional<JsonValue> value() {
    blanks();
    if (at >= text.size()) return std::nullopt;
    JsonValue v;
    const char c = text[at];
    if (c == '{') {
      ++at;
      v.kind = JsonValue::Kind::object;
      // The empty object is handled first because the loop demands a key on every round, which
      // also refuses a trailing comma.
      if (take('}')) return v;
      do {
        auto key = string();
        if (!key || !take(':')) return std::nullopt;
        auto member = value();
        if (!member) return std::nullopt;
        // emplace keeps the first value when a key is repeated.
        v.members.emplace(std::move(*key), std::move(*member));
      } while (take(','));
      if (!take('}')) return std::nullopt;
    } else if (c == '[') {
      ++at;
      v.kind = JsonValue::Kind::array;
      if (take(']')) return v;
      do {
        auto item = value();
        if (!item) return std::nullopt;
        v.items.push_back(std::move(*item));
      } while (take(','));
      if (!take(']')) return std::nullopt;
    } else if (c == '"') {
      auto s = string();
      if (!s) return std::nullopt;
      v.kind = JsonValue::Kind::string;
      v.text = std::move(*s);
    } else if (word("true") || word("false")) {
      v.kind = JsonValue::Kind::boolean;
      // Both words end in 'e'; the letter before it is 'u' in true and 's' in false.
      v.boolean = text[at - 1] == 'e' && text[at - 2] == 'u';
    } else if (word("null")) {
      v.kind = JsonValue::Kind::null;
    } else {
      // Copied because strtod needs a terminated string. For "1x}" the copy is "1x", strtod stops
      // at the x, and the number is refused.
      const std::string number(text.substr(at, text.find_first_of(",]} \n\r\t", at) - at));
      char* end = nullptr;
      v.number = std::strtod(number.c_str(), &end);
      if (number.empty() || end != number.c_str() + number.size()) return std::nullopt;
      v.kind = JsonValue::Kind::number;
      at += number.size();
    }
    return v;
  }
};

}  // namespace

// The static null value lets lookups chain through absent keys.
const JsonValue& JsonValue::operator[](std::string_view key) const {
  static const JsonValue kNull;
  const auto found = members.find(key);
  return found == members.end() ? kNull : found->second;
}

std::optional<JsonValue> parse_json(std::string_view text) {
  Parser parser{text};
  auto v = parser.value();
  parser.blanks();
  if (!v || parser.at != text.size()) return std::nullopt;
  return v;
}

std::optional<std::string> read_file(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace gascomp::thermo::testing
