#pragma once
// What is wrong with a case file, and where.
#include <string>

namespace gascomp::casefile {

struct CaseError {
  std::string file;
  int line = 1;     // from 1
  int column = 1;   // from 1, in characters
  std::string key;  // the TOML path ("inlet.pressure", "cooler[0].outlet_temperature"); empty for
                    // a syntax error
  std::string message;
};

// "FILE:LINE:COLUMN: KEY: message", or "FILE:LINE:COLUMN: message" without a key.
std::string format_case_error(const CaseError& error);

}  // namespace gascomp::casefile
