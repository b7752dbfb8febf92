#pragma once
// The 21 components of the model: lookup by name or formula.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace gascomp::thermo {

inline constexpr std::size_t kComponentCount = 21;

// Index into the model's component order (0 = methane ... 20 = argon).
using ComponentIndex = std::size_t;

// The component called `text` (a name such as "n-butane" or a formula such
// as "nC4H10"), case-insensitive, ignoring blanks, '-' and '_'.
std::optional<ComponentIndex> find_component(std::string_view text);

// The canonical name of the known component nearest to `text`, or empty
// when none is close enough to suggest.
std::string nearest_component_name(std::string_view text);

std::string_view component_name(ComponentIndex index);
std::string_view component_formula(ComponentIndex index);
double component_molar_mass_g_per_mol(ComponentIndex index);

}  // namespace gascomp::thermo
