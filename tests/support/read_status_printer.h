#pragma once

#include <ostream>

#include "textio/read_status.h"

namespace gascomp {

// Lets test failures name a status instead of showing its bytes.
inline void PrintTo(ReadStatus status, std::ostream* out) {
  *out << read_status_name(status);
}

}  // namespace gascomp
