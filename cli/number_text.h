#pragma once

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace gascomp::cli {

// The longest text append_float writes: a sign, 9 digits, a point and an
// exponent, with room to spare.
constexpr std::size_t kMaxFloatText = 24;

// The shortest decimal that reads back to the same single-precision value
// (std::to_chars), or INF, -INF, NaN, -NaN as the report prints them.
// Returns the end of the text written at `at`.
inline char* put_float(char* at, float value) {
  if (std::isnan(value)) {
    if (std::signbit(value)) *at++ = '-';
    *at++ = 'N';
    *at++ = 'a';
    *at++ = 'N';
    return at;
  }
  if (std::isinf(value)) {
    if (value < 0) *at++ = '-';
    *at++ = 'I';
    *at++ = 'N';
    *at++ = 'F';
    return at;
  }
  return std::to_chars(at, at + kMaxFloatText, value).ptr;
}

inline void append_float(std::string& out, float value) {
  char text[kMaxFloatText];
  out.append(text, put_float(text, value));
}

// Reads what put_float writes, exactly; nothing else (no blanks, no tail).
inline std::optional<float> parse_float(std::string_view text) {
  if (text == "INF") return HUGE_VALF;
  if (text == "-INF") return -HUGE_VALF;
  if (text == "NaN") return std::nanf("");
  if (text == "-NaN") return -std::nanf("");
  // to_chars starts with a digit, after a minus sign; from_chars would
  // also take "inf" and "nan".
  const std::size_t first = !text.empty() && text[0] == '-' ? 1 : 0;
  if (first >= text.size() || text[first] < '0' || text[first] > '9') return std::nullopt;
  float value = 0.0f;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace gascomp::cli
