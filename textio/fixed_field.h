#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace gascomp {

// The decimal form of a finite single-precision magnitude, as the
// fixed-point field shows it: 20 digits (at most 8 from the value, already
// rounded for the field's decimals) and the number of digits before the
// decimal point, which is zero or negative for values below 1.
struct DecimalDigits {
  std::array<std::uint8_t, 20> digits{};
  int integer_digits = 0;
};

// Decimal conversion of |value| for a field with `decimals` decimals.
DecimalDigits decimal_digits(float value, int decimals);

// Edits `value` into `field`, right-aligned, with `decimals` decimals:
// field.size() is the field width. A value that does not fit gives a field
// of asterisks; infinities and NaNs show as INF and NaN.
void format_fixed_field(float value, int decimals, std::span<char> field);

// The same into the first `width` characters (at most kFieldRoom) of
// `room`, whose characters after the field may change: a field of 8 to 16
// characters, the reports' sizes, is laid out straight into the room
// rather than in a scratch buffer copied out at once, which stalls the
// processor on bytes just stored in pieces.
constexpr std::size_t kFieldRoom = 32;
void format_fixed_field_in_room(float value, int decimals, std::size_t width,
                                std::span<char, kFieldRoom> room);

}  // namespace gascomp
