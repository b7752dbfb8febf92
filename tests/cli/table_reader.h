/*
 * Turns the text of a written table back into values a test can compare: CSV into rows of fields,
 * a JSON document into a tree of values, and text into its lines. The two free functions keep
 * their state in locals, while JsonParser holds a cursor that its private methods share and move
 * forward as they accept input. Malformed input yields nullopt, and whatever was built up to then
 * is dropped. For one JSON object per line, split the text with read_lines and give each line a
 * JsonParser of its own.
 */
#pragma once

// Readers for the tables the command line writes, independent of the code
// that writes them: RFC 4180 CSV and one JSON object per line.
#include <cctype>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gascomp::testing {

// The records of a CSV text, each a list of fields; nullopt if malformed
// (a quote inside an unquoted field, an unterminated quote, a missing
// final line feed).
inline std::optional<std::vector<std::vector<std::string>>> read_csv(std::string_view text) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string field;
  std::size_t i = 0;
  // Tells a field not yet begun from one that is empty but has begun, such as "" in quotes; an
  // empty `field` alone could not show the difference.
  bool at_field_start = true;
  while (i < text.size()) {
    const char c = text[i];
    if (at_field_start && c == '"') {
      ++i;
      for (;;) {
        if (i >= text.size()) return std::nullopt;
        if (text[i] == '"') {
          // A doubled quote stands for one quote and keeps the field open, so "a""b" reads as a"b.
          // It must be tested before the quote is taken as the closing one.
          if (i + 1 < text.size() && text[i + 1] == '"') {
            field += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        field += text[i++];
      }
      // The separator is left for the next round of the outer loop, which ends the field. Text
      // that stops right after the closing quote passes here but fails the check after the loop.
      if (i < text.size() && text[i] != ',' && text[i] != '\n') return std::nullopt;
      at_field_start = false;
      continue;
    }
    if (c == ',') {
      row.push_back(std::move(field));
      // A moved-from string has an unspecified value, so it is cleared before reuse.
      field.clear();
      at_field_start = true;
    } else if (c == '\n') {
      row.push_back(std::move(field));
      field.clear();
      rows.push_back(std::move(row));
      row.clear();
      at_field_start = true;
    } else {
      // A carriage return is accepted only inside quotes, so records ending in CR LF count as
      // malformed.
      if (c == '"' || c == '\r') return std::nullopt;
      field += c;
      at_field_start = false;
    }
    ++i;
  }
  // A line feed resets all three, so anything left over is a record without its end: "a,b" leaves
  // a in `row` and b in `field`. Empty text passes and gives no rows.
  if (!row.empty() || !field.empty() || !at_field_start) return std::nullopt;
  return rows;
}

// A JSON value of the kinds the tables use.
struct JsonValue {
  // A boolean records its kind alone; true and false are not told apart.
  enum Kind { null, number, string, array, boolean, object } kind = null;
  std::string text;  // a number's characters as written, or a string's value
  std::vector<JsonValue> items;
  std::map<std::string, JsonValue> members;
  // The keys as they appeared, because the map sorts them and a test of column order needs the
  // original sequence.
  std::vector<std::string> member_order;
};

// A recursive-descent parser over a view: the text must outlive it. The cursor is not rewound
// after a failure or a finished document, so one parser serves one call of document().
class JsonParser {
 public:
  explicit JsonParser(std::string_view text) : text_(text) {}

  // One whole document; nullopt if it is not well-formed JSON.
  std::optional<JsonValue> document() {
    JsonValue value;
    if (!parse_value(value)) return std::nullopt;
    skip_blanks();
    // Only blanks may follow the value; two objects on one line are refused.
    if (at_ != text_.size()) return std::nullopt;
    return value;
  }

 private:
  void skip_blanks() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
      ++at_;
  }
  bool literal(std::string_view word) {
    // Near the end substr returns a shorter piece, which compares unequal, so a cut-off word fails
    // without moving the cursor.
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }
  // Appends to `out`, so callers pass an empty string.
  bool parse_string(std::string& out) {
    if (at_ >= text_.size() || text_[at_] != '"') return false;
    ++at_;
    while (at_ < text_.size()) {
      const char c = text_[at_++];
      if (c == '"') return true;
      // The cast matters where char is signed: bytes of UTF-8 text from 0x80 up would be negative
      // and be refused as control characters.
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (at_ >= text_.size()) return false;
      const char e = text_[at_++];
      switch (e) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          if (at_ + 4 > text_.size()) return false;
          unsigned code = 0;
          for (int n = 0; n < 4; ++n) {
            const char h = text_[at_++];
            if (!std::isxdigit(static_cast<unsigned char>(h))) return false;
            // Each digit shifts the earlier ones up by four bits: 001f runs through 0, 0, 1 and 1
            // * 16 + 15 = 31.
            code = code * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(h))
                                                         ? h - '0'
                                                         : std::tolower(h) - 'a' + 10);
          }
          if (code >= 0x80) return false;  // the tables escape control bytes only
          out += static_cast<char>(code);
          break;
        }
        default:
          return false;
      }
    }
    return false;
  }
  bool parse_number(std::string& out) {
    const std::size_t start = at_;
    if (at_ < text_.size() && text_[at_] == '-') ++at_;
    const auto digits = [&] {
      const std::size_t from = at_;
      while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_])))
        ++at_;
      return at_ > from;
    };
    // A leading zero stands alone. From 012 this takes just the 0, and the caller then fails on
    // the 1.
    if (at_ < text_.size() && text_[at_] == '0') {
      ++at_;
    } else if (!digits()) {
      return false;
    }
    if (at_ < text_.size() && text_[at_] == '.') {
      ++at_;
      if (!digits()) return false;
    }
    if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
      ++at_;
      if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) ++at_;
      if (!digits()) return false;
    }
    // Kept as characters, not converted, so 1.50 and 1.5 remain distinguishable.
    out = std::string(text_.substr(start, at_ - start));
    return true;
  }
  bool parse_value(JsonValue& value) {
    skip_blanks();
    if (at_ >= text_.size()) return false;
    const char c = text_[at_];
    if (c == '"') {
      value.kind = JsonValue::string;
      return parse_string(value.text);
    }
    if (c == '[') {
      value.kind = JsonValue::array;
      ++at_;
      skip_blanks();
      // The empty array is settled before the loop, so a comma must be followed by another item:
      // [1,] fails when parse_value meets the bracket.
      if (at_ < text_.size() && text_[at_] == ']') return ++at_, true;
      for (;;) {
        JsonValue item;
        if (!parse_value(item)) return false;
        value.items.push_back(std::move(item));
        skip_blanks();
        if (at_ < text_.size() && text_[at_] == ',') {
          ++at_;
          continue;
        }
        if (at_ < text_.size() && text_[at_] == ']') return ++at_, true;
        return false;
      }
    }
    if (c == '{') {
      value.kind = JsonValue::object;
      ++at_;
      skip_blanks();
      if (at_ < text_.size() && text_[at_] == '}') return ++at_, true;
      for (;;) {
        skip_blanks();
        std::string key;
        if (!parse_string(key)) return false;
        skip_blanks();
        if (at_ >= text_.size() || text_[at_] != ':') return false;
        ++at_;
        JsonValue member;
        if (!parse_value(member)) return false;
        if (value.members.count(key) > 0) return false;  // no key twice
        value.member_order.push_back(key);
        value.members[key] = std::move(member);
        skip_blanks();
        if (at_ < text_.size() && text_[at_] == ',') {
          ++at_;
          continue;
        }
        if (at_ < text_.size() && text_[at_] == '}') return ++at_, true;
        return false;
      }
    }
    if (literal("null")) return value.kind = JsonValue::null, true;
    if (literal("true") || literal("false")) return value.kind = JsonValue::boolean, true;
    // Whatever is left has to be a number; a bare word such as NaN fails in parse_number.
    value.kind = JsonValue::number;
    return parse_number(value.text);
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

// The lines of a text that ends with a line feed (nullopt otherwise).
inline std::optional<std::vector<std::string>> read_lines(std::string_view text) {
  if (!text.empty() && text.back() != '\n') return std::nullopt;
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.emplace_back(text.substr(0, end));
    // `end` is always found: the text ends with a line feed, and removing a line leaves either
    // nothing or text that still ends with one.
    text.remove_prefix(end + 1);
  }
  return lines;
}

}  // namespace gascomp::testing
