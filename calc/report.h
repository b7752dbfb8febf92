#pragma once

#include <string_view>

#include "calc/case_data.h"
#include "calc/report_layouts.h"
#include "textio/report_output.h"

namespace gascomp {

// The report's title block, which takes no values.
void write_report_title(ReportOutput& output, const Report& report);

// All result blocks in order, with the values read from the record now.
// Stops at the first block the output fails to take.
void write_report_results(ReportOutput& output, const Report& report, const CaseData& record,
                          std::string_view calculation_type);

}  // namespace gascomp
