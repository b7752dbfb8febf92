#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <string_view>

#include "calc/case_file.h"
#include "calc/models.h"
#include "calc/report.h"
#include "textio/value_list_reader.h"

namespace {

// A whole case: read the file, run the model, render both report variants
// into memory, the values edited once for both as the program does.
void BM_WholeCase(benchmark::State& state) {
  using namespace gascomp;
  const std::string case_text = "POLYTROPIC\n50000 100 300\n80 1.3 18.5\n0.98 0.95 0.78\n";
  std::string file_report;
  std::string console_report;
  file_report.reserve(4096);
  console_report.reserve(4096);
  for (auto _ : state) {
    file_report.clear();
    console_report.clear();
    ValueListReader reader(case_text);
    std::array<char, 14> type_text;
    reader.read_text_field(type_text);
    const std::string_view type_view(type_text.data(), type_text.size());
    const CalculationType type = *recognise_calculation_type(type_view);
    CaseData record;
    if (read_case_values(reader, type, record).status != ReadStatus::ok)
      state.SkipWithError("read");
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
    benchmark::DoNotOptimize(file_report.data());
    benchmark::DoNotOptimize(console_report.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WholeCase);

}  // namespace
