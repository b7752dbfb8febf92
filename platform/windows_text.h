#pragma once

// Text between the program, which keeps every name and argument as UTF-8,
// and the Windows API's wide (UTF-16) functions. Only the Windows build has
// these; they make any file name work, whatever the system's ANSI code page.

#include <string>
#include <string_view>
#include <vector>

namespace gascomp {

// `utf8` as UTF-16 into `wide`. Returns 0 or the system's error number
// (ERROR_NO_UNICODE_TRANSLATION for bytes that are not UTF-8).
int widen_utf8(std::string_view utf8, std::wstring& wide);

// UTF-16 as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string utf8_of(std::wstring_view wide);

// The arguments of wmain as UTF-8, with an argv-style array of pointers to
// them (ending in a null pointer). `pointers` points into `text`.
struct Utf8Arguments {
  std::vector<std::string> text;
  std::vector<const char*> pointers;
};
Utf8Arguments utf8_arguments(int argc, const wchar_t* const* argv);

}  // namespace gascomp
