#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "calc/report_layouts.h"
#include "textio/value_list_reader.h"

namespace gascomp {

// The one line that follows a case message on standard error and says
// exactly why the case was rejected, from what the open, the keyword check
// and the reader found. Each line is "gascomp: FILE: ..." and ends with a
// line feed; `file` is the case file's name, its control bytes escaped so
// that the line stays one line.

// The case file could not be opened: the system's reason, and a file
// whose name differs only in case, if the directory has one (the classic
// run looks for one).
std::string open_diagnostic(std::string_view file, int error_number,
                            std::string_view other_case_name);

// The keyword record does not name a calculation: its 14 columns as read,
// control bytes escaped, and the accepted forms; or that the file looks
// like UTF-16 text, or that the record holds NUL bytes and nothing else.
std::string keyword_diagnostic(std::string_view file, std::string_view calculation_type);

// The keyword record (group 0) or value group 1 to 3 could not be read.
// `type` is known once the keyword was recognised.
std::string read_diagnostic(std::string_view file, ReadStatus status, const ReadDiagnostic& where,
                            int group, std::optional<CalculationType> type);

}  // namespace gascomp
