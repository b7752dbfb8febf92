#pragma once
// Plain decimal numbers in text, read the same on every target.
#include <cstddef>
#include <optional>
#include <string_view>

namespace gascomp::units {

// The length of the decimal number at the start of `text`, 0 if none: an
// optional sign, digits with at most one point (at least one digit), an
// optional exponent (e or E, a sign, digits). No blanks, hexadecimal,
// infinity or NaN.
std::size_t decimal_length(std::string_view text);

// `text`, wholly such a number, rounded to the nearest double; nullopt for
// anything else and for a value that overflows. The conversion is strtod
// on the digits with the point taken out, so the locale's decimal point
// never matters and every target rounds alike.
std::optional<double> read_decimal(std::string_view text);

}  // namespace gascomp::units
