#pragma once

#include <array>
#include <cstdint>

namespace gascomp {

// What a byte is to the free-form reader and to its number check. Every
// set of characters the reader or the scanner tests for is read from
// kCharClasses.
enum class CharClass : std::uint8_t {
  // Characters of a value text.
  other,            // any byte not named below: no part of a number
  digit,            // 0 to 9
  point,            // .
  sign,             // + and -
  exponent_letter,  // E, D and Q in either case
  infinity_letter,  // I in either case: leading, it makes the value an infinity
  nan_letter,       // N in either case: leading, it makes the value a NaN
  asterisk,         // * : ends the repeat count written before a value
  // Separators: each ends a value text, and so does the end of a record.
  blank,  // ' '
  comma,  // ,
  slash,  // /
  // Bytes that are not characters of a record: the reader turns them into
  // a record end, nothing, or blanks.
  line_feed,        // ends the record
  carriage_return,  // dropped wherever it stands
  tab,              // blanks up to the next tab stop
  // Not a byte: what the reader gives at the end of a record.
  record_end,
};

// The bytes that each make a class of their own.
inline constexpr unsigned char kPoint = '.';
inline constexpr unsigned char kPlus = '+';
inline constexpr unsigned char kMinus = '-';
inline constexpr unsigned char kAsterisk = '*';
inline constexpr unsigned char kBlank = ' ';
inline constexpr unsigned char kComma = ',';
inline constexpr unsigned char kSlash = '/';
inline constexpr unsigned char kLineFeed = '\n';
inline constexpr unsigned char kCarriageReturn = '\r';
inline constexpr unsigned char kTab = '\t';

inline constexpr std::array<CharClass, 256> kCharClasses = [] {
  std::array<CharClass, 256> classes{};
  for (unsigned char c = '0'; c <= '9'; ++c)
    classes[c] = CharClass::digit;
  classes[kPoint] = CharClass::point;
  classes[kPlus] = classes[kMinus] = CharClass::sign;
  for (const unsigned char c : {'E', 'e', 'D', 'd', 'Q', 'q'})
    classes[c] = CharClass::exponent_letter;
  classes['I'] = classes['i'] = CharClass::infinity_letter;
  classes['N'] = classes['n'] = CharClass::nan_letter;
  classes[kBlank] = CharClass::blank;
  classes[kComma] = CharClass::comma;
  classes[kSlash] = CharClass::slash;
  classes[kAsterisk] = CharClass::asterisk;
  classes[kLineFeed] = CharClass::line_feed;
  classes[kCarriageReturn] = CharClass::carriage_return;
  classes[kTab] = CharClass::tab;
  return classes;
}();

// Columns between tab stops.
inline constexpr unsigned kTabWidth = 8;

// A byte that is a character of its record as it stands.
constexpr bool is_record_char(unsigned char byte) {
  return kCharClasses[byte] < CharClass::line_feed;
}

// The class of the character a record byte stands for: a tab is blanks
// and a line feed the record end (a carriage return stands for nothing).
constexpr CharClass record_char_class(unsigned char byte) {
  const CharClass c = kCharClasses[byte];
  if (c == CharClass::tab) return CharClass::blank;
  if (c == CharClass::line_feed) return CharClass::record_end;
  return c;
}

// A character of a value text: not a separator, nor the asterisk after a
// repeat count.
constexpr bool is_value_char(CharClass c) {
  return c < CharClass::asterisk;
}

// A comma, a slash or a line feed: after a value and its blanks, the byte
// that is its separator as it stands. The three classes are consecutive,
// so this is one comparison.
constexpr bool is_plain_separator(CharClass c) {
  static_assert(static_cast<int>(CharClass::slash) == static_cast<int>(CharClass::comma) + 1 &&
                static_cast<int>(CharClass::line_feed) == static_cast<int>(CharClass::comma) + 2);
  return static_cast<std::uint8_t>(static_cast<std::uint8_t>(c) -
                                   static_cast<std::uint8_t>(CharClass::comma)) <= 2;
}

// A character (or the record end) after which a value text is complete:
// a separator or the record end.
constexpr bool ends_value(CharClass c) {
  return c == CharClass::blank || c == CharClass::comma || c == CharClass::slash ||
         c == CharClass::record_end;
}

}  // namespace gascomp
