#include "cli/help_text.h"

#include <algorithm>

namespace gascomp::cli {
namespace {

// Characters, not bytes, of UTF-8 text (the help shows a degree sign).
std::size_t width_of(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text)
    count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

// The byte where the character numbered `column` starts (or the end).
std::size_t byte_of_column(std::string_view text, std::size_t column) {
  std::size_t seen = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) continue;
    if (seen == column) return at;
    ++seen;
  }
  return text.size();
}

// Where a continued line starts: after the first gap of two blanks or
// more that follows the line's first word, when the line is indented and
// that column leaves room to write in; otherwise the line's own indent.
std::size_t hanging_indent(std::string_view line, std::size_t width) {
  const std::size_t indent = line.find_first_not_of(' ');
  if (indent == std::string_view::npos || indent == 0) return 0;
  const std::size_t gap = line.find("  ", indent);
  if (gap != std::string_view::npos) {
    const std::size_t text = line.find_first_not_of(' ', gap);
    if (text != std::string_view::npos && width_of(line.substr(0, text)) <= width / 2) {
      return width_of(line.substr(0, text));
    }
  }
  return width_of(line.substr(0, indent)) <= width / 2 ? width_of(line.substr(0, indent)) : 0;
}

void append_wrapped_line(std::string& out, std::string_view line, std::size_t width) {
  const std::size_t indent = hanging_indent(line, width);
  std::string current(line);
  while (width_of(current) > width) {
    // The last blank that keeps the line within the width, after the
    // indent; else the first blank after a word too long for a line.
    const std::size_t limit = byte_of_column(current, width);
    const std::size_t floor = byte_of_column(current, indent);
    std::size_t cut = current.rfind(' ', limit);
    if (cut == std::string::npos || cut <= floor) cut = current.find(' ', limit);
    if (cut == std::string::npos) break;
    std::string_view head = std::string_view(current).substr(0, cut);
    while (!head.empty() && head.back() == ' ')
      head.remove_suffix(1);
    out.append(head);
    out += '\n';
    std::string_view rest = std::string_view(current).substr(cut);
    rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
    if (rest.empty()) return;
    current = std::string(indent, ' ') + std::string(rest);
  }
  out += current;
  out += '\n';
}

}  // namespace

std::string wrapped_help(std::string_view text, std::size_t width) {
  std::string out;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    append_wrapped_line(out, line, width);
    if (end == std::string_view::npos) {
      out.pop_back();  // no line end the text did not have
      break;
    }
    text.remove_prefix(end + 1);
  }
  return out;
}

}  // namespace gascomp::cli
