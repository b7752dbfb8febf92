#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace gascomp::web {

// The place (0 to 8) of the value a rejected case's diagnostic line names:
// the one the reader could not read as a number ("... is not a valid
// number (inlet pressure P1)") or the one expected where the data ended;
// nothing for a diagnostic about the keyword or the file as a whole.
std::optional<std::size_t> rejected_input(std::string_view diagnostic);

}  // namespace gascomp::web
