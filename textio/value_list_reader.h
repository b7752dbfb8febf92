#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "textio/characters.h"
#include "textio/read_status.h"

namespace gascomp {

// What the reader knows about where and why the last statement failed.
struct ReadDiagnostic {
  // 1-based number of the record where the failure was met (0: none). Every
  // record started from the top of the file counts, blank ones too; for
  // end_of_file it is the last record of the data.
  std::uint64_t record = 0;
  // 1-based column where the offending value text starts, after tab
  // expansion (bad_value for a value text only; 0 otherwise).
  std::uint64_t column = 0;
  // The offending value text as written, at most 40 bytes (bad_value for a
  // value text only; empty otherwise). It runs from the value's first
  // character to the blank, comma, slash or record end that ends it, and
  // takes in a repeat count written right before it ("2*x").
  std::string text;
  // Items of the failed read_values statement that were filled or passed as
  // null before the failure (0 for read_text_field).
  std::size_t values_read = 0;
  // The input limit was passed (the status is bad_value).
  bool limit_reached = false;
};

// What a read_values statement does with the rest of its last record.
enum class RecordRest {
  // Read past it, so that nothing of it is left for the next statement.
  discard,
  // Leave it unread: nothing is read after the character that ends the value
  // filling the last item (or the comma or slash that ends the statement),
  // so a statement that ends the data is done as soon as its items are,
  // however long its record runs or even if it never ends. A later
  // statement still starts on the next record.
  leave_unread,
};

// Reads free-form input statements from a sequential text file.
//
// The file is a sequence of records: a line feed ends a record, carriage
// returns are dropped wherever they stand, a tab becomes blanks up to the
// next multiple of 8 columns, and a last line without a line feed is a
// record too. Every statement starts on a new record and discards the rest
// of its last one (or leaves it unread: RecordRest). Records are taken
// character by character, never stored, so neither a record nor a value
// has a length limit of its own. A UTF-8 byte-order mark (EF BB BF) as the
// very first bytes of the data is skipped; anywhere else those bytes are
// ordinary characters. Numbers are converted in the caller's floating-point
// environment, which the run sets to round to nearest with every exception
// masked.
//
// The whole input is bounded: over its life the reader consumes at most
// max_input_bytes bytes (kMaxInputBytes unless the constructor is given
// another limit), so a file that never ends (/dev/zero, a FIFO fed with
// endless blank records) cannot hold it. A statement that would need to
// consume more returns ReadStatus::bad_value, and so does every statement
// after it; diagnostic().limit_reached tells this failure from the others.
// Input is read in chunks of at most kChunkSize bytes, each only when a
// statement needs its first byte: nothing after the chunk that holds the
// end of the last statement is read, and the limit counts only the chunks
// read.
class ValueListReader {
 public:
  // Far above any case file: a case with remarks takes a few kilobytes.
  static constexpr std::size_t kMaxInputBytes = 1 << 20;

  // Reads from an open file descriptor, which the reader does not close.
  explicit ValueListReader(int fd, std::size_t max_input_bytes = kMaxInputBytes);
  // Reads from bytes held in memory, which must outlive the reader.
  explicit ValueListReader(std::string_view bytes, std::size_t max_input_bytes = kMaxInputBytes);

  ValueListReader(const ValueListReader&) = delete;
  ValueListReader& operator=(const ValueListReader&) = delete;

  // Copies the next record into `field`: its first field.size() characters,
  // blank-padded on the right.
  ReadStatus read_text_field(std::span<char> field);

  // One free-form read into the items, in order. On a status other than
  // ok, the items before the failing one hold their new values and the
  // failing item and all later ones are unchanged. A statement can also
  // fail after its last item, when the limit or a failed read stops it on
  // the rest of its record (RecordRest::discard only); then all its items
  // hold their new values.
  ReadStatus read_values(std::span<const std::reference_wrapper<float>> items,
                         RecordRest rest = RecordRest::discard);
  ReadStatus read_values(std::initializer_list<std::reference_wrapper<float>> items,
                         RecordRest rest = RecordRest::discard) {
    return read_values(std::span(items.begin(), items.size()), rest);
  }

  // What the reader knows about the last statement that returned a status
  // other than ok; statements that succeed leave it as it is.
  const ReadDiagnostic& diagnostic() const { return diagnostic_; }

 private:
  static constexpr int kRecordEnd = -1;

  struct Statement;
  struct Value;

  // Bytes.
  bool fill_buffer();
  std::size_t read_input(unsigned char* into, std::size_t most);
  void skip_byte_order_mark();
  bool at_end_of_data();

  // Records and their characters.
  bool start_statement();
  bool start_record();
  void finish_record();
  // The next character of the record (kRecordEnd at its end), left where
  // it stands until consume(): a byte of the chunk that is a character as
  // it stands is data_[pos_] itself.
  int peek() {
    if (tab_blanks_ == 0 && !record_ended_ && pos_ < size_ && is_record_char(data_[pos_])) {
      return data_[pos_];
    }
    return peek_special();
  }
  int peek_special();
  // The class of a character peek() gave, the record end included.
  static CharClass class_of(int c) {
    return c == kRecordEnd ? CharClass::record_end : kCharClasses[static_cast<unsigned char>(c)];
  }
  void consume() {
    if (tab_blanks_ > 0) {
      --tab_blanks_;
      ++column_;
    } else if (!record_ended_) {
      ++pos_;
      ++column_;
    }
  }
  void skip_blanks();

  // Values.
  ReadStatus take_values(std::span<const std::reference_wrapper<float>> items, std::size_t& done,
                         Statement& statement);
  ReadStatus next_value(Statement& statement, Value& value);
  bool take_values_in_chunk(std::span<const std::reference_wrapper<float>> items, std::size_t& done,
                            Statement& statement);
  bool value_ends_at(const unsigned char* stop) const;
  void end_value(Statement& statement, bool last);
  void keep_text_char(int c) {
    if (text_size_ < kMaxTextBytes) text_[text_size_++] = static_cast<char>(c);
  }
  ReadStatus bad_value_text();
  ReadStatus finish_statement(ReadStatus status, std::size_t values_read, RecordRest rest);
  ReadStatus fail_statement(ReadStatus status, std::size_t values_read);

  int fd_ = -1;
  const unsigned char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t pos_ = 0;
  // More data may follow the current chunk: a value that reaches its end
  // is not known to end there.
  bool chunk_may_continue_ = false;
  bool end_of_data_ = false;
  bool read_failed_ = false;
  bool at_start_ = true;        // nothing read from the descriptor yet
  std::size_t input_left_ = 0;  // bytes the limit still allows
  bool memory_cut_ = false;     // the limit cut the bytes in memory short
  bool limit_reached_ = false;  // data lay beyond the limit

  bool record_ended_ = true;
  std::uint64_t record_ = 0;  // records started so far
  std::uint64_t column_ = 0;  // characters of the record consumed
  unsigned tab_blanks_ = 0;   // blanks of a tab still to come, the next one peeked

  // The value text being gathered on the character path, for diagnostic().
  static constexpr std::size_t kMaxTextBytes = 40;
  std::uint64_t text_column_ = 0;
  std::size_t text_size_ = 0;
  bool text_failed_ = false;  // the statement failed on the text below
  char text_[kMaxTextBytes];
  ReadDiagnostic diagnostic_;

  static constexpr std::size_t kChunkSize = 16384;
  unsigned char chunk_[kChunkSize];
};

}  // namespace gascomp
