#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string_view>

#include "textio/read_status.h"

namespace gascomp {

// Reads free-form input statements from a sequential text file.
//
// The file is a sequence of records: a line feed ends a record, carriage
// returns are dropped wherever they stand, a tab becomes blanks up to the
// next multiple of 8 columns, and a last line without a line feed is a
// record too. Every statement starts on a new record and discards the rest
// of its last one. Records are taken character by character, never stored,
// so neither a record nor a value has a length limit. Numbers are converted
// in the caller's floating-point environment, which the run sets to round
// to nearest with every exception masked.
class ValueListReader {
 public:
  // Reads from an open file descriptor, which the reader does not close.
  explicit ValueListReader(int fd);
  // Reads from bytes held in memory, which must outlive the reader.
  explicit ValueListReader(std::string_view bytes);

  ValueListReader(const ValueListReader&) = delete;
  ValueListReader& operator=(const ValueListReader&) = delete;

  // Copies the next record into `field`: its first field.size() characters,
  // blank-padded on the right.
  ReadStatus read_text_field(std::span<char> field);

  // One free-form read into the items, in order. On a status other than
  // ok, the items before the failing one hold their new values and the
  // failing item and all later ones are unchanged.
  ReadStatus read_values(std::span<const std::reference_wrapper<float>> items);
  ReadStatus read_values(std::initializer_list<std::reference_wrapper<float>> items) {
    return read_values(std::span(items.begin(), items.size()));
  }

 private:
  static constexpr int kRecordEnd = -1;

  struct Statement;
  struct Value;

  // Bytes.
  bool fill_buffer();
  bool at_end_of_data();

  // Records and their characters.
  bool start_statement();
  bool start_record();
  void finish_record();
  // The next character of the record (kRecordEnd at its end), kept until
  // consume(). Plain bytes of the current chunk are taken inline.
  int peek() {
    if (has_peek_) return peek_;
    if (!record_ended_ && tab_blanks_ == 0 && pos_ < size_) {
      const unsigned char byte = data_[pos_];
      if (byte != '\n' && byte != '\r' && byte != '\t') {
        ++pos_;
        ++column_;
        peek_ = byte;
        has_peek_ = true;
        return byte;
      }
    }
    return peek_slow();
  }
  int peek_slow();
  void consume() { has_peek_ = false; }
  int fetch_char();
  void skip_blanks();

  ReadStatus next_value(Statement& statement, Value& value);
  bool take_plain_value_at(std::size_t at, float& number, Statement& statement);
  bool take_peeked_plain_value(int first, float& number, Statement& statement);
  void end_value(Statement& statement);
  ReadStatus finish_statement(ReadStatus status);

  int fd_ = -1;
  const unsigned char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t pos_ = 0;
  bool end_of_data_ = false;
  bool read_failed_ = false;

  bool record_ended_ = true;
  std::uint64_t column_ = 0;
  unsigned tab_blanks_ = 0;
  bool has_peek_ = false;
  int peek_ = kRecordEnd;

  static constexpr std::size_t kChunkSize = 16384;
  unsigned char chunk_[kChunkSize];
};

}  // namespace gascomp
