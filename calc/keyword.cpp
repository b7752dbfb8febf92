/*
 * Matches a blank-padded keyword record against a fixed table of spellings; the first matching
 * entry gives the type, and no match gives an empty optional.
 */
#include "calc/keyword.h"

namespace gascomp {
namespace {

struct Keyword {
  std::string_view text;
  CalculationType type;
};

constexpr Keyword kKeywords[] = {
    {"POLYTROPIC", CalculationType::polytropic},
    {"polytropic", CalculationType::polytropic},
    {"ADIABATIC", CalculationType::adiabatic},
    {"adiabatic", CalculationType::adiabatic},
};

bool matches(std::string_view keyword, std::string_view text) {
  if (!text.starts_with(keyword)) return false;
  // A search starting at the text's end finds nothing, so a keyword without padding matches too.
  return text.find_first_not_of(' ', keyword.size()) == std::string_view::npos;
}

}  // namespace

std::optional<CalculationType> recognise_calculation_type(std::string_view calculation_type) {
  for (const Keyword& keyword : kKeywords) {
    if (matches(keyword.text, calculation_type)) return keyword.type;
  }
  return std::nullopt;
}

}  // namespace gascomp
