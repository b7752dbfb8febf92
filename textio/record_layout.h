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

// What one write of a layout delivers, counted without writing it: its
// records and their bytes, CR LF included. A text field of width 0 counts
// `text_length` characters. Every field item is taken to get a value.
struct LayoutSize {
  int records = 0;
  int bytes = 0;

  constexpr LayoutSize& operator+=(const LayoutSize& other) {
    records += other.records;
    bytes += other.bytes;
    return *this;
  }
  constexpr bool operator==(const LayoutSize&) const = default;
};

constexpr LayoutSize measure_layout(RecordLayout layout, int text_length) {
  LayoutSize size;
  int position = 0;
  int length = 0;
  const auto write = [&](int characters) {
    position += characters;
    if (position > length) length = position;
  };
  const auto end_record = [&] {
    ++size.records;
    size.bytes += length + 2;
    position = length = 0;
  };
  for (const LayoutItem& item : layout) {
    switch (item.kind) {
      case LayoutKind::literal:
        write(static_cast<int>(item.text.size()) * item.count);
        break;
      case LayoutKind::skip:
        position += item.count;
        break;
      case LayoutKind::tab:
        position = item.count - 1;
        break;
      case LayoutKind::record_break:
        end_record();
        break;
      case LayoutKind::text_field:
        write(item.width > 0 ? item.width : text_length);
        break;
      case LayoutKind::fixed_field:
        write(item.width);
        break;
    }
  }
  end_record();  // every write ends with a record end of its own
  return size;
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
