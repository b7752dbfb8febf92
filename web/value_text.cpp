#include "value_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/bit_cast.h"

namespace gascomp::web {
namespace {

bool reads_back(const char* text, float value) {
  return bit_cast<unsigned>(std::strtof(text, nullptr)) == bit_cast<unsigned>(value);
}

}  // namespace

std::string value_text(float value) {
  if (std::isnan(value)) return std::signbit(value) ? "-NaN" : "NaN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  // The fewest significant digits that read back (nine always do).
  char text[64];
  int digits = 1;
  for (; digits < 9; ++digits) {
    std::snprintf(text, sizeof text, "%.*E", digits - 1, static_cast<double>(value));
    if (reads_back(text, value)) break;
  }
  std::snprintf(text, sizeof text, "%.*E", digits - 1, static_cast<double>(value));
  // Those digits without an exponent where that stays short: 14.7, 25000, 0.0012.
  const int exponent = std::atoi(std::strchr(text, 'E') + 1);
  if (exponent >= -5 && exponent < 10) {
    char plain[64];
    const int decimals = digits - 1 - exponent > 0 ? digits - 1 - exponent : 0;
    std::snprintf(plain, sizeof plain, "%.*f", decimals, static_cast<double>(value));
    if (reads_back(plain, value)) return plain;
  }
  return text;
}

}  // namespace gascomp::web
