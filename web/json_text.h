#pragma once

#include <string>
#include <string_view>

namespace gascomp::web {

// `text` as a JSON string, quotes included. Control bytes are escaped;
// other bytes pass unchanged, so the page decodes the text as UTF-8 as a
// terminal would.
inline void append_json(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7f) {
      constexpr char kHex[] = "0123456789abcdef";
      out += "\\u00";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    } else {
      out += c;
    }
  }
  out += '"';
}

// "name":"text"
inline void append_json_member(std::string& out, std::string_view name, std::string_view text) {
  append_json(out, name);
  out += ':';
  append_json(out, text);
}

}  // namespace gascomp::web
