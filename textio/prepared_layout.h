#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "textio/fixed_field.h"
#include "textio/layout_walk.h"
#include "textio/record_layout.h"

namespace gascomp {

// A sequence of writes whose every field gets a value, carried out when the
// program is built: the records' bytes, CR LF included, with blanks where
// the fields go, where each record ends, and where each field lies. At run
// time the text is copied and each field edited into its place, which gives
// the same bytes as carrying out the items one by one (write_layout), since
// every field has a fixed width: a fixed-point field always fills its
// width, and a text field of width 0 takes the length fixed here.

// How a field edits its value: the item's kind, width (0: a text's own
// length) and decimals, and the characters it fills.
struct FieldFormat {
  LayoutKind kind = LayoutKind::fixed_field;
  std::uint8_t width = 0;
  std::uint8_t decimals = 0;
  std::uint8_t length = 0;

  constexpr bool operator==(const FieldFormat&) const = default;
};

// The longest field a prepared text holds: a fixed-point field's room.
constexpr int kMaxPreparedField = static_cast<int>(kFieldRoom);

struct PreparedField {
  std::uint16_t offset = 0;  // of the field's first character in the text
  std::uint8_t slot = 0;     // which edited text it shows (see EditedFields)
  FieldFormat format;
};

// The prepared text as the writer takes it.
struct PreparedText {
  std::string_view text;
  std::span<const std::uint16_t> record_ends;  // offset just past each record's LF
  std::span<const PreparedField> fields;       // in the order of the values
};

// The longest prepared text the writer takes; it is edited in a copy on
// the stack.
constexpr std::size_t kMaxPreparedBytes = 4096;

template <std::size_t Bytes, std::size_t Records, std::size_t Fields>
struct PreparedLayout {
  static_assert(Bytes <= kMaxPreparedBytes);
  std::array<char, Bytes> text{};
  std::array<std::uint16_t, Records> record_ends{};
  std::array<PreparedField, Fields> fields{};

  constexpr PreparedText view() const { return {{text.data(), text.size()}, record_ends, fields}; }
};

// Carries out writes of layouts at compile time by the writer's rules
// (walk_layout) and collects them. A field that a later item overwrites,
// even in part, cannot be edited into a fixed place: preparing such a
// layout, or writes of other sizes than the template's, fails the build.
template <std::size_t Bytes, std::size_t Records, std::size_t Fields>
class LayoutPreparation {
 public:
  // `text_length`: the length of every text value for fields of width 0.
  constexpr explicit LayoutPreparation(int text_length) : text_length_(text_length) {}

  // One write with a value for every field item of `layout`: a text for a
  // text field, a real for a fixed-point one.
  constexpr void write(RecordLayout layout) {
    Sink sink{*this};
    walk_layout(layout, sink);
  }

  constexpr PreparedLayout<Bytes, Records, Fields> result() const {
    if (bytes_ != Bytes || records_ != Records || fields_ != Fields) {
      throw "the writes do not have the prepared size";
    }
    return prepared_;
  }

 private:
  static constexpr std::size_t kMaxRecord = 512;
  static constexpr int kNoField = -1;

  // Takes the columns the walk hands over, each marked with the field it
  // shows (or none), so that the record's end finds a field overwritten.
  struct Sink {
    LayoutPreparation& into;

    constexpr std::optional<FieldRoom> next_field(const LayoutItem& item) {
      return into.next_field(item);
    }
    constexpr void blank(std::size_t from, std::size_t to) { into.fill(from, to - from, kNoField); }
    constexpr void put_text(std::size_t at, std::string_view text, int repeat) {
      into.fill(at, text.size() * static_cast<std::size_t>(repeat), kNoField);
      for (int n = 0; n < repeat; ++n, at += text.size()) {
        for (std::size_t c = 0; c < text.size(); ++c)
          into.chars_[at + c] = text[c];
      }
    }
    constexpr void put_field(std::size_t at, const LayoutItem&, std::size_t length) {
      into.start_[into.fields_] = at;
      into.fill(at, length, static_cast<int>(into.fields_));
      ++into.fields_;
    }
    constexpr void end_record(std::size_t length) { into.end_record(length); }
  };

  constexpr FieldRoom next_field(const LayoutItem& item) {
    if (fields_ == Fields) throw "more fields than prepared";
    const bool text = item.kind == LayoutKind::text_field;
    const FieldRoom room =
        field_room(item, text, text_length_ > 0 ? static_cast<std::size_t>(text_length_) : 0);
    if (room.length > static_cast<std::size_t>(kMaxPreparedField) ||
        item.width > kMaxPreparedField || item.decimals < 0 || item.decimals > 255) {
      throw "a field too wide to prepare";
    }
    PreparedField& prepared = prepared_.fields[fields_];
    prepared.slot = static_cast<std::uint8_t>(fields_);
    prepared.format = {item.kind, static_cast<std::uint8_t>(item.width > 0 ? item.width : 0),
                       static_cast<std::uint8_t>(item.decimals),
                       static_cast<std::uint8_t>(room.length)};
    return room;
  }

  // Blanks `count` columns from `at`, marked as showing `owner`.
  constexpr void fill(std::size_t at, std::size_t count, int owner) {
    if (at + count > kMaxRecord) throw "a record too long to prepare";
    for (std::size_t n = at; n < at + count; ++n) {
      chars_[n] = ' ';
      owner_[n] = owner;
    }
  }

  constexpr void end_record(std::size_t length) {
    if (records_ == Records || bytes_ + length + 2 > Bytes) throw "more records than prepared";
    // Every field begun in this record must still be whole where it began.
    for (std::size_t f = first_field_; f < fields_; ++f) {
      for (std::size_t n = 0; n < prepared_.fields[f].format.length; ++n) {
        if (owner_[start_[f] + n] != static_cast<int>(f)) throw "a field is overwritten";
      }
      prepared_.fields[f].offset = static_cast<std::uint16_t>(bytes_ + start_[f]);
    }
    first_field_ = fields_;
    for (std::size_t n = 0; n < length; ++n)
      prepared_.text[bytes_ + n] = chars_[n];
    bytes_ += length;
    prepared_.text[bytes_++] = '\r';
    prepared_.text[bytes_++] = '\n';
    prepared_.record_ends[records_++] = static_cast<std::uint16_t>(bytes_);
  }

  PreparedLayout<Bytes, Records, Fields> prepared_{};
  int text_length_;
  std::size_t bytes_ = 0;
  std::size_t records_ = 0;
  std::size_t fields_ = 0;
  std::size_t first_field_ = 0;
  std::array<std::size_t, Fields> start_{};
  std::array<char, kMaxRecord> chars_{};
  std::array<int, kMaxRecord> owner_{};
};

}  // namespace gascomp
