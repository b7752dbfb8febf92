#include "textio/fixed_field.h"
#include "platform/bit_cast.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "textio/power_of_ten.h"

namespace gascomp {
namespace {

constexpr int kValueDigits = 8;

constexpr std::uint32_t kPowersOfTen[kValueDigits + 2] = {
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

// The digits of a finite nonzero magnitude before rounding: the first 8
// digits of the exact decimal expansion of the scaled double, cut off, as
// one number, and the number of digits before the decimal point.
struct CutDigits {
  std::uint32_t digits;  // below 10^8; its decimal digits, leading zeros included
  int integer_digits;
};

// |value| scaled by a power of ten to about 1 <= x < 10, with the power.
// The powers of ten are the reader's (power_of_ten): exact up to 10^22.
[[gnu::always_inline]] inline double scale_to_units(float value, int& integer_digits) {
  double x = std::fabs(static_cast<double>(value));
  const int biased = static_cast<int>((bit_cast<std::uint64_t>(x) >> 52) & 0x7FF);
  // floor((E - 1023) * 19728 / 65536): 19728 / 65536 lies just below log10(2).
  const int k = ((biased - 1023) * 19728) >> 16;
  if (k > 0) {
    x /= power_of_ten(static_cast<std::uint64_t>(k));
  } else if (k < 0) {
    x *= power_of_ten(static_cast<std::uint64_t>(-k));
  }
  integer_digits = k + 1;
  if (x >= 10.0) {
    x /= 10.0;
    ++integer_digits;
  }
  return x;
}

// floor(x 10^7) for the scaled x, in integer arithmetic on the bits of the
// double: x = significand / 2^shift with 49 <= shift <= 53, and the
// significand times 10^7 (below 2^77) is taken in 128 bits, so the digits
// are the exact expansion's.
[[gnu::always_inline]] inline CutDigits cut_digits(float value) {
  __extension__ typedef unsigned __int128 Wide;
  CutDigits cut;
  const double x = scale_to_units(value, cut.integer_digits);
  const std::uint64_t bits = bit_cast<std::uint64_t>(x);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t significand =
      (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int shift = 1075 - biased;
  cut.digits = static_cast<std::uint32_t>((Wide{significand} * kPowersOfTen[7]) >> shift);
  return cut;
}

// x / 10^n for x < 2^27 (8 digits) and n = 0 to 8, as (x m) / 2^s: with
// l = ceil(log2 10^n), s = 27 + l and m = floor(2^s / 10^n) + 1, the
// quotient is exact for every x below 2^27 (Granlund and Montgomery,
// "Division by invariant integers using multiplication", 1994), which the
// table checks when it is built; x m stays below 2^55.
struct Reciprocal {
  std::uint64_t multiplier;
  int shift;
};
constexpr int kDigitBits = 27;  // 10^8 < 2^27
constexpr std::array<Reciprocal, kValueDigits + 1> kReciprocals = [] {
  std::array<Reciprocal, kValueDigits + 1> table{};
  for (int n = 0; n <= kValueDigits; ++n) {
    const std::uint64_t divisor = kPowersOfTen[n];
    int l = 0;
    while ((std::uint64_t{1} << l) < divisor)
      ++l;
    const int shift = kDigitBits + l;
    const std::uint64_t multiplier = (std::uint64_t{1} << shift) / divisor + 1;
    if (multiplier * divisor - (std::uint64_t{1} << shift) > (std::uint64_t{1} << l)) {
      throw "not exact for every 27-bit x";
    }
    table[static_cast<std::size_t>(n)] = {multiplier, shift};
  }
  return table;
}();

[[gnu::always_inline]] inline std::uint32_t divide_by_power_of_ten(std::uint32_t x, int n) {
  const Reciprocal& reciprocal = kReciprocals[static_cast<std::size_t>(n)];
  return static_cast<std::uint32_t>((x * reciprocal.multiplier) >> reciprocal.shift);
}

// Rounds at digit r = min(p, 8), p = integer digits + decimals + 1 (the
// first digit not shown): when that digit is 5 or more it becomes 0 and 1
// is carried into the digits before it; a carry past the first digit
// makes it a 1 and adds a digit before the point. The digits after digit r
// stay as they were. Whether the digit rounds up is data, so the result is
// computed rather than branched on.
[[gnu::always_inline]] inline void round_digits(CutDigits& cut, int decimals) {
  const long p = static_cast<long>(cut.integer_digits) + decimals + 1;
  if (p <= 0) return;
  const int r = static_cast<int>(std::min<long>(p, kValueDigits));
  const int after = kValueDigits - r;  // digits after digit r
  const std::uint32_t from_r = divide_by_power_of_ten(cut.digits, after);
  const bool up = from_r % 10 >= 5;
  const std::uint32_t tail = cut.digits - from_r * kPowersOfTen[after];
  const std::uint32_t head = from_r / 10 + 1;  // the digits before r, carried
  const bool past_first = up && head == kPowersOfTen[r - 1];
  const std::uint32_t carried =
      past_first ? kPowersOfTen[kValueDigits - 1] + tail : head * kPowersOfTen[after + 1] + tail;
  // carried when rounding up, the digits as they were otherwise (in
  // arithmetic modulo 2^32, which compilers keep free of branches).
  cut.digits += static_cast<std::uint32_t>(up) * (carried - cut.digits);
  cut.integer_digits += static_cast<int>(past_first);
}

// The 8 digits of a number below 10^8 as characters, most significant
// first, in the bytes of an integer from the lowest: the two halves of 4
// digits, each split into two pairs, each pair into two digits, all lanes
// at once (x / 100 as x 5243 / 2^19 for x < 10^4, x / 10 as x 103 / 2^10
// for x < 100).
[[gnu::always_inline]] inline std::uint64_t digit_bytes(std::uint32_t digits) {
  const std::uint64_t halves = (digits / 10000) | (std::uint64_t{digits % 10000} << 32);
  const std::uint64_t hundreds = ((halves * 5243) >> 19) & 0x0000007F0000007Fu;
  const std::uint64_t pairs = hundreds | ((halves - hundreds * 100) << 16);
  const std::uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000Fu;
  const std::uint64_t singles = tens | ((pairs - tens * 10) << 8);
  return singles | 0x3030303030303030u;
}

// The 8 digits as characters, most significant first, followed by zeros:
// the digits the field shows.
void digit_characters(std::uint32_t digits, char (&out)[kValueDigits + 32]) {
  static_assert(std::endian::native == std::endian::little);
  const std::uint64_t bytes = digit_bytes(digits);
  std::memcpy(out, &bytes, kValueDigits);
  std::memset(out + kValueDigits, '0', sizeof out - kValueDigits);
}

// The digit characters of a rounded value: its 8 digits, then the zeros
// the field shows after them.
struct ShownDigits {
  char text[kValueDigits + 32];
};

// Places the pieces of a field straight into it.
class FieldWriter {
 public:
  FieldWriter(std::span<char> field, const ShownDigits& shown)
      : out_(field.data()), shown_(shown) {}
  void blanks(long count) { fill(' ', count); }
  void put(char c) { *out_++ = c; }
  void zeros(long count) { fill('0', count); }
  void digits(long first, long count) {
    const long held = std::clamp(static_cast<long>(sizeof shown_.text) - first, 0L, count);
    if (held > 0) std::memcpy(out_, shown_.text + first, static_cast<std::size_t>(held));
    out_ += held;
    zeros(count - held);
  }
  void finish() {}

 private:
  void fill(char c, long count) {
    std::memset(out_, c, static_cast<std::size_t>(count));
    out_ += count;
  }
  char* out_;
  const ShownDigits& shown_;
};

// The same for a field of 8 to 16 characters, the reports' sizes, with
// copies of fixed length (which compile to a few moves): the pieces go to
// a buffer of blanks, each copy running past its piece into room the next
// piece overwrites, and the field takes the first `width` bytes of it. The
// 16 shown digits (the value's 8, then zeros) stay in a register, character
// k in byte k, so that no piece is read back from memory just after it was
// written in smaller parts, which would stall the processor.
class ShortFieldWriter {
 public:
  static constexpr std::size_t kMinWidth = 8;
  static constexpr std::size_t kMaxWidth = 16;

  // `text`: kFieldRoom characters; the field takes the first `width`, and
  // the copies may run on into the rest.
  ShortFieldWriter(char* text, std::uint32_t digits)
      : text_(text), shown_(digit_bytes(digits) | (Shown{kZeroBytes} << 64)) {
    std::memset(text_, ' ', kMaxWidth);  // blanks come first, if at all
  }
  void blanks(long count) { at_ += count; }
  void put(char c) { text_[at_++] = c; }
  void zeros(long count) {
    std::memcpy(text_ + at_, kZeros, kMaxWidth);
    at_ += count;
  }
  // first and count are at most the width: the 16 bytes from first lie
  // within the shown digits.
  void digits(long first, long count) {
    static_assert(std::endian::native == std::endian::little);
    const Shown from_first = shown_ >> (8 * first);
    std::memcpy(text_ + at_, &from_first, kMaxWidth);
    at_ += count;
  }
  void finish() {}

 private:
  static_assert(kFieldRoom >= 2 * kMaxWidth);  // a copy from column 15 ends in the room
  __extension__ typedef unsigned __int128 Shown;
  static constexpr std::uint64_t kZeroBytes = 0x3030303030303030u;
  static constexpr char kZeros[kMaxWidth + 1] = "0000000000000000";
  char* text_;
  Shown shown_;
  long at_ = 0;
};

// Lays the finite value out right-aligned: false when it does not fit, or
// for a negative count of blanks, which the caller shows as asterisks.
// Every layout that fits fills exactly `width` characters.
template <class Writer>
[[gnu::always_inline]] inline bool lay_out(Writer& out, long width, bool negative, long i, long d) {
  const long usable = negative ? width - 1 : width;
  const long before_point = usable - d - 1;
  if (i > 0) {
    if (before_point - i < 0) return false;
    out.blanks(before_point - i);
    if (negative) out.put('-');
    out.digits(0, i);
    out.put('.');
    out.digits(i, d);
  } else if (i + d <= 0) {
    // Every digit shown would be zero: no sign.
    if (before_point >= 1) {
      out.blanks(width - d - 2);
      out.put('0');
      out.put('.');
    } else {
      if (width - d - 1 < 0) return false;
      out.blanks(width - d - 1);
      out.put('.');
    }
    out.zeros(d);
  } else {
    if (before_point < 0) return false;
    if (before_point >= 1) out.blanks(before_point - 1);
    if (negative) out.put('-');
    if (before_point >= 1) out.put('0');
    out.put('.');
    out.zeros(-i);
    out.digits(0, d + i);
  }
  out.finish();
  return true;
}

// Writes the finite value into the field. Shown digits are those of the
// rounded value, and 0 from the ninth on. With a `room` of kFieldRoom
// characters that starts the field, a field of 8 to 16 characters is laid
// out in it directly; otherwise in a scratch room, from which the field is
// copied.
bool fill_finite(float value, int decimals, std::span<char> field, char* room) {
  const std::uint32_t bits = bit_cast<std::uint32_t>(value);
  // Negative zero is edited as zero; every other value with the sign bit
  // set counts as negative.
  const bool negative = (bits >> 31) != 0 && bits != 0x80000000u;
  CutDigits cut{0, 0};
  if (value != 0.0f) {
    cut = cut_digits(value);
    round_digits(cut, decimals);
  }
  const auto width = static_cast<long>(field.size());
  if (field.size() >= ShortFieldWriter::kMinWidth && field.size() <= ShortFieldWriter::kMaxWidth) {
    if (room != nullptr) {
      ShortFieldWriter out(room, cut.digits);
      return lay_out(out, width, negative, cut.integer_digits, decimals);
    }
    char scratch[kFieldRoom];
    ShortFieldWriter out(scratch, cut.digits);
    if (!lay_out(out, width, negative, cut.integer_digits, decimals)) return false;
    constexpr std::size_t kHalf = ShortFieldWriter::kMinWidth;
    std::memcpy(field.data(), scratch, kHalf);
    std::memcpy(field.data() + field.size() - kHalf, scratch + field.size() - kHalf, kHalf);
    return true;
  }
  ShownDigits shown;
  digit_characters(cut.digits, shown.text);
  FieldWriter out(field, shown);
  return lay_out(out, width, negative, cut.integer_digits, decimals);
}

// Infinities and NaNs as INF and NaN, right-aligned, with a sign when the
// sign bit is set.
bool fill_special(float value, std::span<char> field) {
  const bool negative = std::signbit(value);
  const long usable = static_cast<long>(field.size()) - (negative ? 1 : 0);
  if (usable < 3) return false;
  char* out = field.data();
  std::memset(out, ' ', static_cast<std::size_t>(usable - 3));
  out += usable - 3;
  if (negative) *out++ = '-';
  std::memcpy(out, std::isnan(value) ? "NaN" : "INF", 3);
  return true;
}

}  // namespace

DecimalDigits decimal_digits(float value, int decimals) {
  DecimalDigits result;
  if (value == 0.0f) return result;
  CutDigits cut = cut_digits(value);
  round_digits(cut, decimals);
  result.integer_digits = cut.integer_digits;
  std::uint32_t digits = cut.digits;
  for (int n = kValueDigits - 1; n >= 0; --n) {
    result.digits[static_cast<std::size_t>(n)] = static_cast<std::uint8_t>(digits % 10);
    digits /= 10;
  }
  return result;
}

void format_fixed_field(float value, int decimals, std::span<char> field) {
  const bool filled =
      decimals >= 0 && (std::isfinite(value) ? fill_finite(value, decimals, field, nullptr)
                                             : fill_special(value, field));
  if (!filled) std::memset(field.data(), '*', field.size());
}

void format_fixed_field_in_room(float value, int decimals, std::size_t width,
                                std::span<char, kFieldRoom> room) {
  const std::span<char> field = room.first(std::min(width, kFieldRoom));
  const bool filled =
      decimals >= 0 && (std::isfinite(value) ? fill_finite(value, decimals, field, room.data())
                                             : fill_special(value, field));
  if (!filled) std::memset(field.data(), '*', field.size());
}

}  // namespace gascomp
