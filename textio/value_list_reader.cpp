#include "textio/value_list_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>

#include "platform/file_handle.h"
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
    case ReadStatus::no_memory:
      return "no_memory";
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
  has_peek_ = false;
  return true;
}

void ValueListReader::finish_record() {
  has_peek_ = false;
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

int ValueListReader::fetch_char() {
  if (tab_blanks_ > 0) {
    --tab_blanks_;
    ++column_;
    return ' ';
  }
  for (;;) {
    if (at_end_of_data()) break;
    const unsigned char byte = data_[pos_++];
    if (byte == '\n') break;
    if (byte == '\r') continue;
    if (byte == '\t') tab_blanks_ = static_cast<unsigned>(7 - column_ % 8);
    ++column_;
    return byte == '\t' ? ' ' : byte;
  }
  record_ended_ = true;
  return kRecordEnd;
}

int ValueListReader::peek_slow() {
  peek_ = record_ended_ ? kRecordEnd : fetch_char();
  has_peek_ = true;
  return peek_;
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
  std::size_t done = take_plain_values(items, statement);
  const ReadStatus status =
      done < items.size() ? take_values(items, done, statement) : ReadStatus::ok;
  return finish_statement(status, done, rest);
}

// The items from `done` on, one value at a time; `done` counts the items
// filled or passed.
ReadStatus ValueListReader::take_values(std::span<const std::reference_wrapper<float>> items,
                                        std::size_t& done, Statement& statement) {
  for (; done < items.size(); ++done) {
    float& item = items[done];
    if (statement.repeats_left > 0) {
      --statement.repeats_left;
      if (!statement.repeat_null) item = statement.repeat_value;
      continue;
    }
    Value value;
    statement.items_left = items.size() - done;
    const ReadStatus status = next_value(statement, value);
    if (status != ReadStatus::ok) return status;
    if (value.slash) break;
    if (!value.null) item = value.number;
    statement.repeats_left = value.repeat - 1;
    statement.repeat_null = value.null;
    statement.repeat_value = value.number;
  }
  return ReadStatus::ok;
}

namespace {

// Bytes that can begin a number of the plain form: a digit, a point or a sign.
constexpr std::array<bool, 256> kStartsPlainNumber = [] {
  std::array<bool, 256> starts{};
  for (const unsigned char c : {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '.', '+', '-'})
    starts[c] = true;
  return starts;
}();

// Bytes that end a value's text in the plain form (carriage returns,
// dropped, may stand before them).
constexpr std::array<bool, 256> kEndsPlainValue = [] {
  std::array<bool, 256> ends{};
  for (const unsigned char c : {',', '/', ' ', '\n', '\t'})
    ends[c] = true;
  return ends;
}();

// The first byte at or after p that is not a blank, eight bytes at a time
// where eight remain.
const unsigned char* skip_blank_bytes(const unsigned char* p, const unsigned char* end) {
  if constexpr (std::endian::native == std::endian::little) {
    for (; end - p >= 8; p += 8) {
      std::uint64_t word;
      std::memcpy(&word, p, sizeof word);
      word ^= 0x2020202020202020u;  // a blank becomes zero
      if (word != 0) return p + std::countr_zero(word) / 8;
    }
  }
  while (p < end && *p == ' ')
    ++p;
  return p;
}

// The first byte at or after p that is not a blank; p + 1 must lie
// before `end`. One blank is the common case.
const unsigned char* skip_blanks_before(const unsigned char* p, const unsigned char* end) {
  if (*p == ' ' && *++p == ' ') p = skip_blank_bytes(p, end);
  return p;
}

}  // namespace

// The common statement in one pass over its record, straight from the
// chunk: plain numbers, each followed by a plain separator, as many in a
// row as there are items or until something else stands there. A value
// starting within kPlainMargin bytes of the end of the chunk is left too,
// so that nothing here reads past it. At the value that is left the
// reader stands where that value's search begins, and the general path
// goes on from there; it reads every value the same way. Every byte passed
// is one column, so the column moves once, by the distance covered.
std::size_t ValueListReader::take_plain_values(std::span<const std::reference_wrapper<float>> items,
                                               Statement& statement) {
  static_assert(kPlainMargin >= kShortDecimalReach, "the short form reads no further");
  if (has_peek_ || record_ended_ || tab_blanks_ != 0) return 0;
  const unsigned char* const end = data_ + size_;
  const unsigned char* const from = data_ + pos_;
  const unsigned char* const near_end = size_ - pos_ > kPlainMargin ? end - kPlainMargin : from;
  const unsigned char* p = from;
  std::size_t done = 0;
  while (done < items.size() && p < near_end) {
    const unsigned char* const start = skip_blanks_before(p, end);
    if (start >= near_end) break;
    float number;
    const unsigned char* stop = scan_short_decimal(start, number);
    if (stop == nullptr) {
      // A longer plain number, read in full (into a variable of its own,
      // whose address may be taken, so that `number` can stay in a register).
      float full = 0.0f;
      if (!kStartsPlainNumber[*start]) break;
      stop = scan_plain_number(start, end, full);
      if (stop == nullptr) break;
      number = full;
    }
    if (stop == start || stop >= near_end) break;

    // What follows the value ends it: blanks, then a comma (taken), a line
    // feed (the record end: a separator becomes pending) or anything else
    // (left for the next item); right after the value, a comma, a line
    // feed or a slash. A tab, carriage returns before a separator, or
    // blanks that reach near the end end it too, and the character path
    // takes the separator from the end of the value.
    const unsigned char* const next = skip_blanks_before(stop, end);
    if (next >= near_end) {
      items[done++].get() = number;
      end_value_at(stop, from, statement, done == items.size());
      return done;
    }
    const unsigned char c = *next;
    if (c == ',') {
      items[done++].get() = number;
      p = next + 1;
      continue;
    }
    if (c == '\n') {
      items[done++].get() = number;
      pos_ = static_cast<std::size_t>(next + 1 - data_);
      column_ += static_cast<std::size_t>(next + 1 - from);
      record_ended_ = true;
      statement.pending_separator = true;
      return done;
    }
    if (c == '\t' || c == '\r') {
      if (next == stop && c == '\r' && !ends_value_after_returns(stop)) break;
      items[done++].get() = number;
      end_value_at(stop, from, statement, done == items.size());
      return done;
    }
    if (next == stop && c != '/') break;  // not a separator: the value is not plain
    items[done++].get() = number;
    p = next;
  }
  pos_ = static_cast<std::size_t>(p - data_);
  column_ += static_cast<std::size_t>(p - from);
  return done;
}

// Leaves take_plain_values after a value whose text ends at `stop`: the
// character path takes the separator from there. `last`: the value filled
// the last item.
void ValueListReader::end_value_at(const unsigned char* stop, const unsigned char* from,
                                   Statement& statement, bool last) {
  pos_ = static_cast<std::size_t>(stop - data_);
  column_ += static_cast<std::size_t>(stop - from);
  end_value(statement, last);
}

// Whether a value whose text stops at `stop` ends there: at carriage
// returns (which are dropped) followed by a separator, or at the end of
// the data, which the end of the chunk is only when no data can follow.
bool ValueListReader::ends_value_after_returns(const unsigned char* stop) const {
  const unsigned char* const end = data_ + size_;
  while (stop < end && *stop == '\r')
    ++stop;
  return stop == end ? !chunk_may_continue_ : kEndsPlainValue[*stop];
}

ReadStatus ValueListReader::next_value(Statement& statement, Value& value) {
  // Most values are a number after a few blanks on the same record.
  if (!has_peek_ && !record_ended_ && tab_blanks_ == 0) {
    std::size_t at = pos_;
    while (at < size_ && data_[at] == ' ')
      ++at;
    if (at < size_ && kStartsPlainNumber[data_[at]] && take_plain_value_at(at, value, statement)) {
      return ReadStatus::ok;
    }
  }
  bool after_count = false;  // right after a repeat count's asterisk
  for (;;) {
    // Look for the start of a value, across blank and empty records.
    int c = peek();
    while (c == ' ' || c == kRecordEnd) {
      after_count = false;
      consume();
      if (c == kRecordEnd && !start_record()) return ReadStatus::end_of_file;
      c = peek();
    }
    if (c == '/') {
      value.slash = true;  // left in place: every later item meets it again
      return ReadStatus::ok;
    }
    if (c == ',') {
      consume();
      if (statement.pending_separator) {
        // The comma joins the blanks or record end before it into one separator.
        statement.pending_separator = false;
        continue;
      }
      value.null = true;
      return ReadStatus::ok;
    }

    // A value: gather its characters up to the separator that ends it.
    statement.pending_separator = false;
    if (take_peeked_plain_value(c, value, statement)) return ReadStatus::ok;
    // The text is kept for diagnostic(), together with a repeat count
    // written right before it.
    if (!after_count) {
      text_column_ = column_;
      text_size_ = 0;
    }
    NumberScanner scanner;
    keep_text_char(c);
    scanner.add(static_cast<unsigned char>(c));
    consume();
    for (;;) {
      c = peek();
      if (c == ',' || c == '/' || c == ' ' || c == kRecordEnd || c == '*') break;
      keep_text_char(c);
      scanner.add(static_cast<unsigned char>(c));
      consume();
    }
    if (c == '*') {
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

// A value text that is not valid: the rest of it, up to its separator, is
// read for diagnostic() (the rest of the record is discarded anyway).
ReadStatus ValueListReader::bad_value_text() {
  for (int c = peek(); c != ',' && c != '/' && c != ' ' && c != kRecordEnd; c = peek()) {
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
  int c = peek();
  if (c == ' ') {
    skip_blanks();
    c = peek();
  }
  if (c == ',') {
    consume();
  } else if (c == kRecordEnd) {
    statement.pending_separator = true;
  }
}

// The common case in one pass, straight from the chunk: a value at
// data_[at] (only blanks stand between pos_ and it) whose text lies wholly
// in the chunk, has the plain number form and ends at a separator. On
// success value.number holds it and the reader stands after the value and
// its separator (those in the chunk; end_value takes the others); otherwise
// nothing has changed.
bool ValueListReader::take_plain_value_at(std::size_t at, Value& value, Statement& statement) {
  const unsigned char* const start = data_ + at;
  const unsigned char* const end = data_ + size_;
  float number = 0.0f;
  const unsigned char* const stop = scan_plain_number(start, end, number);
  if (stop == nullptr || stop == start) return false;
  // The value must end here: at a separator, or at carriage returns (which
  // are dropped) followed by one; the end of the chunk counts only when no
  // data can follow it.
  const unsigned char* after = stop;
  while (after < end && *after == '\r')
    ++after;
  if (after == end) {
    if (chunk_may_continue_) return false;
  } else if (*after != ',' && *after != '/' && *after != ' ' && *after != '\n' && *after != '\t') {
    return false;
  }
  value.number = number;
  statement.pending_separator = false;

  // The separator is taken here too when it is plain: blanks, then a comma
  // (taken), a line feed (the record end: a separator becomes pending) or
  // any other character but a tab or carriage return (left for the next
  // item). Everything between pos_ and the new position is one column each.
  const unsigned char* p = stop;
  while (p < end && *p == ' ')
    ++p;
  if (p == end || *p == '\r' || *p == '\t') {
    column_ += static_cast<std::size_t>(stop - data_) - pos_;
    pos_ = static_cast<std::size_t>(stop - data_);
    end_value(statement, value.repeat >= statement.items_left);
    return true;
  }
  if (*p == '\n') {
    record_ended_ = true;
    statement.pending_separator = true;
  }
  if (*p == ',' || *p == '\n') ++p;
  const auto next = static_cast<std::size_t>(p - data_);
  column_ += next - pos_;
  pos_ = next;
  return true;
}

// The same for a value whose first character has been peeked.
bool ValueListReader::take_peeked_plain_value(int first, Value& value, Statement& statement) {
  if (!has_peek_ || tab_blanks_ != 0 || pos_ == 0 || data_[pos_ - 1] != first) return false;
  has_peek_ = false;
  --pos_;
  --column_;
  if (take_plain_value_at(pos_, value, statement)) return true;
  ++pos_;
  ++column_;
  has_peek_ = true;
  return false;
}

}  // namespace gascomp
