#pragma once

#include <string_view>

#include "calc/case_data.h"
#include "calc/report_layouts.h"
#include "textio/fixed_field_writer.h"
#include "textio/report_output.h"

namespace gascomp {

// The report's title block, which takes no values.
void write_report_title(ReportOutput& output, const Report& report);

// The values of a report's result blocks, read from the record now and
// edited into their fields once for both variants of the report. It
// refers to the record and the calculation type text, which must outlive
// it.
struct EditedReport {
  const CaseData* record = nullptr;
  std::string_view calculation_type;
  // The calculation's edits that `fields` holds, or null when the values
  // were not edited ahead (a calculation type of another length than the
  // report's 14 characters); the report is then written item by item.
  const ReportEdits* edits = nullptr;
  EditedFields fields;
};

EditedReport edit_report(const Report& report, const CaseData& record,
                         std::string_view calculation_type);

// All result blocks in order. Stops at the first block the output fails to
// take. `edited` comes from edit_report of either variant of the report.
void write_report_results(ReportOutput& output, const Report& report, const EditedReport& edited);

// The same with the values read from the record now.
void write_report_results(ReportOutput& output, const Report& report, const CaseData& record,
                          std::string_view calculation_type);

}  // namespace gascomp
