/*
 * Writes a report to an output, either from text laid out at build time or item by item from its
 * layouts. edit_report reads the record once and formats the values, and write_report_results then
 * puts them into the prepared text. If nothing was edited ahead, it writes block by block from the
 * record instead.
 */
#include "calc/report.h"

#include <array>
#include <cstddef>

#include "textio/fixed_field_writer.h"

namespace gascomp {
namespace {

constexpr std::size_t kMaxBlockValues = 8;

// A null member pointer selects the calculation type text, any other a float of the record.
FieldValue field_value(const ReportValue& source, const CaseData& record,
                       std::string_view calculation_type) {
  return source.field == nullptr ? FieldValue(calculation_type) : FieldValue(record.*source.field);
}

void write_block(ReportOutput& output, const ReportBlock& block, const CaseData& record,
                 std::string_view calculation_type) {
  std::array<FieldValue, kMaxBlockValues> values;
  std::size_t count = 0;
  for (const ReportValue& source : block.values) {
    // Values beyond the array's eight places are not passed on.
    if (count == values.size()) break;
    values[count++] = field_value(source, record, calculation_type);
  }
  write_layout(output, block.layout, std::span(values.data(), count));
}

}  // namespace

void write_report_title(ReportOutput& output, const Report& report) {
  if (report.prepared != nullptr) {
    write_prepared(output, report.prepared->title);
  } else {
    write_layout(output, report.title);
  }
}

EditedReport edit_report(const Report& report, const CaseData& record,
                         std::string_view calculation_type) {
  EditedReport edited;
  edited.record = &record;
  edited.calculation_type = calculation_type;
  if (report.prepared == nullptr) return edited;
  const ReportEdits& edits = *report.prepared->edits;
  std::array<FieldValue, EditedFields::kMaxFields> values;
  // Returning here leaves `edits` null, which sends the writer to the block path.
  if (edits.values.size() > values.size()) return edited;
  for (std::size_t n = 0; n < edits.values.size(); ++n)
    values[n] = field_value(edits.values[n], record, calculation_type);
  if (edit_fields(edits.formats, std::span(values.data(), edits.values.size()), edited.fields)) {
    edited.edits = &edits;
  }
  return edited;
}

void write_report_results(ReportOutput& output, const Report& report, const EditedReport& edited) {
  if (output.failed()) return;
  // Both variants of a calculation share one ReportEdits, so comparing addresses accepts fields
  // edited for either variant. Fields of another calculation, or none, go to the block path.
  if (report.prepared != nullptr && edited.edits == report.prepared->edits &&
      edited.edits != nullptr) {
    write_prepared(output, report.prepared->results, edited.fields);
    return;
  }
  for (const ReportBlock& block : report.results) {
    if (output.failed()) return;
    write_block(output, block, *edited.record, edited.calculation_type);
  }
}

void write_report_results(ReportOutput& output, const Report& report, const CaseData& record,
                          std::string_view calculation_type) {
  write_report_results(output, report, edit_report(report, record, calculation_type));
}

}  // namespace gascomp
