#pragma once

#include <cstddef>
#include <cstdint>

namespace gascomp {

// Takes the characters of one free-form value text, one at a time, and
// keeps just what is needed to check and convert it, so that a value text
// of any length is handled in constant memory:
//   - whether the text is a valid number (sign, digits, one point, one
//     exponent letter E/D/Q, one inner sign, or a leading I/N). Every
//     character is checked, except that anything may follow a leading I/N;
//     digits after an inner sign that follows a letter's exponent digits
//     are taken and ignored (1E5-3 reads as 1E5);
//   - a 64-bit decimal mantissa with its exponent adjustment and the
//     written exponent;
//   - whether the text could be a repeat count (digits only) and its value.
class NumberScanner {
 public:
  void add(unsigned char c);

  // True when the text seen so far is non-empty and all decimal digits;
  // the count saturates far above any statement length.
  bool repeat_count(std::uint64_t& count) const;

  bool valid() const { return !invalid_; }

  // The text converted to single precision. Only meaningful when valid().
  float value() const;

 private:
  enum class Phase : std::uint8_t {
    sign,
    first,
    integer,
    fraction,
    exponent_start,
    exponent,
    ignored_exponent,  // digits after a sign that followed the exponent digits
    done               // after a leading I or N: the rest is not looked at
  };

  void add_number_char(unsigned char c);
  void add_integer_digit(unsigned digit);
  void add_fraction_digit(unsigned digit);
  void take_digit(unsigned digit);
  void add_exponent_digit(unsigned digit);

  Phase phase_ = Phase::sign;
  bool empty_ = true;
  bool negative_ = false;
  bool infinity_ = false;
  bool nan_ = false;
  bool invalid_ = false;
  bool seen_point_ = false;
  bool seen_letter_ = false;
  bool seen_inner_sign_ = false;

  bool all_digits_ = true;
  std::uint64_t repeat_ = 0;

  std::uint64_t mantissa_ = 0;
  bool mantissa_full_ = false;
  std::int64_t adjustment_ = 0;
  std::uint64_t pending_zeros_ = 0;

  std::int64_t exponent_ = 0;
  bool exponent_negative_ = false;
  bool exponent_overflow_ = false;
};

// The conversion for the common form of a value text, in one pass: an
// optional sign, digits with at most one point, and an optional exponent
// (letter, sign or both, then digits), at most 19 significant mantissa
// digits and 9 exponent digits. Gives exactly what NumberScanner gives for
// such a text. Returns the position after the longest plain-form prefix of
// [text, end), with its value, or nullptr when that prefix has too many
// digits for this form; a text that does not end there needs the scanner
// (and may be invalid).
const unsigned char* scan_plain_number(const unsigned char* text, const unsigned char* end,
                                       float& value);

// Converts a mantissa and a total decimal exponent to double precision as
// the reader does: mantissa truncated to 53 bits, then scaled by a power of
// ten made by repeated squaring (two divisions below 10^-307).
double scale_decimal(std::uint64_t mantissa, std::int64_t exponent);

}  // namespace gascomp
