#include "textio/value_list_reader.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "textio/number_scanner.h"

namespace gascomp {

// What one statement carries from item to item.
struct ValueListReader::Statement {
  std::uint64_t repeats_left = 0;
  bool repeat_null = false;
  float repeat_value = 0.0f;
  bool pending_separator = false;
};

// What the search for one item's value found.
struct ValueListReader::Value {
  bool slash = false;
  bool null = false;
  float number = 0.0f;
  std::uint64_t repeat = 1;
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

ValueListReader::ValueListReader(int fd) : fd_(fd), data_(chunk_) {}

ValueListReader::ValueListReader(std::string_view bytes)
    : data_(reinterpret_cast<const unsigned char*>(bytes.data())), size_(bytes.size()) {}

bool ValueListReader::fill_buffer() {
  if (end_of_data_) return false;
  if (fd_ < 0) {
    end_of_data_ = true;
    return false;
  }
  for (;;) {
    const ssize_t n = ::read(fd_, chunk_, kChunkSize);
    if (n > 0) {
      size_ = static_cast<std::size_t>(n);
      pos_ = 0;
      return true;
    }
    if (n < 0 && errno == EINTR) continue;
    // A failed read ends the data like the end of the file does; the
    // statement that meets it reports end_of_file.
    if (n < 0) read_failed_ = true;
    end_of_data_ = true;
    return false;
  }
}

bool ValueListReader::at_end_of_data() {
  return pos_ == size_ && !fill_buffer();
}

bool ValueListReader::start_record() {
  if (at_end_of_data()) return false;
  record_ended_ = false;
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

ReadStatus ValueListReader::finish_statement(ReadStatus status) {
  finish_record();
  if (read_failed_ && status == ReadStatus::ok) return ReadStatus::end_of_file;
  return status;
}

ReadStatus ValueListReader::read_text_field(std::span<char> field) {
  if (!start_statement()) return ReadStatus::end_of_file;
  std::size_t n = 0;
  for (; n < field.size(); ++n) {
    const int c = peek();
    if (c == kRecordEnd) break;
    field[n] = static_cast<char>(c);
    consume();
  }
  for (; n < field.size(); ++n)
    field[n] = ' ';
  return finish_statement(ReadStatus::ok);
}

ReadStatus ValueListReader::read_values(std::span<const std::reference_wrapper<float>> items) {
  if (!start_statement()) return ReadStatus::end_of_file;
  Statement statement;
  ReadStatus status = ReadStatus::ok;
  for (float& item : items) {
    if (statement.repeats_left > 0) {
      --statement.repeats_left;
      if (!statement.repeat_null) item = statement.repeat_value;
      continue;
    }
    Value value;
    status = next_value(statement, value);
    if (status != ReadStatus::ok || value.slash) break;
    if (!value.null) item = value.number;
    statement.repeats_left = value.repeat - 1;
    statement.repeat_null = value.null;
    statement.repeat_value = value.number;
  }
  return finish_statement(status);
}

namespace {

// Bytes that can begin a number of the plain form: a digit, a point or a sign.
constexpr std::array<bool, 256> kStartsPlainNumber = [] {
  std::array<bool, 256> starts{};
  for (const unsigned char c : {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '.', '+', '-'})
    starts[c] = true;
  return starts;
}();

}  // namespace

ReadStatus ValueListReader::next_value(Statement& statement, Value& value) {
  // Most values are a number after a few blanks on the same record.
  if (!has_peek_ && !record_ended_ && tab_blanks_ == 0) {
    std::size_t at = pos_;
    while (at < size_ && data_[at] == ' ')
      ++at;
    if (at < size_ && kStartsPlainNumber[data_[at]] &&
        take_plain_value_at(at, value.number, statement)) {
      return ReadStatus::ok;
    }
  }
  for (;;) {
    // Look for the start of a value, across blank and empty records.
    int c = peek();
    while (c == ' ' || c == kRecordEnd) {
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
    if (take_peeked_plain_value(c, value.number, statement)) return ReadStatus::ok;
    NumberScanner scanner;
    scanner.add(static_cast<unsigned char>(c));
    consume();
    for (;;) {
      c = peek();
      if (c == ',' || c == '/' || c == ' ' || c == kRecordEnd || c == '*') break;
      scanner.add(static_cast<unsigned char>(c));
      consume();
    }
    if (c == '*') {
      // What came before the asterisk is a repeat count for the value after it.
      consume();
      if (!scanner.repeat_count(value.repeat)) return ReadStatus::bad_value;
      if (value.repeat == 0) value.repeat = 1;
      continue;
    }
    end_value(statement);
    if (!scanner.valid()) return ReadStatus::bad_value;
    value.number = scanner.value();
    return ReadStatus::ok;
  }
}

// The separator after a value: a comma is consumed; blanks are skipped
// together with a comma after them; blanks or a record end that reach the
// end of the record leave a separator pending; a slash stays for the next item.
void ValueListReader::end_value(Statement& statement) {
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
// success the reader stands after the value and its separator; otherwise
// nothing has changed.
bool ValueListReader::take_plain_value_at(std::size_t at, float& number, Statement& statement) {
  const unsigned char* const start = data_ + at;
  const unsigned char* const end = data_ + size_;
  float value = 0.0f;
  const unsigned char* const stop = scan_plain_number(start, end, value);
  if (stop == nullptr || stop == start) return false;
  // The value must end here: at a separator, or at carriage returns (which
  // are dropped) followed by one; the end of the chunk counts only when it
  // is the end of the data.
  const unsigned char* after = stop;
  while (after < end && *after == '\r')
    ++after;
  if (after == end) {
    if (fd_ >= 0 && !end_of_data_) return false;
  } else if (*after != ',' && *after != '/' && *after != ' ' && *after != '\n' && *after != '\t') {
    return false;
  }
  number = value;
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
    end_value(statement);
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
bool ValueListReader::take_peeked_plain_value(int first, float& number, Statement& statement) {
  if (!has_peek_ || tab_blanks_ != 0 || pos_ == 0 || data_[pos_ - 1] != first) return false;
  has_peek_ = false;
  --pos_;
  --column_;
  if (take_plain_value_at(pos_, number, statement)) return true;
  ++pos_;
  ++column_;
  has_peek_ = true;
  return false;
}

}  // namespace gascomp
