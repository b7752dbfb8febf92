#pragma once

#include <string>
#include <string_view>

namespace gascomp::web {

// "name":"text" (both as JSON strings).
void append_json_member(std::string& out, std::string_view name, std::string_view text);

// A command's outcome as the page's engine returns it:
// {"status":N,"out":"...","error":"..."} and, given, ,"svg":"...".
std::string command_result(int status, std::string_view out, std::string_view error,
                           const std::string* svg = nullptr);

}  // namespace gascomp::web
