#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace gascomp::cli {

// The help's width: the columns of a classic terminal.
inline constexpr std::size_t kHelpWidth = 80;

// `text` with every line longer than `width` characters broken between
// words. A continued line keeps its item's column: an option's or a list
// entry's description continues under the description ("  --vary NAME
// Vary input ..." under "Vary"), anything else under its own first
// character. A word longer than a line stands alone on its line.
std::string wrapped_help(std::string_view text, std::size_t width = kHelpWidth);

}  // namespace gascomp::cli
