#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "textio/fixed_field.h"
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

// Carries out writes of layouts at compile time, by the writer's rules
// (positions, skips and tabs that only blank a gap once something is written
// beyond it, overwriting after a backward tab), and collects them. A field
// that a later item overwrites, even in part, cannot be edited into a fixed
// place: preparing such a layout, or writes of other sizes than the
// template's, fails the build.
template <std::size_t Bytes, std::size_t Records, std::size_t Fields>
class LayoutPreparation {
 public:
  // `text_length`: the length of every text value for fields of width 0.
  constexpr explicit LayoutPreparation(int text_length) : text_length_(text_length) {}

  // One write with a value for every field item of `layout`.
  constexpr void write(RecordLayout layout) {
    for (const LayoutItem& item : layout)
      carry_out(item);
    end_record();  // every write ends with a record end of its own
  }

  constexpr PreparedLayout<Bytes, Records, Fields> result() const {
    if (bytes_ != Bytes || records_ != Records || fields_ != Fields) {
      throw "the writes do not have the prepared size";
    }
    return prepared_;
  }

 private:
  static constexpr int kMaxRecord = 512;
  static constexpr int kNoField = -1;

  constexpr void carry_out(const LayoutItem& item) {
    switch (item.kind) {
      case LayoutKind::literal:
        for (int n = 0; n < item.count; ++n) {
          claim(static_cast<int>(item.text.size()), kNoField);
          for (std::size_t c = 0; c < item.text.size(); ++c)
            chars_[position_ - static_cast<int>(item.text.size()) + static_cast<int>(c)] =
                item.text[c];
        }
        break;
      case LayoutKind::skip:
        if (item.count > 0) position_ += item.count;
        break;
      case LayoutKind::tab:
        position_ = item.count > 1 ? item.count - 1 : 0;
        break;
      case LayoutKind::record_break:
        end_record();
        break;
      case LayoutKind::text_field:
      case LayoutKind::fixed_field:
        field(item);
        break;
    }
  }

  constexpr void field(const LayoutItem& item) {
    if (fields_ == Fields) throw "more fields than prepared";
    const bool text = item.kind == LayoutKind::text_field;
    // A fixed-point field without a width takes no room at all.
    const int length = text && item.width <= 0 ? text_length_ : item.width > 0 ? item.width : 0;
    if (length < 0 || length > kMaxPreparedField || item.width > kMaxPreparedField ||
        item.decimals < 0 || item.decimals > 255) {
      throw "a field too wide to prepare";
    }
    PreparedField& prepared = prepared_.fields[fields_];
    prepared.slot = static_cast<std::uint8_t>(fields_);
    prepared.format = {item.kind, static_cast<std::uint8_t>(item.width > 0 ? item.width : 0),
                       static_cast<std::uint8_t>(item.decimals), static_cast<std::uint8_t>(length)};
    start_[fields_] = position_;
    if (text || item.width > 0) claim(length, static_cast<int>(fields_));
    ++fields_;
  }

  // `count` columns at the position for `owner`, as the record buffer
  // claims them: a gap a skip or tab left is blanked first (even for no
  // columns), and the length grows to the new position.
  constexpr void claim(int count, int owner) {
    if (position_ + count > kMaxRecord) throw "a record too long to prepare";
    for (; length_ < position_; ++length_) {
      chars_[length_] = ' ';
      owner_[length_] = kNoField;
    }
    for (int n = 0; n < count; ++n) {
      chars_[position_] = ' ';
      owner_[position_++] = owner;
    }
    if (position_ > length_) length_ = position_;
  }

  constexpr void end_record() {
    if (records_ == Records || bytes_ + length_ + 2 > static_cast<int>(Bytes)) {
      throw "more records than prepared";
    }
    // Every field begun in this record must still be whole where it began.
    for (std::size_t f = first_field_; f < fields_; ++f) {
      for (int n = 0; n < prepared_.fields[f].format.length; ++n) {
        if (owner_[start_[f] + n] != static_cast<int>(f)) throw "a field is overwritten";
      }
      prepared_.fields[f].offset = static_cast<std::uint16_t>(bytes_ + start_[f]);
    }
    first_field_ = fields_;
    for (int n = 0; n < length_; ++n)
      prepared_.text[bytes_ + n] = chars_[n];
    bytes_ += length_;
    prepared_.text[bytes_++] = '\r';
    prepared_.text[bytes_++] = '\n';
    prepared_.record_ends[records_++] = static_cast<std::uint16_t>(bytes_);
    position_ = length_ = 0;
  }

  PreparedLayout<Bytes, Records, Fields> prepared_{};
  int text_length_;
  int bytes_ = 0;
  std::size_t records_ = 0;
  std::size_t fields_ = 0;
  std::size_t first_field_ = 0;
  std::array<int, Fields> start_{};
  std::array<char, kMaxRecord> chars_{};
  std::array<int, kMaxRecord> owner_{};
  int position_ = 0;
  int length_ = 0;
};

}  // namespace gascomp
