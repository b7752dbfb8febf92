#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gascomp::commands {

// A record of a case file's value groups holding numbers that look
// written with a decimal comma: "14,7", a number of digits, a comma and
// one to three digits, nothing between them. The reader takes the comma
// for a separator and reads two values, 14 and 7.
struct DecimalCommaRecord {
  std::uint64_t record = 0;          // 1-based, every record counted
  std::vector<std::string> numbers;  // as written: "14,7"
  // The case's values the record filled: `count` from place `first`
  // (kCaseInputs' order).
  std::size_t first = 0;
  std::size_t count = 0;
  // The record holds more values than its group takes from it: the rest
  // is never read, as a value split in two would leave it.
  bool surplus = false;
  // A blank stands before one of its values after the first: the writer
  // sets values apart with blanks, so a comma without one stands out
  // ("22680,14,7" is three values as plainly as "22680,14.7,101.3").
  bool separated_by_blanks = false;
};

// The records of the three value groups in the bytes of a case file (as
// the reader takes them: records, blank ones skipped, a group of three
// values over one or more records, a slash ending a group, what follows a
// group's values on its last record ignored) that hold such numbers.
// "22680, 14,7, 101,3" is one (with a surplus); "22680, 14.7, 101.3",
// "22680,14.7,101.3" and a comma after a remark's word are not.
std::vector<DecimalCommaRecord> find_decimal_commas(std::string_view bytes);

}  // namespace gascomp::commands
