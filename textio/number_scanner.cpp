#include "textio/number_scanner.h"
#include "platform/bit_cast.h"

#include <cstdint>
#include <limits>

#include "textio/power_of_ten.h"

namespace gascomp {
namespace {

constexpr std::uint64_t kMaxMantissa = std::numeric_limits<std::uint64_t>::max();
constexpr std::int64_t kMaxExponent = std::numeric_limits<std::int32_t>::max();
// Repeat counts beyond this act like it: no statement has that many items.
constexpr std::uint64_t kMaxRepeat = std::uint64_t{1} << 62;

// count * 10 + digit, held at kMaxRepeat once it gets there.
std::uint64_t add_repeat_digit(std::uint64_t count, unsigned digit) {
  return count >= (kMaxRepeat - digit) / 10 ? kMaxRepeat : count * 10 + digit;
}

bool is_digit(unsigned char c) {
  return c >= '0' && c <= '9';
}
bool is_sign(unsigned char c) {
  return c == '+' || c == '-';
}
bool is_exponent_letter(unsigned char c) {
  switch (c) {
    case 'E':
    case 'e':
    case 'D':
    case 'd':
    case 'Q':
    case 'q':
      return true;
    default:
      return false;
  }
}

// The mantissa as a double, cut (not rounded) to 53 significant bits.
double truncate_to_double(std::uint64_t mantissa) {
  const int bits = 64 - std::countl_zero(mantissa);
  if (bits > 53) {
    const int drop = bits - 53;
    mantissa = (mantissa >> drop) << drop;
  }
  return static_cast<double>(mantissa);
}

}  // namespace

double scale_decimal(std::uint64_t mantissa, std::int64_t exponent) {
  double x = truncate_to_double(mantissa);
  if (exponent > 0) {
    x *= power_of_ten(static_cast<std::uint64_t>(exponent));
  } else if (exponent < -307) {
    x /= power_of_ten(static_cast<std::uint64_t>(-exponent - 307));
    x /= power_of_ten(307);
  } else if (exponent < 0) {
    x /= power_of_ten(static_cast<std::uint64_t>(-exponent));
  }
  return x;
}

const unsigned char* scan_plain_bytewise(const unsigned char* p, const unsigned char* end,
                                         float& value) {
  bool negative = false;
  if (p < end && is_sign(*p)) negative = *p++ == '-';

  // Mantissa digits from the first nonzero one on are significant; beyond
  // 19 the scanner decides. Fraction zeros are taken only when a nonzero
  // digit follows them.
  std::uint64_t mantissa = 0;
  std::int64_t adjustment = 0;
  while (p < end && *p == '0')
    ++p;  // leading zeros add nothing
  const unsigned char* const first_significant = p;
  for (; p < end && is_digit(*p); ++p)
    mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
  std::ptrdiff_t significant = p - first_significant;
  if (significant > 19) return nullptr;
  if (p < end && *p == '.') {
    ++p;
    if (mantissa == 0) {
      // Zeros before the first significant digit only lower the exponent.
      const unsigned char* const zeros = p;
      while (p < end && *p == '0')
        ++p;
      if (p < end && is_digit(*p)) adjustment -= p - zeros;
    }
    const unsigned char* const fraction = p;
    while (p < end && is_digit(*p))
      ++p;
    // Trailing zeros are never taken.
    const unsigned char* last = p;
    while (last > fraction && last[-1] == '0')
      --last;
    if (last > fraction) {
      // With no integer digits, the zeros before fraction were skipped above.
      significant += last - fraction;
      if (significant > 19) return nullptr;
      for (const unsigned char* digit = fraction; digit < last; ++digit)
        mantissa = mantissa * 10 + static_cast<unsigned>(*digit - '0');
      adjustment -= last - fraction;
    }
  }

  // Exponent: a letter, a sign, or a letter and a sign, then digits.
  std::int64_t exponent = 0;
  if (p < end && (is_exponent_letter(*p) || is_sign(*p))) {
    if (is_exponent_letter(*p)) ++p;
    bool exponent_negative = false;
    if (p < end && is_sign(*p)) exponent_negative = *p++ == '-';
    const unsigned char* const digits = p;
    for (; p < end && is_digit(*p); ++p) {
      if (p - digits == 9) return nullptr;  // longer exponents go to the scanner
      exponent = exponent * 10 + (*p - '0');
    }
    if (exponent_negative) exponent = -exponent;
  }

  if (mantissa == 0) {
    value = negative ? -0.0f : 0.0f;
  } else {
    const double x = scale_decimal(mantissa, exponent + adjustment);
    value = static_cast<float>(negative ? -x : x);
  }
  return p;
}

void NumberScanner::add(unsigned char c) {
  if (is_digit(c)) {
    repeat_ = add_repeat_digit(repeat_, static_cast<unsigned>(c - '0'));
  } else {
    all_digits_ = false;
  }
  const bool first_char = empty_;
  empty_ = false;
  if (invalid_ || phase_ == Phase::done) return;

  if (phase_ == Phase::sign) {
    phase_ = Phase::first;
    if (first_char && is_sign(c)) {
      negative_ = c == '-';
      return;
    }
  }
  if (phase_ == Phase::first) {
    // A leading I or N makes the whole text an infinity or a NaN.
    if (c == 'I' || c == 'i') {
      infinity_ = true;
      phase_ = Phase::done;
      return;
    }
    if (c == 'N' || c == 'n') {
      nan_ = true;
      phase_ = Phase::done;
      return;
    }
    phase_ = Phase::integer;
  }
  add_number_char(c);
}

void NumberScanner::add_number_char(unsigned char c) {
  // The number check: which characters may stand where.
  if (c == '.') {
    if (seen_point_ || seen_letter_ || seen_inner_sign_) invalid_ = true;
    seen_point_ = true;
  } else if (is_exponent_letter(c)) {
    if (seen_letter_ || seen_inner_sign_) invalid_ = true;
    seen_letter_ = true;
  } else if (is_sign(c)) {
    if (seen_inner_sign_) invalid_ = true;
    seen_inner_sign_ = true;
  } else if (!is_digit(c)) {
    invalid_ = true;
  }
  if (invalid_) return;

  // The conversion: mantissa digits, then the exponent part.
  const unsigned digit = static_cast<unsigned>(c - '0');
  switch (phase_) {
    case Phase::integer:
    case Phase::fraction:
      if (is_digit(c)) {
        if (phase_ == Phase::integer) {
          add_integer_digit(digit);
        } else {
          add_fraction_digit(digit);
        }
      } else if (c == '.') {
        phase_ = Phase::fraction;
      } else if (is_exponent_letter(c)) {
        phase_ = Phase::exponent_start;
      } else {  // an inner sign starts the exponent directly
        exponent_negative_ = c == '-';
        phase_ = Phase::exponent;
      }
      break;
    case Phase::exponent_start:
      phase_ = Phase::exponent;
      if (is_sign(c)) {
        exponent_negative_ = c == '-';
      } else {
        add_exponent_digit(digit);
      }
      break;
    case Phase::exponent:
      if (is_digit(c)) {
        add_exponent_digit(digit);
      } else {
        // A sign after the letter's exponent digits: the check above lets
        // only digits follow it, and they do not change the value.
        phase_ = Phase::ignored_exponent;
      }
      break;
    default:
      break;
  }
}

void NumberScanner::add_integer_digit(unsigned digit) {
  if (!mantissa_full_ && mantissa_ <= (kMaxMantissa - digit) / 10) {
    mantissa_ = mantissa_ * 10 + digit;
  } else {
    mantissa_full_ = true;
    ++adjustment_;
  }
}

void NumberScanner::add_fraction_digit(unsigned digit) {
  if (digit == 0) {
    // Zeros after the point count only when a nonzero digit follows.
    ++pending_zeros_;
    return;
  }
  if (mantissa_ == 0) {
    adjustment_ -= static_cast<std::int64_t>(pending_zeros_);
    pending_zeros_ = 0;
  }
  for (; pending_zeros_ != 0 && !mantissa_full_; --pending_zeros_)
    take_digit(0);
  pending_zeros_ = 0;
  take_digit(digit);
}

void NumberScanner::take_digit(unsigned digit) {
  if (!mantissa_full_ && mantissa_ <= (kMaxMantissa - digit) / 10) {
    mantissa_ = mantissa_ * 10 + digit;
    --adjustment_;
  } else {
    mantissa_full_ = true;  // fraction digits that no longer fit are ignored
  }
}

void NumberScanner::add_exponent_digit(unsigned digit) {
  if (exponent_overflow_) return;
  exponent_ = exponent_ * 10 + digit;
  if (exponent_ > kMaxExponent) exponent_overflow_ = true;
}

bool NumberScanner::repeat_count(std::uint64_t& count) const {
  if (empty_ || !all_digits_) return false;
  count = repeat_;
  return true;
}

float NumberScanner::value() const {
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  if (infinity_) return negative_ ? -kInfinity : kInfinity;
  if (nan_) {
    // Quiet NaN with every fraction bit set, carrying the sign.
    return bit_cast<float>(negative_ ? 0xFFFFFFFFu : 0x7FFFFFFFu);
  }
  if (mantissa_ == 0) return negative_ ? -0.0f : 0.0f;
  if (exponent_overflow_) {
    const float magnitude = exponent_negative_ ? 0.0f : kInfinity;
    return negative_ ? -magnitude : magnitude;
  }
  const std::int64_t exponent = (exponent_negative_ ? -exponent_ : exponent_) + adjustment_;
  const double x = scale_decimal(mantissa_, exponent);
  return static_cast<float>(negative_ ? -x : x);
}

}  // namespace gascomp
