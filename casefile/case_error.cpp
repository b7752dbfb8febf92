/*
 * Builds the one-line text of a case error, place first, leaving the key out when empty.
 */
#include "casefile/case_error.h"

namespace gascomp::casefile {

std::string format_case_error(const CaseError& error) {
  std::string text =
      error.file + ":" + std::to_string(error.line) + ":" + std::to_string(error.column) + ": ";
  if (!error.key.empty()) text += error.key + ": ";
  return text + error.message;
}

}  // namespace gascomp::casefile
