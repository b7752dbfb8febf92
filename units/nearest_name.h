#pragma once
// The "did you mean" of a misspelt key, unit or name.
#include <cstddef>
#include <span>
#include <string_view>

namespace gascomp::units {

// The name in `names` nearest to `text`: the same letters in another case,
// with '-' for '_' or ' ', first; else the closest within two edits (and
// fewer than the name's length); empty when none is that near.
std::string_view nearest_name(std::string_view text, std::span<const std::string_view> names);

// The edit distance the above uses: letters compared without regard to
// case, with '-', '_' and ' ' alike, a swap of neighbours one edit.
std::size_t name_distance(std::string_view a, std::string_view b);

}  // namespace gascomp::units
