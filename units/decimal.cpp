/*
 * Finds where a decimal number ends and converts it without depending on the locale. The reader
 * accepts only text that the scanner covers completely, then rebuilds it as an integer with an
 * exponent for strtod.
 */
#include "units/decimal.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace gascomp::units {
namespace {

constexpr bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

std::size_t decimal_length(std::string_view text) {
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  std::size_t digits = 0;
  while (at < text.size() && is_digit(text[at]))
    ++at, ++digits;
  if (at < text.size() && text[at] == '.') {
    ++at;
    while (at < text.size() && is_digit(text[at]))
      ++at, ++digits;
  }
  // Rejects a lone sign or point, while "5." and ".5" both pass.
  if (digits == 0) return 0;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    // Looks ahead before consuming the 'e': in "3 e" or "3eV" no digit follows, so the number ends
    // after the 3.
    std::size_t exponent = at + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
    if (exponent < text.size() && is_digit(text[exponent])) {
      at = exponent;
      while (at < text.size() && is_digit(text[at]))
        ++at;
    }
  }
  return at;
}

std::optional<double> read_decimal(std::string_view text) {
  if (text.empty() || decimal_length(text) != text.size()) return std::nullopt;
  std::string plain;
  std::size_t at = 0;
  if (text[at] == '+' || text[at] == '-') plain += text[at++];
  long long moved = 0;
  bool fraction = false;
  for (; at < text.size() && text[at] != 'e' && text[at] != 'E'; ++at) {
    if (text[at] == '.') {
      fraction = true;
      continue;
    }
    plain += text[at];
    // Each fraction digit kept lowers the exponent by one: "1.25e3" becomes "125e1".
    if (fraction) --moved;
  }
  long long exponent = 0;
  if (at < text.size()) {
    ++at;
    // In bounds, because decimal_length counts an 'e' only when a digit follows it.
    const bool negative = text[at] == '-';
    if (text[at] == '+' || text[at] == '-') ++at;
    // Beyond 10^15 no text brings the value back into range.
    for (; at < text.size(); ++at)
      if (exponent < 1'000'000'000'000'000) exponent = exponent * 10 + (text[at] - '0');
    if (negative) exponent = -exponent;
  }
  plain += 'e';
  plain += std::to_string(exponent + moved);
  const double value = std::strtod(plain.c_str(), nullptr);
  // Only overflow is refused; a value too small for a double comes back as strtod's tiny or zero
  // result.
  if (std::isinf(value)) return std::nullopt;
  return value;
}

}  // namespace gascomp::units
