/*
 * Converts in two calls each way: the first measures, the second fills a string of exactly that
 * size. Widening reports failure as an error number, narrowing as an empty string.
 */
#include "platform/windows_text.h"

#include <windows.h>

#include <climits>

namespace gascomp {

int widen_utf8(std::string_view utf8, std::wstring& wide) {
  wide.clear();
  // The API rejects a zero length, so empty text succeeds here.
  if (utf8.empty()) return 0;
  if (utf8.size() > INT_MAX) return ERROR_FILENAME_EXCED_RANGE;
  const int length = static_cast<int>(utf8.size());
  const int size =
      ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), length, nullptr, 0);
  if (size <= 0) return static_cast<int>(::GetLastError());
  wide.assign(static_cast<std::size_t>(size), L'\0');
  if (::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), length, wide.data(),
                            size) != size) {
    wide.clear();
    return static_cast<int>(::GetLastError());
  }
  return 0;
}

std::string utf8_of(std::wstring_view wide) {
  // A UTF-16 unit takes at most 3 bytes (a surrogate pair 4 for its two), so the byte count fits
  // an int.
  if (wide.empty() || wide.size() > INT_MAX / 3) return {};
  const int length = static_cast<int>(wide.size());
  const int size =
      ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return {};
  std::string utf8(static_cast<std::size_t>(size), '\0');
  if (::WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, utf8.data(), size, nullptr, nullptr) !=
      size) {
    return {};
  }
  return utf8;
}

Utf8Arguments utf8_arguments(int argc, const wchar_t* const* argv) {
  Utf8Arguments arguments;
  for (int n = 0; n < argc; ++n)
    arguments.text.push_back(utf8_of(argv[n]));
  // Pointers are taken only once `text` is full: its growth can move the strings, and short ones
  // may hold their characters inside themselves.
  for (const std::string& argument : arguments.text)
    arguments.pointers.push_back(argument.c_str());
  arguments.pointers.push_back(nullptr);
  return arguments;
}

}  // namespace gascomp
