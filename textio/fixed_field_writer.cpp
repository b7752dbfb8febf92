/*
 * Turns values into fixed-width report text by two routes that share one lock. write_layout walks
 * a layout item by item, building each record in a RecordBuffer and handing it over at every
 * record end. The prepared route starts from text already laid out: edit_fields renders values
 * into slots without taking the lock, then write_prepared copies the slots over their places in
 * that text. The slots may be written only after edit_fields has returned true.
 */
#include "textio/fixed_field_writer.h"

#include <cerrno>
#include <cstring>
#include <mutex>

#include "platform/float_environment.h"
#include "textio/fixed_field.h"
#include "textio/record_buffer.h"

namespace gascomp {
namespace {

// Not recursive: code holding it must not call a function here that takes it. The write_prepared
// overload taking values therefore leaves the locking to the other one.
std::mutex& writer_lock() {
  static std::mutex lock;
  return lock;
}

void end_record(ReportOutput& output, RecordBuffer& record) {
  if (record.failed()) {
    output.fail("ALLOCATE", ENOMEM);
    return;
  }
  output.write_record(record.finish());
}

// The characters a field of `width` (0: the text's own length) shows for
// `value`: a text cut to its leftmost `width` characters or preceded by
// blanks, a real in a fixed-point field edited with `decimals`, and a real
// in a text field as asterisks. `field` has the size width_of() gives.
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

std::size_t width_of(int width, const FieldValue& value) {
  if (width > 0) return static_cast<std::size_t>(width);
  return value.is_text ? value.text.size() : 0;
}

void put_field(RecordBuffer& record, const LayoutItem& item, const FieldValue& value) {
  // A real in a fixed-point field without a width leaves the record as it is.
  if (item.kind == LayoutKind::fixed_field && !value.is_text && item.width <= 0) return;
  const std::size_t width = width_of(item.width, value);
  if (char* at = record.claim(width)) edit_field(item.kind, item.decimals, value, {at, width});
}

void put_item(ReportOutput& output, RecordBuffer& record, const LayoutItem& item) {
  switch (item.kind) {
    case LayoutKind::literal:
      if (item.text.size() == 1 && item.count > 0) {
        record.fill(item.text[0], static_cast<std::size_t>(item.count));  // a rule of one character
      } else {
        for (int n = 0; n < item.count; ++n)
          record.put(item.text);
      }
      break;
    case LayoutKind::skip:
      if (item.count > 0) record.move_to(record.position() + static_cast<std::size_t>(item.count));
      break;
    case LayoutKind::tab:
      // Tab columns count from 1 and positions from 0: count 5 moves to position 4, and counts of
      // 1 or less to the start.
      record.move_to(item.count > 1 ? static_cast<std::size_t>(item.count - 1) : 0);
      break;
    case LayoutKind::record_break:
      end_record(output, record);
      break;
    case LayoutKind::text_field:
    case LayoutKind::fixed_field:
      break;
  }
}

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
    // write_prepared copies exactly the prepared length from the slot, so a width-0 text of 5
    // characters is refused where the length is 6.
    if (format.length > kMaxPreparedField || width_of(format.width, values[n]) != format.length) {
      return false;  // the slots edited so far are not used
    }
    if (format.kind == LayoutKind::fixed_field && !values[n].is_text && format.length > 0) {
      // This may change the slot beyond the field, which does not show because copy_field takes
      // only the field's length from it.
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
  RecordBuffer record;
  std::size_t next_value = 0;
  for (const LayoutItem& item : layout) {
    if (item.is_field()) {
      // Tested only at a field, so literals after the last value still appear: with one value, the
      // layout literal, field, literal, field shows its first three items.
      if (next_value == values.size()) break;
      put_field(record, item, values[next_value++]);
    } else {
      put_item(output, record, item);
    }
  }
  // Reached after the early break too; a layout whose last item is a record_break therefore ends
  // two records.
  end_record(output, record);
}

}  // namespace gascomp
