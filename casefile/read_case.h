#pragma once
// Reads a real-gas case from the text of its TOML case file: every key
// known, every quantity with its unit, every value in range. The caller
// reads the file; `file_name` only labels the errors.
#include <string_view>
#include <vector>

#include "casefile/case_error.h"
#include "casefile/case_input.h"

namespace gascomp::casefile {

struct CaseRead {
  CaseInput input;                // meaningful only when ok()
  std::vector<CaseError> errors;  // all that were found, in file order
  bool ok() const { return errors.empty(); }
};

CaseRead read_case(std::string_view text, std::string_view file_name);

}  // namespace gascomp::casefile
