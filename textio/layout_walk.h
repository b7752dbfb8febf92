#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "textio/record_layout.h"

namespace gascomp {

// The writer's rules for one write of a layout, in one place: measuring a
// layout, writing it at run time and preparing it when the program is built
// all walk the items with walk_layout and differ only in what they do with
// the columns it hands them.
//
// A record has a position (0-based, where the next character goes) and a
// length (one past the highest column written). A skip of n > 0 moves the
// position n columns right; a tab to column c moves it to column c, or to
// the first column when c < 1; neither changes the length, so the blanks
// they leave appear only once something is written further right. Writing
// n characters (a literal `count` > 0 times, or a field that takes room)
// first blanks any gap between the length and the position, then moves
// the position past them; the length grows to the position. A record break
// ends the record; so does the end of the walk.

// The columns a field takes for its value. A real in a fixed-point field
// without a width takes none: the record stays as it is, its gap unblanked.
struct FieldRoom {
  bool takes_room = true;
  std::size_t length = 0;
};

// The room for a value that is a text of `text_length` characters
// (`is_text`) or a real: a field's width where it has one, else the text's
// own length; a real in a text field of width 0 takes none of its columns.
constexpr FieldRoom field_room(const LayoutItem& item, bool is_text, std::size_t text_length) {
  if (item.kind == LayoutKind::fixed_field && !is_text && item.width <= 0) return {false, 0};
  if (item.width > 0) return {true, static_cast<std::size_t>(item.width)};
  return {true, is_text ? text_length : 0};
}

// Carries out `layout` into `sink`, which provides:
//   std::optional<FieldRoom> next_field(const LayoutItem&)
//       the room of the next field's value; none ends the walk there (the
//       values ran out);
//   void blank(std::size_t from, std::size_t to)
//       columns [from, to) become blanks: the gap before a write;
//   void put_text(std::size_t at, std::string_view text, int repeat)
//       `repeat` (> 0) copies of `text` from column `at`;
//   void put_field(std::size_t at, const LayoutItem&, std::size_t length)
//       the value edited into columns [at, at + length), after next_field
//       gave its room (length 0 and `at` the position where it took none);
//   void end_record(std::size_t length)
//       the record ends, `length` columns long; the next one starts empty.
template <class Sink>
constexpr void walk_layout(RecordLayout layout, Sink& sink) {
  std::size_t position = 0;
  std::size_t length = 0;
  const auto claim = [&](std::size_t count) {
    if (position > length) sink.blank(length, position);
    const std::size_t at = position;
    position += count;
    if (position > length) length = position;
    return at;
  };
  for (const LayoutItem& item : layout) {
    switch (item.kind) {
      case LayoutKind::literal:
        if (item.count > 0) {
          const std::size_t at = claim(item.text.size() * static_cast<std::size_t>(item.count));
          sink.put_text(at, item.text, item.count);
        }
        break;
      case LayoutKind::skip:
        if (item.count > 0) position += static_cast<std::size_t>(item.count);
        break;
      case LayoutKind::tab:
        position = item.count > 1 ? static_cast<std::size_t>(item.count - 1) : 0;
        break;
      case LayoutKind::record_break:
        sink.end_record(length);
        position = length = 0;
        break;
      case LayoutKind::text_field:
      case LayoutKind::fixed_field: {
        const std::optional<FieldRoom> room = sink.next_field(item);
        if (!room) {
          sink.end_record(length);
          return;
        }
        if (room->takes_room) {
          sink.put_field(claim(room->length), item, room->length);
        } else {
          sink.put_field(position, item, 0);
        }
        break;
      }
    }
  }
  sink.end_record(length);  // every write ends with a record end of its own
}

}  // namespace gascomp
