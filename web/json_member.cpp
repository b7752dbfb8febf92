/*
 * Builds the JSON replies by appending to one string, with each name and text passing through
 * formats::append_json_string.
 */
#include "json_member.h"

#include "formats/table.h"

namespace gascomp::web {

void append_json_member(std::string& out, std::string_view name, std::string_view text) {
  formats::append_json_string(out, name);
  out += ':';
  formats::append_json_string(out, text);
}

std::string command_result(int status, std::string_view out, std::string_view error,
                           const std::string* svg) {
  std::string result = "{\"status\":" + std::to_string(status) + ",";
  append_json_member(result, "out", out);
  result += ',';
  append_json_member(result, "error", error);
  // A null pointer leaves the member out, while a pointer to an empty string still writes
  // "svg":"".
  if (svg != nullptr) {
    result += ',';
    append_json_member(result, "svg", *svg);
  }
  return result + '}';
}

}  // namespace gascomp::web
