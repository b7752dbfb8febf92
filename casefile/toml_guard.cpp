#include "casefile/toml_guard.h"

#include <cstdint>
#include <cstdio>

namespace gascomp::casefile {
namespace {

enum class Context { code, comment, basic, multiline_basic };

constexpr std::string_view kBasicQuotes = "\"\"\"";
constexpr std::string_view kLiteralQuotes = "'''";

struct CodePoint {
  char32_t value = 0;
  std::size_t length = 0;  // bytes; 0: not UTF-8
};

// The UTF-8 sequence at `at`: shortest forms only, no surrogates, at most
// U+10FFFF.
CodePoint decode(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length == 0 || lead > 0xF4 || at + length > text.size()) return {};
  char32_t value = lead & (0x7F >> length);
  for (std::size_t n = 1; n < length; ++n) {
    const auto next = static_cast<unsigned char>(text[at + n]);
    if ((next & 0xC0) != 0x80) return {};
    value = (value << 6) | (next & 0x3F);
  }
  constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < kLeast[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return {};
  return {value, length};
}

// "\u00E9" or "\U0001F600".
std::string escaped(char32_t value) {
  char text[16];
  if (value <= 0xFFFF) {
    std::snprintf(text, sizeof text, "\\u%04X", static_cast<unsigned>(value));
  } else {
    std::snprintf(text, sizeof text, "\\U%08X", static_cast<unsigned>(value));
  }
  return text;
}

// Where TOML has a string begin: a key (at a line's start, after a dot)
// or a value or element (after =, a comma, [ or {). A quote elsewhere is
// inside another token.
bool string_may_start(char before) {
  return std::string_view("\n=,[{.").find(before) != std::string_view::npos;
}

// The ASCII text being written, and the file's column of each of its
// columns on the current line.
struct Writer {
  std::string text;
  std::map<int, std::vector<int>> columns;
  std::vector<int> line_columns;
  int line = 1;
  bool moved = false;

  void put(std::string_view part, int file_column) {
    for (const char c : part) {
      text += c;
      line_columns.push_back(file_column);
      moved = moved || static_cast<int>(line_columns.size()) != file_column;
    }
  }
  void newline() {
    text += '\n';
    if (moved) columns[line] = std::move(line_columns);
    line_columns.clear();
    moved = false;
    ++line;
  }
};

// The literal string opening at `at` ('...' or '''...''', with up to two
// quotes of the closing run belonging to a multi-line string's value):
// where its value starts and ends and where the string ends; nullopt when
// it does not close.
struct Literal {
  std::size_t value_begin = 0;
  std::size_t value_end = 0;
  std::size_t end = 0;
  bool multiline = false;
};

std::optional<Literal> literal_at(std::string_view text, std::size_t at) {
  if (text.substr(at, 3) == kLiteralQuotes) {
    const std::size_t close = text.find(kLiteralQuotes, at + 3);
    if (close == std::string_view::npos) return std::nullopt;
    std::size_t run = 3;
    while (run < 5 && close + run < text.size() && text[close + run] == '\'')
      ++run;
    return Literal{at + 3, close + run - 3, close + run, true};
  }
  const std::size_t close = text.find_first_of("'\n", at + 1);
  if (close == std::string_view::npos || text[close] != '\'') return std::nullopt;
  return Literal{at + 1, close, close + 1, false};
}

struct Guard {
  std::string_view text;
  std::string_view file;
  Writer out;
  int column = 0;  // the file's characters before this one on its line
  std::optional<CaseError> error;

  void refuse(std::string message) {
    error = CaseError{std::string(file), out.line, column, "", std::move(message)};
  }

  // The code point at `at`, counted as the next character of its line;
  // bytes that are not UTF-8 are refused.
  CodePoint next(std::size_t at) {
    const CodePoint c = decode(text, at);
    ++column;
    if (c.length == 0) refuse("these bytes are not UTF-8 text");
    return c;
  }

  // ASCII text after the character just counted (written first), each
  // character a column of its own, line feeds ending lines.
  void copy(std::string_view rest, char first) {
    out.put(std::string(1, first), column);
    for (const char c : rest) {
      if (c == '\n') {
        out.newline();
        column = 0;
      } else {
        out.put(std::string(1, c), ++column);
      }
    }
  }

  // A literal string holding characters outside ASCII, written as the
  // basic string of the same value.
  void basic_from_literal(const Literal& literal, int opening_column) {
    const std::string_view quotes = literal.multiline ? kBasicQuotes : "\"";
    out.put(quotes, opening_column);
    column += static_cast<int>(quotes.size()) - 1;
    for (std::size_t i = literal.value_begin; i < literal.value_end && !error;) {
      if (text[i] == '\n') {
        out.newline();
        column = 0;
        ++i;
        continue;
      }
      const CodePoint c = next(i);
      if (error) return;
      i += c.length;
      if (c.value == '\\' || c.value == '"') {
        out.put(c.value == '\\' ? "\\\\" : "\\\"", column);
      } else if (c.value < 0x80) {
        out.put(std::string(1, static_cast<char>(c.value)), column);
      } else {
        out.put(escaped(c.value), column);
      }
    }
    for (std::size_t i = literal.value_end; i < literal.end; ++i)
      ++column;
    out.put(quotes, column);
  }

  void run() {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    Context context = Context::code;
    char before = '\n';  // the last character of code before this one, blanks aside
    for (std::size_t i = text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
         i < text.size() && !error;) {
      if (text[i] == '\n') {
        out.newline();
        column = 0;
        ++i;
        // A comment and a one-line string end with their line.
        if (context == Context::comment || context == Context::basic) context = Context::code;
        if (context == Context::code) before = '\n';
        continue;
      }
      const std::size_t start = i;
      const CodePoint c = next(i);
      if (error) return;
      i += c.length;
      const auto ascii = static_cast<char>(c.value);
      switch (context) {
        case Context::code:
          if (c.value >= 0x80) {
            return refuse(
                "only strings and comments may hold characters other than ASCII (a key with "
                "them must be quoted)");
          }
          if (ascii == '#') {
            context = Context::comment;
          } else if ((ascii == '"' || ascii == '\'') && !string_may_start(before)) {
            before = ascii;
          } else if (text.substr(start, 3) == kBasicQuotes) {
            copy("\"\"", '"');
            i += 2;
            context = Context::multiline_basic;
            continue;
          } else if (ascii == '"') {
            context = Context::basic;
          } else if (ascii == '\'') {
            const std::optional<Literal> literal = literal_at(text, start);
            if (literal) {
              const std::string_view value =
                  text.substr(literal->value_begin, literal->value_end - literal->value_begin);
              bool plain = true;
              for (const char b : value)
                plain = plain && static_cast<unsigned char>(b) < 0x80;
              if (!plain) {
                basic_from_literal(*literal, column);
                i = literal->end;
                before = '\'';
                continue;
              }
              // ASCII alone: as it is.
              copy(text.substr(start + 1, literal->end - start - 1), '\'');
              i = literal->end;
              before = '\'';
              continue;
            }
          } else if (ascii != ' ' && ascii != '\t' && ascii != '\r') {
            before = ascii;
          }
          out.put(std::string(1, ascii), column);
          break;
        case Context::comment:
          out.put(c.value < 0x80 ? std::string(1, ascii) : std::string("?"), column);
          break;
        case Context::basic:
        case Context::multiline_basic:
          if (c.value == '\\' && i < text.size() && text[i] != '\n') {
            out.put("\\", column);
            const CodePoint e = next(i);
            if (error) return;
            i += e.length;
            // An escape of a character outside ASCII is none TOML has:
            // still refused, by toml++.
            out.put(e.value < 0x80 ? std::string(1, static_cast<char>(e.value)) : "?", column);
          } else if (c.value >= 0x80) {
            out.put(escaped(c.value), column);
          } else if (context == Context::basic ? ascii == '"'
                                               : text.substr(start, 3) == kBasicQuotes) {
            if (context == Context::multiline_basic) {
              copy("\"\"", '"');
              i += 2;
            } else {
              out.put("\"", column);
            }
            context = Context::code;
            before = '"';
          } else {
            out.put(std::string(1, ascii), column);
          }
          break;
      }
    }
    if (!out.line_columns.empty() && out.moved) out.columns[out.line] = out.line_columns;
  }
};

}  // namespace

int GuardedText::file_column(int line, int column) const {
  const auto found = columns.find(line);
  if (found == columns.end() || column < 1) return column;
  const std::vector<int>& file = found->second;
  if (file.empty()) return column;
  const std::size_t at = static_cast<std::size_t>(column) - 1;
  // Past the line's end (an error there): as far past the file's.
  if (at >= file.size()) return file.back() + static_cast<int>(at - file.size()) + 1;
  return file[at];
}

GuardedText guard_toml(std::string_view text, std::string_view file) {
  Guard guard{text, file, {}, 0, std::nullopt};
  guard.run();
  GuardedText guarded;
  if (guard.error) {
    guarded.error = std::move(guard.error);
    return guarded;
  }
  guarded.text = std::move(guard.out.text);
  guarded.columns = std::move(guard.out.columns);
  return guarded;
}

}  // namespace gascomp::casefile
