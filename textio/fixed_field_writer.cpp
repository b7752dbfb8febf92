#include "textio/fixed_field_writer.h"

#include <cerrno>
#include <cstring>
#include <mutex>

#include "platform/float_environment.h"
#include "textio/fixed_field.h"
#include "textio/record_buffer.h"

namespace gascomp {
namespace {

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

void put_text(RecordBuffer& record, std::string_view text, int width) {
  if (width <= 0) {
    record.put(text);
    return;
  }
  const auto w = static_cast<std::size_t>(width);
  if (text.size() >= w) {
    record.put(text.substr(0, w));
    return;
  }
  if (char* at = record.claim(w - text.size())) std::memset(at, ' ', w - text.size());
  record.put(text);
}

void put_field(RecordBuffer& record, const LayoutItem& item, const FieldValue& value) {
  if (item.kind == LayoutKind::text_field || value.is_text) {
    if (value.is_text) {
      put_text(record, value.text, item.width);
    } else if (char* at = record.claim(static_cast<std::size_t>(item.width))) {
      std::memset(at, '*', static_cast<std::size_t>(item.width));  // a real in a text field
    }
    return;
  }
  if (item.width <= 0) return;
  if (char* at = record.claim(static_cast<std::size_t>(item.width))) {
    format_fixed_field(value.real, item.decimals, {at, static_cast<std::size_t>(item.width)});
  }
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

}  // namespace

void write_layout(ReportOutput& output, RecordLayout layout, std::span<const FieldValue> values) {
  const std::lock_guard<std::mutex> hold(writer_lock());
  const FloatGuard float_guard;
  RecordBuffer record;
  std::size_t next_value = 0;
  for (const LayoutItem& item : layout) {
    if (item.is_field()) {
      if (next_value == values.size()) break;
      put_field(record, item, values[next_value++]);
    } else {
      put_item(output, record, item);
    }
  }
  end_record(output, record);
}

}  // namespace gascomp
