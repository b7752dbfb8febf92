/*
 * Turns free-form component text into a model index, and an index back into table data. Lookup and
 * suggestion share one path: both fold the text, then have for_each_key offer them the folded
 * table names, formulas and aliases to compare. Those keys are rebuilt on each call, so nothing is
 * kept between calls.
 */
#include "thermo/components.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

#include "thermo/gerg2008_tables.h"
#include "units/nearest_name.h"

namespace gascomp::thermo {
namespace {

struct Alias {
  std::string_view key;  // folded: lower case, no blanks, '-' or '_'
  ComponentIndex index;
};

// Names and formulas beyond the table's own, folded.
constexpr Alias kAliases[] = {
    {"c1", 0},
    {"nitrogen", 1},
    {"c2", 3},
    {"c3", 4},
    {"ibutane", 5},
    {"isobutane", 5},
    {"2methylpropane", 5},
    {"ic4", 5},
    {"butane", 6},
    {"nc4", 6},
    {"ipentane", 7},
    {"2methylbutane", 7},
    {"ic5", 7},
    {"pentane", 8},
    {"nc5", 8},
    {"hexane", 9},
    {"nc6", 9},
    {"heptane", 10},
    {"nc7", 10},
    {"octane", 11},
    {"nc8", 11},
    {"nonane", 12},
    {"nc9", 12},
    {"decane", 13},
    {"nc10", 13},
    {"ch3ch2ch3", 4},
};

std::string fold(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '-' || c == '_') continue;
    // tolower is undefined for negative arguments other than EOF, which a plain char beyond ASCII
    // can give, hence the cast.
    out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  return out;
}

// Every folded key with its component: table names and formulas, then aliases.
template <class Visit>
void for_each_key(Visit visit) {
  for (ComponentIndex i = 0; i < kComponentCount; ++i) {
    visit(fold(tables::kComponents[i].name), i);
    visit(fold(tables::kComponents[i].formula), i);
  }
  for (const Alias& alias : kAliases)
    visit(std::string(alias.key), alias.index);
}

}  // namespace

// The first matching key wins, so table names and formulas take precedence over aliases. Text of
// only blanks and hyphens folds to nothing and finds nothing.
std::optional<ComponentIndex> find_component(std::string_view text) {
  const std::string key = fold(text);
  if (key.empty()) return std::nullopt;
  std::optional<ComponentIndex> found;
  for_each_key([&](const std::string& candidate, ComponentIndex index) {
    if (!found && candidate == key) found = index;
  });
  return found;
}

std::string nearest_component_name(std::string_view text) {
  const std::string key = fold(text);
  // The comparison below is strict, so this limit is exclusive and the earliest key wins a tie: a
  // six-letter key starts at 6 / 3 + 2 = 4, and only distances up to 3 qualify.
  std::size_t best = key.size() / 3 + 2;  // farther than this is no suggestion
  std::optional<ComponentIndex> nearest;
  for_each_key([&](const std::string& candidate, ComponentIndex index) {
    const std::size_t distance = units::name_distance(key, candidate);
    if (distance < best) {
      best = distance;
      nearest = index;
    }
  });
  return nearest ? std::string(component_name(*nearest)) : std::string();
}

// Precondition here and in the two accessors below: index < kComponentCount, which holds for
// whatever find_component returns.
std::string_view component_name(ComponentIndex index) {
  return tables::kComponents[index].name;
}

std::string_view component_formula(ComponentIndex index) {
  return tables::kComponents[index].formula;
}

double component_molar_mass_g_per_mol(ComponentIndex index) {
  return tables::kComponents[index].molar_mass;
}

}  // namespace gascomp::thermo
