#include "textio/fixed_field_writer.h"

#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <optional>

#include "platform/float_environment.h"
#include "textio/fixed_field.h"
#include "textio/layout_walk.h"

namespace gascomp {
namespace {

// Not recursive: code holding it must not call a function here that takes it. The write_prepared
// overload taking values therefore leaves the locking to the other one.
std::mutex& writer_lock() {
  static std::mutex lock;
  return lock;
}

// The characters a field of `width` (0: the text's own length) shows for
// `value`: a text cut to its leftmost `width` characters or preceded by
// blanks, a real in a fixed-point field edited with `decimals`, and a real
// in a text field as asterisks. `field` has the length field_room() gives.
void edit_field(LayoutKind kind, int decimals, const FieldValue& value, std::span<char> field) {
  if (value.is_text) {
    const std::string_view text = value.text.substr(0, field.size());
    // Cannot underflow, since substr has already cut the text to the field: width 8 gives "ABC" 5
    // blanks, while a 10-character text loses its last 2 and gets none.
    const std::size_t blanks = field.size() - text.size();
    std::memset(field.data(), ' ', blanks);
    std::memcpy(field.data() + blanks, text.data(), text.size());
  } else if (kind == LayoutKind::text_field) {
    std::memset(field.data(), '*', field.size());
  } else if (!field.empty()) {
    format_fixed_field(value.real, decimals, field);
  }
}

// One write_layout's records as the walk hands them over: the record's
// characters (on the stack, on the heap once a record outgrows them), the
// values for its fields in turn, and the output that takes each record.
class RecordWriter {
 public:
  RecordWriter(ReportOutput& output, std::span<const FieldValue> values)
      : output_(output), values_(values) {}
  RecordWriter(const RecordWriter&) = delete;
  RecordWriter& operator=(const RecordWriter&) = delete;

  std::optional<FieldRoom> next_field(const LayoutItem& item) {
    if (next_value_ == values_.size()) return std::nullopt;
    const FieldValue& value = values_[next_value_++];
    return field_room(item, value.is_text, value.text.size());
  }
  void blank(std::size_t from, std::size_t to) {
    if (char* at = room(from, to - from)) std::memset(at, ' ', to - from);
  }
  void put_text(std::size_t at, std::string_view text, int repeat) {
    const auto copies = static_cast<std::size_t>(repeat);
    char* to = room(at, text.size() * copies);
    if (to == nullptr) return;
    if (text.size() == 1) {
      std::memset(to, text[0], copies);  // a rule of one character
      return;
    }
    for (std::size_t n = 0; n < copies; ++n, to += text.size())
      std::memcpy(to, text.data(), text.size());
  }
  void put_field(std::size_t at, const LayoutItem& item, std::size_t length) {
    if (length == 0) return;
    if (char* to = room(at, length)) {
      edit_field(item.kind, item.decimals, values_[next_value_ - 1], {to, length});
    }
  }
  void end_record(std::size_t length) {
    if (failed_) {
      output_.fail("ALLOCATE", ENOMEM);
      return;
    }
    chars_[length] = '\r';
    chars_[length + 1] = '\n';
    output_.write_record({chars_, length + 2});
  }

 private:
  static constexpr std::size_t kStep = 8192;

  // Columns [at, at + count), with two more bytes beyond them for the CR LF
  // that ends the record; nullptr once memory for the record could not be
  // had (the write then delivers no further record).
  char* room(std::size_t at, std::size_t count) {
    const std::size_t end = at + count;
    if (failed_ || end < at || end + 2 < end) {
      failed_ = true;
      return nullptr;
    }
    if (end + 2 > capacity_ && !grow(end + 2)) return nullptr;
    return chars_ + at;
  }
  bool grow(std::size_t size) {
    if (size > std::numeric_limits<std::size_t>::max() - kStep) {
      failed_ = true;
      return false;
    }
    const std::size_t grown = (size + kStep - 1) / kStep * kStep;
    std::unique_ptr<char[]> chars(new (std::nothrow) char[grown]);
    if (!chars) {
      failed_ = true;
      return false;
    }
    std::memcpy(chars.get(), chars_, capacity_);
    heap_ = std::move(chars);
    chars_ = heap_.get();
    capacity_ = grown;
    return true;
  }

  ReportOutput& output_;
  std::span<const FieldValue> values_;
  std::size_t next_value_ = 0;
  char inline_[kStep];
  std::unique_ptr<char[]> heap_;
  char* chars_ = inline_;
  std::size_t capacity_ = kStep;
  bool failed_ = false;
};

// An edited field of at most 32 characters into its place, with copies of
// fixed size that overlap rather than a call.
void copy_field(char* to, const char* from, std::size_t length) {
  static_assert(kMaxPreparedField == 32);
  if (length >= 16) {
    // The two copies cover any length from 16 to 32 without passing either end: for 20, bytes 0 to
    // 15 and then 4 to 19. The next two branches do the same with 8 and 4.
    std::memcpy(to, from, 16);
    std::memcpy(to + length - 16, from + length - 16, 16);
  } else if (length >= 8) {
    std::memcpy(to, from, 8);
    std::memcpy(to + length - 8, from + length - 8, 8);
  } else if (length >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + length - 4, from + length - 4, 4);
  } else {
    for (std::size_t n = 0; n < length; ++n)
      to[n] = from[n];
  }
}

}  // namespace

bool edit_fields(std::span<const FieldFormat> formats, std::span<const FieldValue> values,
                 EditedFields& edited) {
  if (values.size() != formats.size() || values.size() > edited.text.size()) return false;
  const FloatGuard float_guard;
  for (std::size_t n = 0; n < values.size(); ++n) {
    const FieldFormat& format = formats[n];
    const LayoutItem item{format.kind, {}, 0, format.width, format.decimals};
    const FieldRoom room = field_room(item, values[n].is_text, values[n].text.size());
    if (format.length > kMaxPreparedField || room.length != format.length) {
      return false;  // the slots edited so far are not used
    }
    if (format.kind == LayoutKind::fixed_field && !values[n].is_text && format.length > 0) {
      format_fixed_field_in_room(values[n].real, format.decimals, format.length, edited.text[n]);
    } else {
      edit_field(format.kind, format.decimals, values[n], {edited.text[n].data(), format.length});
    }
  }
  return true;
}

void write_prepared(ReportOutput& output, const PreparedText& prepared,
                    const EditedFields& edited) {
  const std::lock_guard<std::mutex> hold(writer_lock());
  const auto edit_into = [&](char* text) {
    for (const PreparedField& field : prepared.fields)
      copy_field(text + field.offset, edited.text[field.slot].data(), field.format.length);
  };
  if (char* in_place = output.begin_records(prepared.text)) {
    edit_into(in_place);
    output.end_records();
    return;
  }
  char text[kMaxPreparedBytes];
  std::memcpy(text, prepared.text.data(), prepared.text.size());
  edit_into(text);
  output.write_records({text, prepared.text.size()}, prepared.record_ends);
}

bool write_prepared(ReportOutput& output, const PreparedText& prepared,
                    std::span<const FieldValue> values) {
  std::array<FieldFormat, EditedFields::kMaxFields> formats;
  if (prepared.fields.size() > formats.size()) return false;
  for (std::size_t n = 0; n < prepared.fields.size(); ++n) {
    // edit_fields puts the n-th value in slot n, so a prepared text that shares or reorders slots
    // is refused before anything is written.
    if (prepared.fields[n].slot != n) return false;
    formats[n] = prepared.fields[n].format;
  }
  EditedFields edited;
  if (!edit_fields(std::span(formats.data(), prepared.fields.size()), values, edited)) return false;
  write_prepared(output, prepared, edited);
  return true;
}

void write_layout(ReportOutput& output, RecordLayout layout, std::span<const FieldValue> values) {
  const std::lock_guard<std::mutex> hold(writer_lock());
  const FloatGuard float_guard;
  RecordWriter writer(output, values);
  walk_layout(layout, writer);
}

}  // namespace gascomp
