#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/bit_cast.h"
#include "textio/characters.h"
#include "textio/power_of_ten.h"

namespace gascomp {

// Converts a mantissa and a total decimal exponent to double precision as
// the reader does: mantissa truncated to 53 bits, then scaled by a power of
// ten made by repeated squaring (two divisions below 10^-307).
double scale_decimal(std::uint64_t mantissa, std::int64_t exponent);

// Takes the characters of one free-form value text and keeps just what is
// needed to check and convert it, so that a value text of any length is
// handled in constant memory:
//   - whether the text is a valid number (sign, digits, one point, one
//     exponent letter E/D/Q, one inner sign, or a leading I/N). Every
//     character is checked, except that anything may follow a leading I/N;
//     digits after an inner sign that follows a letter's exponent digits
//     are taken and ignored (1E5-3 reads as 1E5);
//   - a 64-bit decimal mantissa with its exponent adjustment and the
//     written exponent;
//   - whether the text could be a repeat count (digits only) and its value.
// It is the reader's only number conversion: the character path gives it
// one character at a time, the fast path runs of bytes, and both go
// through the same states.
class NumberScanner {
 public:
  // Takes the characters of a value text from `text` on, up to the first
  // byte that is not one (a separator, an asterisk, a line feed, a
  // carriage return, a tab) or to `end`, and returns where it stopped.
  // Only a text stopped at `end` can go on in a later call.
  const unsigned char* add(const unsigned char* text, const unsigned char* end) {
    if (state_ == State::empty && end - text >= kShortReach) [[likely]] {
      if (const unsigned char* const stop = add_short_text(text)) [[likely]]
        return stop;
    }
    while (text < end) {
      const CharClass kind = kCharClasses[*text];
      if (kind == CharClass::digit) {
        text = add_digits(text, end);
      } else if (is_value_char(kind)) {
        add_non_digit(*text++, kind);
      } else {
        break;
      }
    }
    return text;
  }
  // One character, whatever it is: one that is no character of a value
  // text makes the text invalid (unless a leading I or N came before it).
  void add(unsigned char c) {
    const CharClass kind = kCharClasses[c];
    if (kind == CharClass::digit) {
      add_digits(&c, &c + 1);
    } else {
      add_non_digit(c, kind);
    }
  }

  // True when the text seen so far is non-empty and all decimal digits;
  // the count is held at 2^64 - 1 beyond it, far above any statement length.
  bool repeat_count(std::uint64_t& count) const {
    if (state_ != State::count) return false;
    count = mantissa_full_ ? std::numeric_limits<std::uint64_t>::max() : mantissa_;
    return true;
  }

  bool valid() const { return state_ != State::invalid; }

  // The text converted to single precision. Only meaningful when valid().
  float value() const {
    // scale_decimal's result, without its call where the mantissa and the
    // power of ten are both exact (dividing by 10^0 = 1 changes nothing).
    // Before an exponent letter (the states up to fraction) the exponent is
    // the adjustment alone, which is never above zero while the mantissa is
    // below 2^53, and a zero mantissa gives the zero of the text's sign, as
    // other_value does. Checked first: it is the common text.
    static_assert(State::empty < State::fraction && State::count < State::fraction &&
                  State::after_sign < State::fraction && State::integer < State::fraction &&
                  State::fraction < State::exponent_start && State::fraction < State::special);
    if (state_ <= State::fraction && mantissa_ < kExactMantissa &&
        static_cast<std::uint64_t>(-adjustment_) <= kExactPower) [[likely]] {
      const double x = static_cast<double>(mantissa_) / kExactPowersOfTen[-adjustment_];
      return static_cast<float>(negative_ ? -x : x);
    }
    // After an exponent letter; a zero mantissa (an infinity or a NaN too)
    // is left to the rest.
    const std::int64_t exponent = (exponent_negative_ ? -exponent_ : exponent_) + adjustment_;
    if (mantissa_ - 1 < kExactMantissa - 1 &&
        static_cast<std::uint64_t>(-exponent) <= kExactPower && !exponent_overflow_) {
      const double x = static_cast<double>(mantissa_) / kExactPowersOfTen[-exponent];
      return static_cast<float>(negative_ ? -x : x);
    }
    return other_value(exponent);
  }

 private:
  enum class State : std::uint8_t {
    empty,
    count,              // digits only so far
    after_sign,         // a leading sign alone
    integer,            // integer digits after a leading sign
    fraction,           // after the point
    exponent_start,     // after the exponent letter
    exponent_unsigned,  // the letter's exponent digits: one sign may follow
    exponent_signed,    // after the exponent's sign: only digits may follow
    ignored,            // digits after a sign that followed the exponent digits
    special,            // after a leading I or N: the rest is not looked at
    invalid,
  };

  static constexpr std::uint64_t kExactMantissa = std::uint64_t{1} << 53;
  static constexpr std::uint64_t kExactPower = kLargestExactPowerOfTen;
  static constexpr std::int64_t kMaxExponent = std::numeric_limits<std::int32_t>::max();
  // Below this, ten times the mantissa plus any digit fits in 64 bits.
  static constexpr std::uint64_t kRoomForAnyDigit = std::numeric_limits<std::uint64_t>::max() / 10;

  static bool is_digit(unsigned char c) { return kCharClasses[c] == CharClass::digit; }

  // The common short text at once, from the empty state: an optional
  // sign, then one to seven digits with at most one point among them,
  // ending within the eight bytes loaded after the sign at a byte that is
  // no character of a value text. Returns where it ends, or nullptr for any
  // other text (a point alone too), which the steps one character at a
  // time then take. It is written for few operations, which is what its
  // speed is bound by: the bytes are turned into digit values once, and
  // the same word gives both the marks and the mantissa.
  //
  // The fraction's trailing zeros are taken into the mantissa here, where
  // one at a time they stay pending. That gives the same value: the
  // mantissa (below 10^7) and the power of ten (at most 10^7) are exact
  // either way, so value() divides the same number exactly once; and no
  // character follows that could scale it further.
  const unsigned char* add_short_text(const unsigned char* text) {
    const unsigned char* p = text;
    bool negative = false;
    if (*p == kPlus || *p == kMinus) negative = *p++ == kMinus;
    const std::uint64_t word = load_eight(p);
    // Each byte less '0': a digit's value for a digit (a digit's bits above
    // the low four are those of '0', so subtracting is the exclusive or).
    const std::uint64_t values = word ^ kZeros;
    const std::uint64_t non_digits = non_digit_bytes(values);
    if (non_digits == 0) [[unlikely]]
      return nullptr;
    const int integer_digits = std::countr_zero(non_digits) / 8;
    if (((values >> (8 * integer_digits)) & 0xFF) != (kPoint ^ '0')) {
      if (integer_digits == 0 || is_value_char(kCharClasses[(word >> (8 * integer_digits)) & 0xFF]))
        return nullptr;
      mantissa_ = digits_value(values, integer_digits);
      negative_ = negative;
      state_ = p != text ? State::integer : State::count;
      return p + integer_digits;
    }
    // The fraction runs to the next non-digit; the digits after the point
    // move down over it. A point alone is left to the steps.
    const std::uint64_t after_point = non_digits & (non_digits - 1);
    if (after_point == 0) [[unlikely]]
      return nullptr;
    const int length = std::countr_zero(after_point) / 8;  // bytes after the sign
    if (length == 1 || is_value_char(kCharClasses[(word >> (8 * length)) & 0xFF])) [[unlikely]]
      return nullptr;
    const std::uint64_t below_point = kLowBytes[integer_digits];
    mantissa_ = digits_value((values & below_point) | ((values >> 8) & ~below_point), length - 1);
    adjustment_ = integer_digits + 1 - length;
    negative_ = negative;
    state_ = State::fraction;
    return p + length;
  }

  // A run of digits from `text` (a digit) on, in the current state.
  const unsigned char* add_digits(const unsigned char* text, const unsigned char* end) {
    switch (state_) {
      case State::empty:
        state_ = State::count;
        return add_integer_digits(text, end);
      case State::after_sign:
        state_ = State::integer;
        return add_integer_digits(text, end);
      case State::count:
      case State::integer:
        return add_integer_digits(text, end);
      case State::fraction:
        return add_fraction_digits(text, end);
      case State::exponent_start:
        state_ = State::exponent_unsigned;
        return add_exponent_digits(text, end);
      case State::exponent_unsigned:
      case State::exponent_signed:
        return add_exponent_digits(text, end);
      default:
        break;
    }
    while (text < end && is_digit(*text))  // digits that change nothing
      ++text;
    return text;
  }

  void add_non_digit(unsigned char c, CharClass kind) {
    switch (state_) {
      case State::empty:
        if (kind == CharClass::sign) {
          negative_ = c == '-';
          state_ = State::after_sign;
          return;
        }
        [[fallthrough]];
      case State::after_sign:
        if (kind == CharClass::infinity_letter || kind == CharClass::nan_letter) {
          special_ = kind;
          state_ = State::special;
          return;
        }
        [[fallthrough]];
      case State::count:
      case State::integer:
        if (kind == CharClass::point) {
          state_ = State::fraction;
          return;
        }
        [[fallthrough]];
      case State::fraction:
        if (kind == CharClass::exponent_letter) {
          state_ = State::exponent_start;
          return;
        }
        [[fallthrough]];
      case State::exponent_start:
        if (kind == CharClass::sign) {
          exponent_negative_ = c == '-';
          state_ = State::exponent_signed;
          return;
        }
        state_ = State::invalid;
        return;
      case State::exponent_unsigned:
        state_ = kind == CharClass::sign ? State::ignored : State::invalid;
        return;
      case State::exponent_signed:
      case State::ignored:
        state_ = State::invalid;
        return;
      case State::special:
      case State::invalid:
        return;
    }
  }

  // Integer digits that no longer fit in 64 bits raise the exponent.
  const unsigned char* add_integer_digits(const unsigned char* text, const unsigned char* end) {
    std::uint64_t mantissa = mantissa_;
    for (; text < end && is_digit(*text); ++text) {
      const unsigned digit = static_cast<unsigned>(*text - '0');
      if (mantissa < kRoomForAnyDigit || (!mantissa_full_ && fits(mantissa, digit))) {
        mantissa = mantissa * 10 + digit;
      } else {
        mantissa_full_ = true;
        ++adjustment_;
      }
    }
    mantissa_ = mantissa;
    return text;
  }

  // Zeros after the point count only when a nonzero digit follows; before
  // the first significant digit they only lower the exponent. Digits that
  // no longer fit are ignored.
  const unsigned char* add_fraction_digits(const unsigned char* text, const unsigned char* end) {
    std::uint64_t mantissa = mantissa_;
    std::int64_t adjustment = adjustment_;
    std::uint64_t pending_zeros = pending_zeros_;
    for (; text < end && is_digit(*text); ++text) {
      const unsigned digit = static_cast<unsigned>(*text - '0');
      if (digit == 0) {
        ++pending_zeros;
        continue;
      }
      if (mantissa == 0) {
        adjustment -= static_cast<std::int64_t>(pending_zeros);
        pending_zeros = 0;
      }
      for (; pending_zeros != 0 && !mantissa_full_; --pending_zeros)
        take_fraction_digit(mantissa, adjustment, 0);
      pending_zeros = 0;
      take_fraction_digit(mantissa, adjustment, digit);
    }
    mantissa_ = mantissa;
    adjustment_ = adjustment;
    pending_zeros_ = pending_zeros;
    return text;
  }

  void take_fraction_digit(std::uint64_t& mantissa, std::int64_t& adjustment, unsigned digit) {
    if (mantissa < kRoomForAnyDigit || (!mantissa_full_ && fits(mantissa, digit))) {
      mantissa = mantissa * 10 + digit;
      --adjustment;
    } else {
      mantissa_full_ = true;
    }
  }

  const unsigned char* add_exponent_digits(const unsigned char* text, const unsigned char* end) {
    for (; text < end && is_digit(*text); ++text) {
      if (exponent_overflow_) continue;
      exponent_ = exponent_ * 10 + (*text - '0');
      if (exponent_ > kMaxExponent) exponent_overflow_ = true;
    }
    return text;
  }

  // Eight bytes of text as one word, the first byte lowest.
  static std::uint64_t load_eight(const unsigned char* text) {
    std::uint64_t word = 0;
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(&word, text, sizeof word);
    } else {
      for (int n = 7; n >= 0; --n)
        word = word << 8 | text[n];
    }
    return word;
  }

  static constexpr std::uint64_t kZeros = 0x3030303030303030u;  // '0' in every byte

  // The top bit of the bytes of the word (each a character less '0', as
  // an exclusive or) that are not a digit's value 0 to 9: a byte is marked
  // when its top bit is set or adding 0x76 to it reaches the top bit (it is
  // 10 or more). Only a byte that is marked may carry into the byte after
  // it, so the marks are exact up to the first marked byte, and up to the
  // second when the first is a point (0x1E, which does not carry); the
  // bytes after those are never looked at.
  static std::uint64_t non_digit_bytes(std::uint64_t values) {
    return ((values + 0x7676767676767676u) | values) & 0x8080808080808080u;
  }

  // The number the first n digit values (1 to 8) of a word make: they are
  // moved to the top, zeros fill in below them as leading zeros, and pairs,
  // fours and eights are combined by three multiplications.
  static std::uint64_t digits_value(std::uint64_t values, int n) {
    std::uint64_t word = values << (8 * (8 - n));
    word = word * 10 + (word >> 8);
    return (((word & 0x000000FF000000FFu) * 0x000F424000000064u) +
            (((word >> 16) & 0x000000FF000000FFu) * 0x0000271000000001u)) >>
           32;
  }

  // The low n bytes of a word.
  static constexpr std::uint64_t kLowBytes[9] = {0,
                                                 0xFF,
                                                 0xFFFF,
                                                 0xFFFFFF,
                                                 0xFFFFFFFF,
                                                 0xFFFFFFFFFF,
                                                 0xFFFFFFFFFFFF,
                                                 0xFFFFFFFFFFFFFF,
                                                 0xFFFFFFFFFFFFFFFF};
  // add_short_text reads a sign and eight bytes.
  static constexpr std::ptrdiff_t kShortReach = 9;

  float other_value(std::int64_t exponent) const {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    if (state_ == State::special) {
      if (special_ == CharClass::infinity_letter) return negative_ ? -kInfinity : kInfinity;
      // Quiet NaN with every fraction bit set, carrying the sign.
      return bit_cast<float>(negative_ ? 0xFFFFFFFFu : 0x7FFFFFFFu);
    }
    if (mantissa_ == 0) return negative_ ? -0.0f : 0.0f;
    if (exponent_overflow_) {
      const float magnitude = exponent_negative_ ? 0.0f : kInfinity;
      return negative_ ? -magnitude : magnitude;
    }
    const double x = scale_decimal(mantissa_, exponent);
    return static_cast<float>(negative_ ? -x : x);
  }

  // mantissa * 10 + digit stays within 64 bits.
  static bool fits(std::uint64_t mantissa, unsigned digit) {
    return mantissa <= (std::numeric_limits<std::uint64_t>::max() - digit) / 10;
  }

  State state_ = State::empty;
  CharClass special_ = CharClass::other;  // infinity_letter or nan_letter after I or N
  bool negative_ = false;
  bool mantissa_full_ = false;
  bool exponent_negative_ = false;
  bool exponent_overflow_ = false;
  std::uint64_t mantissa_ = 0;
  std::int64_t adjustment_ = 0;
  std::uint64_t pending_zeros_ = 0;
  std::int64_t exponent_ = 0;
};

}  // namespace gascomp
