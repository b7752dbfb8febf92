#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace gascomp {

// The record under construction: its characters, the position where the
// next character goes (0-based) and its length (one past the highest
// column written). Moving the position never changes the length, so blanks
// left by a skip or tab appear only when something is written further right.
class RecordBuffer {
 public:
  RecordBuffer() = default;
  RecordBuffer(const RecordBuffer&) = delete;
  RecordBuffer& operator=(const RecordBuffer&) = delete;

  std::size_t position() const { return position_; }
  std::size_t length() const { return length_; }
  bool failed() const { return failed_; }

  void move_to(std::size_t position) { position_ = position; }

  // Room for `count` characters at the position; the position moves past
  // them. Returns nullptr when memory for the record cannot be obtained.
  char* claim(std::size_t count);
  void put(std::string_view text);

  // The finished record followed by CR LF. The record is then empty again.
  std::string_view finish();

 private:
  static constexpr std::size_t kStep = 8192;
  bool reserve(std::size_t size);

  char inline_[kStep];
  std::unique_ptr<char[]> heap_;
  char* chars_ = inline_;
  std::size_t capacity_ = kStep;
  std::size_t position_ = 0;
  std::size_t length_ = 0;
  bool failed_ = false;
};

}  // namespace gascomp
