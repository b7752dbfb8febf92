#include "textio/record_buffer.h"

#include <cstring>
#include <new>

namespace gascomp {

bool RecordBuffer::reserve(std::size_t size) {
  if (size <= capacity_) return true;
  const std::size_t grown = (size + kStep - 1) / kStep * kStep;
  std::unique_ptr<char[]> chars(new (std::nothrow) char[grown]);
  if (!chars) return false;
  std::memcpy(chars.get(), chars_, length_);
  heap_ = std::move(chars);
  chars_ = heap_.get();
  capacity_ = grown;
  return true;
}

// claim() when the record must grow, blanks must fill a gap left by a move
// past the end, or a failure has to be met.
char* RecordBuffer::claim_slow(std::size_t count) {
  const std::size_t end = position_ + count;
  // Two extra bytes keep room for the CR LF that ends the record.
  if (failed_ || end < position_ || !reserve(end + 2)) {
    failed_ = true;
    return nullptr;
  }
  if (position_ > length_) std::memset(chars_ + length_, ' ', position_ - length_);
  char* at = chars_ + position_;
  position_ = end;
  if (end > length_) length_ = end;
  return at;
}

std::string_view RecordBuffer::finish() {
  chars_[length_] = '\r';
  chars_[length_ + 1] = '\n';
  const std::string_view record(chars_, length_ + 2);
  position_ = 0;
  length_ = 0;
  return record;
}

}  // namespace gascomp
