#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "textio/power_of_ten.h"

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

// Converts a mantissa and a total decimal exponent to double precision as
// the reader does: mantissa truncated to 53 bits, then scaled by a power of
// ten made by repeated squaring (two divisions below 10^-307).
double scale_decimal(std::uint64_t mantissa, std::int64_t exponent);

// scan_plain_number one byte at a time, for any text; scan_plain_number
// itself takes the common case eight bytes at a time and gives the same.
const unsigned char* scan_plain_bytewise(const unsigned char* text, const unsigned char* end,
                                         float& value);

namespace plain_number {

// Eight bytes of text as one word, the first byte lowest.
inline std::uint64_t load_eight(const unsigned char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

// The top bit of every byte of the word that is not a digit, each byte
// judged on its own: a byte is a digit when its top bit is clear and its
// low seven bits lie in '0' to '9', that is, when adding 0x46 to them
// does not reach the top bit (they are below ':') and adding 0x50 does
// (they are '0' or more). No sum leaves its byte.
inline std::uint64_t non_digit_bytes(std::uint64_t word) {
  const std::uint64_t low = word & 0x7F7F7F7F7F7F7F7Fu;
  return ((low + 0x4646464646464646u) | ~(low + 0x5050505050505050u) | word) & 0x8080808080808080u;
}

// The number of digits (0 to 8) the eight bytes begin with.
inline int digit_run(std::uint64_t word) {
  const std::uint64_t non_digits = non_digit_bytes(word);
  return non_digits == 0 ? 8 : std::countr_zero(non_digits) / 8;
}

// The value of the first n digits (1 to 8) of a word: the digits are moved
// to the top, zeros fill in below them as leading zeros, and pairs, fours
// and eights are combined by three multiplications.
inline std::uint64_t digits_value(std::uint64_t word, int n) {
  word = (word - 0x3030303030303030u) << (8 * (8 - n));
  word = word * 10 + (word >> 8);
  return (((word & 0x000000FF000000FFu) * 0x000F424000000064u) +
          (((word >> 16) & 0x000000FF000000FFu) * 0x0000271000000001u)) >>
         32;
}

inline constexpr std::uint64_t kPowersOfTen[9] = {1,      10,      100,      1000,     10000,
                                                  100000, 1000000, 10000000, 100000000};

inline bool is_sign(unsigned char c) {
  return c == '+' || c == '-';
}
inline bool is_exponent_letter(unsigned char c) {
  return c == 'E' || c == 'e' || c == 'D' || c == 'd' || c == 'Q' || c == 'q';
}

// Bytes that can start an exponent: a letter or a sign, looked up at once.
inline constexpr std::array<bool, 256> kStartsExponent = [] {
  std::array<bool, 256> starts{};
  starts['E'] = starts['e'] = starts['D'] = starts['d'] = starts['Q'] = starts['q'] = true;
  starts['+'] = starts['-'] = true;
  return starts;
}();

// Bytes that, right after the digits the one-load form has taken, would
// make the number longer: a digit, or the start of an exponent.
inline constexpr std::array<bool, 256> kContinuesNumber = [] {
  std::array<bool, 256> continues = kStartsExponent;
  for (unsigned char c = '0'; c <= '9'; ++c)
    continues[c] = true;
  return continues;
}();

}  // namespace plain_number

// The short form of a value text from a single eight-byte load: an
// optional sign, then at most seven digits with at most one point among
// them, not followed by a digit or by the start of an exponent. Returns the
// position after it, with its value, or nullptr for any other text (which
// scan_plain_number then takes). Reads the kShortDecimalReach bytes from
// text on, whatever the text.
//
// The point is taken out of the word and the digits around it are
// converted together. Exact: a mantissa below 10^7 (< 2^53) and the power
// 10^f of its f <= 7 fraction digits (one of kExactPowersOfTen) are both
// exact in double, so the one division is correctly rounded. Whether
// trailing fraction zeros are counted in the mantissa or not, the quotient
// is the same number, so the result is what scan_plain_number gives.
inline constexpr std::ptrdiff_t kShortDecimalReach = 10;
inline const unsigned char* scan_short_decimal(const unsigned char* text, float& value) {
  using namespace plain_number;
  if constexpr (std::endian::native != std::endian::little) return nullptr;
  const unsigned char* p = text;
  bool negative = false;
  if (is_sign(*p)) negative = *p++ == '-';
  const std::uint64_t word = load_eight(p);
  const std::uint64_t non_digits = non_digit_bytes(word);
  if (non_digits == 0) return nullptr;
  const int integer_digits = std::countr_zero(non_digits) / 8;
  std::uint64_t digits = word;
  int count = integer_digits;  // digits of the mantissa
  int fraction_digits = 0;
  int length = integer_digits;  // bytes of the number after the sign
  if (((word >> (8 * integer_digits)) & 0xFF) == '.') {
    // The fraction runs to the next non-digit; the bytes after the point
    // move down over it.
    const std::uint64_t after_point = non_digits & (non_digits - 1);
    length = after_point == 0 ? 8 : std::countr_zero(after_point) / 8;
    count = length - 1;
    fraction_digits = count - integer_digits;
    const std::uint64_t below_point = (std::uint64_t{1} << (8 * integer_digits)) - 1;
    digits = (word & below_point) | ((word >> 8) & ~below_point);
  }
  // A digit can follow only eight bytes of number.
  if (kContinuesNumber[p[length]]) return nullptr;
  if (count == 0) {
    value = negative ? -0.0f : 0.0f;
    return p + length;
  }
  const double x =
      static_cast<double>(digits_value(digits, count)) / kExactPowersOfTen[fraction_digits];
  value = static_cast<float>(negative ? -x : x);
  return p + length;
}

// The conversion for the common form of a value text, in one pass: an
// optional sign, digits with at most one point, and an optional exponent
// (letter, sign or both, then digits), at most 19 significant mantissa
// digits and 9 exponent digits. Gives exactly what NumberScanner gives for
// such a text. Returns the position after the longest plain-form prefix of
// [text, end), with its value, or nullptr when that prefix has too many
// digits for this form; a text that does not end there needs the scanner
// (and may be invalid).
//
// Digits are taken eight bytes at a time while at least eight bytes remain
// at each load. An integer part and a fraction of at most seven digits
// each hold at most 14 significant digits: within the 19 of the form, and
// below 2^53, so the mantissa is exact in double; with a total exponent of
// at most 22 in magnitude the power of ten is exact too, and one
// multiplication or division (by 10^0 = 1 for none, which changes
// nothing) gives scale_decimal's result. Anything else goes byte by byte.
inline const unsigned char* scan_plain_number(const unsigned char* text, const unsigned char* end,
                                              float& value) {
  using namespace plain_number;
  if constexpr (std::endian::native != std::endian::little) {
    return scan_plain_bytewise(text, end, value);
  }
  if (end - text >= kShortDecimalReach) {
    if (const unsigned char* const stop = scan_short_decimal(text, value)) return stop;
  }
  const unsigned char* p = text;
  bool negative = false;
  if (p < end && is_sign(*p)) negative = *p++ == '-';
  if (end - p < 8) return scan_plain_bytewise(text, end, value);
  std::uint64_t word = load_eight(p);
  const int integer_digits = digit_run(word);
  if (integer_digits == 8) return scan_plain_bytewise(text, end, value);
  std::uint64_t mantissa = integer_digits == 0 ? 0 : digits_value(word, integer_digits);
  std::int64_t exponent = 0;
  p += integer_digits;
  if (*p == '.') {
    ++p;
    if (end - p < 8) return scan_plain_bytewise(text, end, value);
    word = load_eight(p);
    const int fraction_digits = digit_run(word);
    if (fraction_digits == 8) return scan_plain_bytewise(text, end, value);
    // Fraction digits up to the last nonzero one are taken (zeros before
    // the first nonzero one add nothing to the value, only to the
    // exponent); trailing zeros never are. 0x7F added to a digit's value
    // sets its top bit unless the digit is 0.
    const std::uint64_t in_run =
        fraction_digits == 0 ? 0 : ~std::uint64_t{0} >> (64 - 8 * fraction_digits);
    const std::uint64_t nonzero =
        ((word - 0x3030303030303030u) + 0x7F7F7F7F7F7F7F7Fu) & 0x8080808080808080u & in_run;
    if (nonzero != 0) {
      const int taken = (63 - std::countl_zero(nonzero)) / 8 + 1;
      mantissa = mantissa * kPowersOfTen[taken] + digits_value(word, taken);
      exponent = -taken;
    }
    p += fraction_digits;
  }

  // Exponent: a letter, a sign, or a letter and a sign, then digits.
  if (kStartsExponent[*p]) {
    if (is_exponent_letter(*p)) ++p;
    bool exponent_negative = false;
    if (p < end && is_sign(*p)) exponent_negative = *p++ == '-';
    const unsigned char* const digits = p;
    std::int64_t written = 0;
    for (; p < end && *p >= '0' && *p <= '9'; ++p) {
      if (p - digits == 9) return nullptr;  // longer exponents go to the scanner
      written = written * 10 + (*p - '0');
    }
    exponent += exponent_negative ? -written : written;
  }

  if (mantissa == 0) {
    value = negative ? -0.0f : 0.0f;
    return p;
  }
  double x = static_cast<double>(mantissa);
  if (exponent > 0 && exponent <= static_cast<std::int64_t>(kLargestExactPowerOfTen)) {
    x *= kExactPowersOfTen[exponent];
  } else if (exponent <= 0 && exponent >= -static_cast<std::int64_t>(kLargestExactPowerOfTen)) {
    x /= kExactPowersOfTen[-exponent];
  } else {
    x = scale_decimal(mantissa, exponent);
  }
  value = static_cast<float>(negative ? -x : x);
  return p;
}

}  // namespace gascomp
