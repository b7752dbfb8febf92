#include "textio/value_list_reader.h"

#include <algorithm>
#include <cstring>

#include "platform/file_handle.h"
#include "textio/characters.h"
#include "textio/number_scanner.h"

namespace gascomp {

// What one statement carries from item to item.
struct ValueListReader::Statement {
  std::uint64_t repeats_left = 0;
  bool repeat_null = false;
  float repeat_value = 0.0f;
  bool pending_separator = false;
  // The rest of the record is left unread: nothing after the value that
  // fills the last item is read.
  bool leave_rest = false;
  std::size_t items_left = 0;  // the item being read and those after it
};

// What the search for one item's value found.
struct ValueListReader::Value {
  bool slash = false;
  bool null = false;
  float number = 0.0f;
  std::uint64_t repeat = 1;
  bool counted = false;  // a repeat count was given
};

const char* read_status_name(ReadStatus status) {
  switch (status) {
    case ReadStatus::ok:
      return "ok";
    case ReadStatus::end_of_file:
      return "end_of_file";
    case ReadStatus::bad_value:
      return "bad_value";
  }
  return "unknown";
}

namespace {

constexpr unsigned char kByteOrderMark[] = {0xEF, 0xBB, 0xBF};

bool starts_with_byte_order_mark(const unsigned char* bytes, std::size_t size) {
  return size >= sizeof kByteOrderMark &&
         std::memcmp(bytes, kByteOrderMark, sizeof kByteOrderMark) == 0;
}

}  // namespace

ValueListReader::ValueListReader(int fd, std::size_t max_input_bytes)
    : fd_(fd), data_(chunk_), chunk_may_continue_(true), input_left_(max_input_bytes) {}

ValueListReader::ValueListReader(std::string_view bytes, std::size_t max_input_bytes)
    : data_(reinterpret_cast<const unsigned char*>(bytes.data())),
      size_(std::min(bytes.size(), max_input_bytes)),
      chunk_may_continue_(bytes.size() > max_input_bytes),
      at_start_(false),
      memory_cut_(bytes.size() > max_input_bytes) {
  if (starts_with_byte_order_mark(data_, size_)) pos_ = sizeof kByteOrderMark;
}

bool ValueListReader::fill_buffer() {
  while (!end_of_data_) {
    if (fd_ < 0) {
      limit_reached_ = memory_cut_;
      end_of_data_ = true;
      break;
    }
    pos_ = 0;
    size_ = read_input(chunk_, kChunkSize);
    if (at_start_) skip_byte_order_mark();
    if (pos_ < size_) return true;  // else the data was a mark alone, or ended
  }
  return false;
}

// Reads at most `most` bytes, as far as the limit allows. Returns 0 when
// the data ends: at the end of the file, on a failed read (the statement
// that meets it reports end_of_file) or at the limit.
std::size_t ValueListReader::read_input(unsigned char* into, std::size_t most) {
  // At the limit one more byte tells whether the data goes on past it.
  const std::size_t wanted = input_left_ == 0 ? 1 : std::min(most, input_left_);
  const ReadResult read = read_some(fd_, into, wanted);
  if (read.got > 0) {
    if (input_left_ != 0) {
      input_left_ -= read.got;
      return read.got;
    }
    limit_reached_ = true;
  } else if (read.error != 0) {
    read_failed_ = true;
  }
  end_of_data_ = true;
  return 0;
}

// The first read from the descriptor: a byte-order mark at its start is
// skipped. A short read may split the mark, so the chunk is topped up
// while what it holds is a beginning of one.
void ValueListReader::skip_byte_order_mark() {
  at_start_ = false;
  while (size_ > 0 && size_ < sizeof kByteOrderMark &&
         std::memcmp(chunk_, kByteOrderMark, size_) == 0) {
    const std::size_t n = read_input(chunk_ + size_, kChunkSize - size_);
    if (n == 0) break;
    size_ += n;
  }
  if (starts_with_byte_order_mark(chunk_, size_)) pos_ = sizeof kByteOrderMark;
}

bool ValueListReader::at_end_of_data() {
  return pos_ == size_ && !fill_buffer();
}

bool ValueListReader::start_record() {
  if (at_end_of_data()) return false;
  record_ended_ = false;
  ++record_;
  column_ = 0;
  tab_blanks_ = 0;
  return true;
}

void ValueListReader::finish_record() {
  tab_blanks_ = 0;
  while (!record_ended_) {
    if (at_end_of_data()) break;
    const void* line_feed = std::memchr(data_ + pos_, '\n', size_ - pos_);
    if (line_feed != nullptr) {
      pos_ = static_cast<std::size_t>(static_cast<const unsigned char*>(line_feed) - data_) + 1;
      break;
    }
    pos_ = size_;
  }
  record_ended_ = true;
}

bool ValueListReader::start_statement() {
  if (!record_ended_) finish_record();
  return start_record();
}

// peek() for everything but a character of the chunk as it stands: the
// blanks of a tab, the record end, carriage returns (dropped) and the end
// of the chunk, where the next one is read.
int ValueListReader::peek_special() {
  if (tab_blanks_ > 0) return ' ';
  while (!record_ended_ && !at_end_of_data()) {
    const unsigned char byte = data_[pos_];
    switch (kCharClasses[byte]) {
      case CharClass::carriage_return:
        ++pos_;
        break;
      case CharClass::line_feed:
        ++pos_;
        record_ended_ = true;
        break;
      case CharClass::tab:
        ++pos_;
        tab_blanks_ = kTabWidth - static_cast<unsigned>(column_ % kTabWidth);
        return ' ';
      default:
        return byte;
    }
  }
  record_ended_ = true;
  return kRecordEnd;
}

void ValueListReader::skip_blanks() {
  while (peek() == ' ')
    consume();
}

ReadStatus ValueListReader::finish_statement(ReadStatus status, std::size_t values_read,
                                             RecordRest rest) {
  if (rest == RecordRest::discard) finish_record();
  if (status == ReadStatus::ok && !read_failed_ && !limit_reached_) return ReadStatus::ok;
  return fail_statement(status, values_read);
}

// A statement that failed, or met a failed read or the limit on the way:
// its final status, and what diagnostic() tells about it.
ReadStatus ValueListReader::fail_statement(ReadStatus status, std::size_t values_read) {
  if (limit_reached_) {
    status = ReadStatus::bad_value;  // the input it needed lay beyond the limit
  } else if (status == ReadStatus::ok) {
    status = ReadStatus::end_of_file;  // a failed read ended the data
  }
  diagnostic_.record = record_;
  diagnostic_.values_read = values_read;
  diagnostic_.limit_reached = limit_reached_;
  if (text_failed_ && status == ReadStatus::bad_value) {
    diagnostic_.column = text_column_;
    diagnostic_.text.assign(text_, text_size_);
  } else {
    diagnostic_.column = 0;
    diagnostic_.text.clear();
  }
  text_failed_ = false;
  return status;
}

ReadStatus ValueListReader::read_text_field(std::span<char> field) {
  if (!start_statement()) return fail_statement(ReadStatus::end_of_file, 0);
  std::size_t n = 0;
  for (; n < field.size(); ++n) {
    const int c = peek();
    if (c == kRecordEnd) break;
    field[n] = static_cast<char>(c);
    consume();
  }
  for (; n < field.size(); ++n)
    field[n] = ' ';
  return finish_statement(ReadStatus::ok, 0, RecordRest::discard);
}

ReadStatus ValueListReader::read_values(std::span<const std::reference_wrapper<float>> items,
                                        RecordRest rest) {
  if (!start_statement()) return fail_statement(ReadStatus::end_of_file, 0);
  Statement statement;
  statement.leave_rest = rest == RecordRest::leave_unread;
  std::size_t done = 0;
  const ReadStatus status = take_values(items, done, statement);
  return finish_statement(status, done, rest);
}

// The items from `done` on; `done` counts the items filled or passed. The
// fast path takes what it can, the character path one value at a time.
ReadStatus ValueListReader::take_values(std::span<const std::reference_wrapper<float>> items,
                                        std::size_t& done, Statement& statement) {
  while (done < items.size()) {
    float& item = items[done];
    if (statement.repeats_left > 0) {
      --statement.repeats_left;
      if (!statement.repeat_null) item = statement.repeat_value;
      ++done;
      continue;
    }
    if (take_values_in_chunk(items, done, statement)) continue;
    Value value;
    statement.items_left = items.size() - done;
    const ReadStatus status = next_value(statement, value);
    if (status != ReadStatus::ok) return status;
    if (value.slash) break;
    if (!value.null) item = value.number;
    statement.repeats_left = value.repeat - 1;
    statement.repeat_null = value.null;
    statement.repeat_value = value.number;
    ++done;
  }
  return ReadStatus::ok;
}

namespace {

// The first byte at or after p that is not a blank.
const unsigned char* skip_blank_bytes(const unsigned char* p, const unsigned char* end) {
  while (p < end && *p == kBlank)
    ++p;
  return p;
}

}  // namespace

// The fast path, for the common statement: from where the reader stands,
// values in a row straight from the chunk's bytes, each a valid number
// whose text ends within the chunk, with the separators after them, just
// as the character path would take them. It stops before anything else (a
// null, a slash, a repeat count, an invalid text, a text reaching the end
// of the chunk) and leaves it to the character path, which goes on from
// there; after a value, blanks that reach the end of the chunk, a tab or a
// carriage return leave the separator to the character path; at a line
// feed it stops after it, the record ended. Every byte passed is one
// column. Returns whether it filled an item.
bool ValueListReader::take_values_in_chunk(std::span<const std::reference_wrapper<float>> items,
                                           std::size_t& done, Statement& statement) {
  if (tab_blanks_ != 0 || record_ended_) return false;
  const unsigned char* const from = data_ + pos_;
  const unsigned char* const end = data_ + size_;
  const unsigned char* taken = from;  // after what has been taken
  const unsigned char* start = skip_blank_bytes(from, end);
  std::size_t n = done;
  while (n < items.size() && start != end && is_value_char(kCharClasses[*start])) {
    NumberScanner scanner;
    const unsigned char* const stop = scanner.add(start, end);
    if (!scanner.valid()) [[unlikely]]
      break;
    // The separator: blanks, then a comma (taken), a line feed (the record
    // ends: a separator is pending) or anything else (left for the next
    // item); a tab or a carriage return, or the end of the chunk, leave it
    // to the character path.
    const unsigned char* const next = skip_blank_bytes(stop, end);
    const unsigned char byte =
        next == end ? kCarriageReturn : *next;  // the chunk's end as a return
    const CharClass kind = kCharClasses[byte];
    const bool plain = is_plain_separator(kind) || (next != stop && is_value_char(kind));
    if (!plain && !value_ends_at(stop)) [[unlikely]]
      break;
    items[n++].get() = scanner.value();
    const bool last = n == items.size();
    if (!plain || (last && statement.leave_rest)) [[unlikely]] {
      taken = stop;
      if (!plain) {
        column_ += static_cast<std::size_t>(taken - from);
        pos_ = static_cast<std::size_t>(taken - data_);
        done = n;
        statement.pending_separator = false;
        end_value(statement, last);
        return true;
      }
      break;
    }
    if (byte == kLineFeed) {
      pos_ = static_cast<std::size_t>(next + 1 - data_);
      record_ended_ = true;
      done = n;
      statement.pending_separator = true;
      return true;
    }
    if (byte == kComma) {
      taken = next + 1;
      start = skip_blank_bytes(taken, end);
    } else {
      taken = next;
      start = next;
    }
  }
  if (n == done) return false;
  column_ += static_cast<std::size_t>(taken - from);
  pos_ = static_cast<std::size_t>(taken - data_);
  done = n;
  statement.pending_separator = false;
  return true;
}

ReadStatus ValueListReader::next_value(Statement& statement, Value& value) {
  bool after_count = false;  // right after a repeat count's asterisk
  for (;;) {
    // Look for the start of a value, across blank and empty records.
    int c = peek();
    CharClass kind = class_of(c);
    while (kind == CharClass::blank || kind == CharClass::record_end) {
      after_count = false;
      consume();
      if (kind == CharClass::record_end && !start_record()) return ReadStatus::end_of_file;
      c = peek();
      kind = class_of(c);
    }
    if (kind == CharClass::slash) {
      value.slash = true;  // left in place: every later item meets it again
      return ReadStatus::ok;
    }
    if (kind == CharClass::comma) {
      consume();
      if (statement.pending_separator) {
        // The comma joins the blanks or record end before it into one separator.
        statement.pending_separator = false;
        continue;
      }
      value.null = true;
      return ReadStatus::ok;
    }

    // A value: its characters up to the separator that ends it. The text
    // is kept for diagnostic(), together with a repeat count written right
    // before it.
    statement.pending_separator = false;
    if (!after_count) {
      text_column_ = column_ + 1;
      text_size_ = 0;
    }
    NumberScanner scanner;
    do {
      keep_text_char(c);
      scanner.add(static_cast<unsigned char>(c));
      consume();
      c = peek();
      kind = class_of(c);
    } while (is_value_char(kind));
    if (kind == CharClass::asterisk) {
      // What came before the asterisk is a repeat count for the value after
      // it; a value has at most one.
      keep_text_char(c);
      consume();
      if (value.counted || !scanner.repeat_count(value.repeat)) return bad_value_text();
      value.counted = true;
      if (value.repeat == 0) value.repeat = 1;
      after_count = true;
      continue;
    }
    // A value cut short by the limit might have gone on past it.
    if (limit_reached_) return ReadStatus::bad_value;
    if (!scanner.valid()) return bad_value_text();
    end_value(statement, value.repeat >= statement.items_left);
    value.number = scanner.value();
    return ReadStatus::ok;
  }
}

// Whether a value text whose bytes stop at `stop` ends there: at a
// separator or the record end, after any carriage returns (which are
// dropped); at the end of the chunk only when no data can follow it. A
// repeat count's asterisk does not end the value for this.
bool ValueListReader::value_ends_at(const unsigned char* stop) const {
  const unsigned char* const end = data_ + size_;
  while (stop < end && kCharClasses[*stop] == CharClass::carriage_return)
    ++stop;
  if (stop == end) return !chunk_may_continue_;
  return ends_value(record_char_class(*stop));
}

// A value text that is not valid: the rest of it, up to its separator, is
// read for diagnostic() (the rest of the record is discarded anyway).
ReadStatus ValueListReader::bad_value_text() {
  for (int c = peek(); !ends_value(class_of(c)); c = peek()) {
    keep_text_char(c);
    consume();
  }
  text_failed_ = true;
  return ReadStatus::bad_value;
}

// The separator after a value: a comma is consumed; blanks are skipped
// together with a comma after them; blanks or a record end that reach the
// end of the record leave a separator pending; a slash stays for the next item.
// After the value that fills the last item (`last`) no item needs it, and a
// statement that leaves the rest of its record does not read it.
void ValueListReader::end_value(Statement& statement, bool last) {
  if (last && statement.leave_rest) return;
  skip_blanks();
  const CharClass kind = class_of(peek());
  if (kind == CharClass::comma) {
    consume();
  } else if (kind == CharClass::record_end) {
    statement.pending_separator = true;
  }
}

}  // namespace gascomp
