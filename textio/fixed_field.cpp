#include "textio/fixed_field.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "textio/power_of_ten.h"

namespace gascomp {
namespace {

constexpr int kValueDigits = 8;

// The first 8 digits of the exact decimal expansion of x (about 1 <= x < 10),
// cut off, computed in integer arithmetic on the bits of the double.
void cut_digits(double x, std::array<std::uint8_t, 20>& digits) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t significand =
      (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int shift = 1075 - biased;  // x = significand / 2^shift, 49 <= shift <= 53
  const std::uint64_t mask = (std::uint64_t{1} << shift) - 1;
  digits[0] = static_cast<std::uint8_t>(significand >> shift);
  std::uint64_t fraction = significand & mask;
  for (int n = 1; n < kValueDigits; ++n) {
    fraction *= 10;
    digits[n] = static_cast<std::uint8_t>(fraction >> shift);
    fraction &= mask;
  }
}

// Rounds at digit min(p, 8), carrying to the left; a carry past the first
// digit makes it a 1 and adds a digit before the point.
void round_digits(DecimalDigits& result, int decimals) {
  const long p = static_cast<long>(result.integer_digits) + decimals + 1;
  if (p <= 0) return;
  const int r = static_cast<int>(std::min<long>(p, kValueDigits));
  auto& digits = result.digits;
  if (digits[r - 1] < 5) return;
  digits[r - 1] = 0;
  int n = r - 2;
  for (; n >= 0; --n) {
    if (digits[n] != 9) {
      ++digits[n];
      return;
    }
    digits[n] = 0;
  }
  digits[0] = 1;
  ++result.integer_digits;
}

// Fills a field left to right; any piece that would not fit leaves the
// writer overflowed, and the caller then shows asterisks.
class FieldFiller {
 public:
  explicit FieldFiller(std::span<char> field) : field_(field) {}

  void repeat(char c, long count) {
    if (count < 0 || static_cast<std::size_t>(count) > field_.size() - used_) {
      overflow_ = true;
      return;
    }
    std::memset(field_.data() + used_, c, static_cast<std::size_t>(count));
    used_ += static_cast<std::size_t>(count);
  }
  void put(char c) { repeat(c, 1); }
  void put(const char* text) {
    for (; *text != '\0'; ++text)
      put(*text);
  }
  void digits(const DecimalDigits& value, int first, int count) {
    for (int n = first; n < first + count; ++n) {
      put(static_cast<char>('0' + (n < 20 ? value.digits[n] : 0)));
    }
  }
  bool complete() const { return !overflow_ && used_ == field_.size(); }

 private:
  std::span<char> field_;
  std::size_t used_ = 0;
  bool overflow_ = false;
};

void fill_value(FieldFiller& out, float value, int decimals, long width) {
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
  // Negative zero is edited as zero; every other value with the sign bit
  // set, a NaN included, counts as negative.
  const bool negative = (bits >> 31) != 0 && bits != 0x80000000u;
  const long usable = negative ? width - 1 : width;
  const long d = decimals;

  if (!std::isfinite(value)) {
    out.repeat(' ', usable - 3);
    if (negative) out.put('-');
    out.put(std::isnan(value) ? "NaN" : "INF");
    return;
  }

  const DecimalDigits digits = decimal_digits(value, decimals);
  const long i = digits.integer_digits;
  const long before_point = usable - d - 1;
  if (i > 0) {
    out.repeat(' ', before_point - i);
    if (negative) out.put('-');
    out.digits(digits, 0, static_cast<int>(i));
    out.put('.');
    out.digits(digits, static_cast<int>(i), decimals);
  } else if (i + d <= 0) {
    // Every digit shown would be zero: no sign.
    if (before_point >= 1) {
      out.repeat(' ', width - d - 2);
      out.put("0.");
    } else {
      out.repeat(' ', width - d - 1);
      out.put('.');
    }
    out.repeat('0', d);
  } else {
    if (before_point < 0) {
      out.repeat(' ', -1);  // no room: overflow
      return;
    }
    if (before_point >= 1) out.repeat(' ', before_point - 1);
    if (negative) out.put('-');
    out.put(before_point >= 1 ? "0." : ".");
    out.repeat('0', -i);
    out.digits(digits, 0, static_cast<int>(d + i));
  }
}

}  // namespace

DecimalDigits decimal_digits(float value, int decimals) {
  DecimalDigits result;
  double x = std::fabs(static_cast<double>(value));
  if (x == 0.0) return result;

  const int biased = static_cast<int>((std::bit_cast<std::uint64_t>(x) >> 52) & 0x7FF);
  // floor((E - 1023) * 19728 / 65536): 19728 / 65536 lies just below log10(2).
  const int k = ((biased - 1023) * 19728) >> 16;
  if (k > 0) {
    x /= power_of_ten(static_cast<std::uint64_t>(k));
  } else if (k < 0) {
    x *= power_of_ten(static_cast<std::uint64_t>(-k));
  }
  result.integer_digits = k + 1;
  if (x >= 10.0) {
    x /= 10.0;
    ++result.integer_digits;
  }
  cut_digits(x, result.digits);
  round_digits(result, decimals);
  return result;
}

void format_fixed_field(float value, int decimals, std::span<char> field) {
  FieldFiller out(field);
  if (decimals >= 0) fill_value(out, value, decimals, static_cast<long>(field.size()));
  if (!out.complete()) std::memset(field.data(), '*', field.size());
}

}  // namespace gascomp
