#pragma once

#include <cstddef>
#include <cstring>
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
  // Inline while the record stays within the buffer.
  char* claim(std::size_t count) {
    // Two extra bytes keep room for the CR LF that ends the record; the
    // length never comes closer to the capacity than that.
    if (position_ > capacity_ - 2 || count > capacity_ - 2 - position_ || failed_) {
      return claim_slow(count);
    }
    // Blanks fill the gap a skip or tab past the end left. A short gap
    // takes a fixed 64 blanks (a few stores, no call) where the buffer has
    // room for them: the bytes beyond the gap lie past the record's length
    // and are overwritten or never shown.
    if (position_ > length_) {
      if (position_ - length_ <= kShortGap && capacity_ - length_ >= kShortGap) {
        std::memset(chars_ + length_, ' ', kShortGap);
      } else {
        std::memset(chars_ + length_, ' ', position_ - length_);
      }
    }
    char* at = chars_ + position_;
    const std::size_t end = position_ + count;
    position_ = end;
    if (end > length_) length_ = end;
    return at;
  }
  void put(std::string_view text) {
    if (char* at = claim(text.size())) std::memcpy(at, text.data(), text.size());
  }
  // `count` copies of c.
  void fill(char c, std::size_t count) {
    if (char* at = claim(count)) std::memset(at, c, count);
  }

  // The finished record followed by CR LF. The record is then empty again.
  std::string_view finish();

 private:
  static constexpr std::size_t kStep = 8192;
  static constexpr std::size_t kShortGap = 64;
  bool reserve(std::size_t size);
  char* claim_slow(std::size_t count);

  char inline_[kStep];
  std::unique_ptr<char[]> heap_;
  char* chars_ = inline_;
  std::size_t capacity_ = kStep;
  std::size_t position_ = 0;
  std::size_t length_ = 0;
  bool failed_ = false;
};

}  // namespace gascomp
