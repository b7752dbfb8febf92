/*
 * Each pass starts again from the raw text, so parsing is repeated along with the model and both
 * reports; only the byte total carries over.
 */
#include "case_loop.h"

#include <string>

#include "gascomp/gascomp.hpp"

namespace gascomp::web {

std::size_t run_case_loop(std::string_view case_text, long count) {
  std::size_t rendered = 0;
  for (long n = 0; n < count; ++n) {
    const CaseText read = read_case_text(case_text);
    // Discards the total of earlier passes too.
    if (!read.ok) return 0;
    const CaseResults results = compute(read.calculation, read.inputs);
    rendered += render_report(read.calculation, results, ReportCopy::result_file,
                              read.type_of_service)
                    .size();
    rendered +=
        render_report(read.calculation, results, ReportCopy::console, read.type_of_service).size();
  }
  return rendered;
}

}  // namespace gascomp::web
