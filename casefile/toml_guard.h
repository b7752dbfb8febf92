#pragma once
// A case file's text made safe for toml++ before it is parsed. toml++ 3.3,
// meeting some characters outside ASCII (U+00A1 to U+0499 and U+FB46 to
// U+FEFE, "é" and "°" among them) where it tests for blanks, reaches a
// branch its authors marked unreachable: undefined behaviour. So toml++ is
// given the same TOML in ASCII alone: characters outside ASCII in strings
// as \u escapes (a literal string holding some becomes the basic string of
// the same value), in comments as '?', and anywhere else (where TOML
// allows none) refused here, with their place. Columns of the ASCII text
// are mapped back to the file's.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "casefile/case_error.h"

namespace gascomp::casefile {

struct GuardedText {
  std::string text;                // the same TOML in ASCII; empty when `error`
  std::optional<CaseError> error;  // a character TOML allows only in strings and comments, or
                                   // bytes that are not UTF-8
  // On the lines where they differ, the file's column (from 1) of each
  // column of `text`.
  std::map<int, std::vector<int>> columns;

  // The file's column of `column` of `text` on `line`.
  int file_column(int line, int column) const;
};

GuardedText guard_toml(std::string_view text, std::string_view file);

}  // namespace gascomp::casefile
