#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "textio/layout_walk.h"
#include "textio/record_layout.h"

namespace gascomp {

// What one write of a layout delivers, counted without writing it: its
// records and their bytes, CR LF included.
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

// The size of a write whose every field gets a value: a text of
// `text_length` characters for a text field, a real for a fixed-point one.
constexpr LayoutSize measure_layout(RecordLayout layout, int text_length) {
  struct Counter {
    std::size_t text_length;
    LayoutSize size;

    constexpr std::optional<FieldRoom> next_field(const LayoutItem& item) const {
      return field_room(item, item.kind == LayoutKind::text_field, text_length);
    }
    constexpr void blank(std::size_t, std::size_t) {}
    constexpr void put_text(std::size_t, std::string_view, int) {}
    constexpr void put_field(std::size_t, const LayoutItem&, std::size_t) {}
    constexpr void end_record(std::size_t length) {
      ++size.records;
      size.bytes += static_cast<int>(length) + 2;
    }
  };
  Counter counter{text_length > 0 ? static_cast<std::size_t>(text_length) : 0, {}};
  walk_layout(layout, counter);
  return counter.size;
}

}  // namespace gascomp
