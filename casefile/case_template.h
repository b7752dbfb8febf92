#pragma once
// A case file parsed once and read again with some of its values replaced:
// the points of a sweep. Each point is read by the same checks as the file
// itself, so a replaced value is refused exactly where the file's own
// would be.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "casefile/read_case.h"

namespace gascomp::casefile {

struct ParsedCase;
struct ParsedCaseDeleter {
  void operator()(ParsedCase* parsed) const;
};
using ParsedCasePointer = std::unique_ptr<ParsedCase, ParsedCaseDeleter>;

struct ParseOutcome {
  ParsedCasePointer parsed;  // null when the text is not TOML
  std::vector<CaseError> errors;
};

ParseOutcome parse_case(std::string_view text, std::string_view file_name);

// A value a sweep replaces, named by its TOML path as the case file's
// errors name it: "discharge.pressure", "compressor.efficiency.polytropic",
// "cooler[0].outlet_temperature" (from 0), or "cooler.outlet_temperature"
// for every cooler at once.
struct SweptKey {
  std::string path;
  // The unit its values are written in ("psia"): the file's unless another
  // of the same kind was asked for; empty for a plain number.
  std::string unit;
  bool whole = false;  // the file gives an integer (compressor.stages)
};

// The key at `path` in the file, or what is wrong: a key the file does not
// give, a table rather than a value, a value that is not a number or a
// quantity, or `unit` (empty: the file's) not of the file's value's kind.
std::variant<SweptKey, std::string> swept_key(const ParsedCase& parsed, std::string_view path,
                                              std::string_view unit);

// One replaced value: the number, and its text as it is to be written
// (the shortest that reads back to it).
struct Replacement {
  double value = 0;
  std::string_view text;
};

// The case with keys[i] replaced by values[i]. A refused replaced value is
// reported at the position of the file's value it replaced. The parsed
// case is changed while it is read and put back before this returns (one
// reading at a time).
CaseRead read_replaced(ParsedCase& parsed, std::span<const SweptKey> keys,
                       std::span<const Replacement> values);

}  // namespace gascomp::casefile
