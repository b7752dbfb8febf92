#pragma once

#include <string>

namespace gascomp {

// The system's own words for one of its error numbers, as the error report
// and the diagnostics show it ("Permission denied", "Access is denied.").
std::string error_reason(int error_number);

// The error number a write reports when the system accepted no byte and
// gave no reason.
int error_no_progress();

}  // namespace gascomp
