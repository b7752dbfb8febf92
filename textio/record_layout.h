#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace gascomp {

enum class LayoutKind : std::uint8_t {
  literal,       // text written `count` times
  skip,          // position moves `count` columns to the right
  tab,           // position moves to column `count` (1-based)
  record_break,  // ends the current record
  text_field,    // next value, a text; width 0 means the text's own length
  fixed_field,   // next value, a single-precision real, `width` wide with `decimals`
};

struct LayoutItem {
  LayoutKind kind;
  std::string_view text = {};
  int count = 0;
  int width = 0;
  int decimals = 0;

  constexpr bool is_field() const {
    return kind == LayoutKind::text_field || kind == LayoutKind::fixed_field;
  }
};

// A layout is a constant table of items, fixed when the program is built.
using RecordLayout = std::span<const LayoutItem>;

constexpr LayoutItem literal(std::string_view text, int repeat = 1) {
  return {LayoutKind::literal, text, repeat};
}
constexpr LayoutItem skip(int columns) {
  return {LayoutKind::skip, {}, columns};
}
constexpr LayoutItem tab(int column) {
  return {LayoutKind::tab, {}, column};
}
constexpr LayoutItem record_break() {
  return {LayoutKind::record_break};
}
constexpr LayoutItem text_field(int width = 0) {
  return {LayoutKind::text_field, {}, 0, width};
}
constexpr LayoutItem fixed_field(int width, int decimals) {
  return {LayoutKind::fixed_field, {}, 0, width, decimals};
}

// One value for a field item: a fixed-length text or a real.
struct FieldValue {
  constexpr FieldValue() = default;
  constexpr FieldValue(float value) : real(value) {}
  constexpr FieldValue(std::string_view value) : is_text(true), text(value) {}

  bool is_text = false;
  float real = 0.0f;
  std::string_view text = {};
};

}  // namespace gascomp
