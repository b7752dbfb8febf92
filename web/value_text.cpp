/*
 * Builds the text from the digits and power of ten of the shortest decimal, placing the point
 * itself.
 */
#include "value_text.h"

#include <cmath>
#include <cstdio>

#include "formats/number_text.h"

namespace gascomp::web {

std::string value_text(float value) {
  if (std::isnan(value)) return std::signbit(value) ? "-NaN" : "NaN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  // signbit also catches negative zero, which gives "-0".
  std::string text = std::signbit(value) ? "-" : "";
  if (value == 0) return text + "0";
  const formats::number_text::Decimal decimal =
      formats::number_text::shortest_decimal(std::fabs(value));
  const std::string digits = std::to_string(decimal.digits);
  const int count = static_cast<int>(digits.size());
  // 14.7 is digits 147 with exponent -1, so this is -1 + 3 - 1 = 1.
  const int exponent = decimal.exponent + count - 1;  // of the first digit
  // Without an exponent where that stays short: 14.7, 25000, 0.0012.
  if (exponent >= -5 && exponent < 10) {
    if (decimal.exponent >= 0) return text + digits + std::string(decimal.exponent, '0');
    // 0.0012: digits 12, exponent -3, so two zeros go before them.
    if (exponent < 0) return text + "0." + std::string(-exponent - 1, '0') + digits;
    const auto whole = static_cast<std::size_t>(exponent + 1);
    return text + digits.substr(0, whole) + "." + digits.substr(whole);
  }
  text += digits[0];
  if (count > 1) text += "." + digits.substr(1);
  char power[8];
  // Sign and at least two digits: 1e-6 ends in E-06.
  std::snprintf(power, sizeof power, "E%+03d", exponent);
  return text + power;
}

}  // namespace gascomp::web
