#include "calc/report.h"

#include <array>
#include <cstddef>

#include "textio/fixed_field_writer.h"

namespace gascomp {
namespace {

constexpr std::size_t kMaxBlockValues = 8;

void write_block(ReportOutput& output, const ReportBlock& block, const CaseData& record,
                 std::string_view calculation_type) {
  std::array<FieldValue, kMaxBlockValues> values;
  std::size_t count = 0;
  for (const ReportValue& source : block.values) {
    if (count == values.size()) break;
    values[count++] =
        source.field == nullptr ? FieldValue(calculation_type) : FieldValue(record.*source.field);
  }
  write_layout(output, block.layout, std::span(values.data(), count));
}

}  // namespace

void write_report_title(ReportOutput& output, const Report& report) {
  write_layout(output, report.title);
}

void write_report_results(ReportOutput& output, const Report& report, const CaseData& record,
                          std::string_view calculation_type) {
  for (const ReportBlock& block : report.results) {
    if (output.failed()) return;
    write_block(output, block, record, calculation_type);
  }
}

}  // namespace gascomp
