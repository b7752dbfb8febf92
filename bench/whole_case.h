#pragma once

#include <array>
#include <string>
#include <string_view>

#include "calc/case_file.h"
#include "calc/models.h"
#include "calc/report.h"
#include "textio/value_list_reader.h"

namespace gascomp::bench {

// The case every whole-case measurement runs.
inline const std::string kWholeCaseText =
    "POLYTROPIC\n50000 100 300\n80 1.3 18.5\n0.98 0.95 0.78\n";

// One whole case as the program runs it, in memory: the case text read,
// both titles, the model, and both report variants from the values edited
// once. False when the case text could not be read.
inline bool run_whole_case(std::string& file_report, std::string& console_report) {
  file_report.clear();
  console_report.clear();
  ValueListReader reader(kWholeCaseText);
  std::array<char, 14> type_text;
  reader.read_text_field(type_text);
  const std::string_view type_view(type_text.data(), type_text.size());
  const CalculationType type = *recognise_calculation_type(type_view);
  CaseData record;
  if (read_case_values(reader, type, record).status != ReadStatus::ok) return false;
  ReportOutput file = ReportOutput::memory(&file_report);
  ReportOutput console = ReportOutput::memory(&console_report);
  const Report& file_layout = report_layout(type, ReportVariant::result_file);
  const Report& console_layout = report_layout(type, ReportVariant::console);
  write_report_title(file, file_layout);
  write_report_title(console, console_layout);
  compute_polytropic(record);
  const EditedReport edited = edit_report(file_layout, record, type_view);
  write_report_results(file, file_layout, edited);
  write_report_results(console, console_layout, edited);
  return true;
}

}  // namespace gascomp::bench
