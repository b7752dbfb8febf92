// The public C++ header on its own: nothing before it, nothing internal.
#include "gascomp/gascomp.hpp"

namespace gascomp::testing {

// Uses every declaration, so the header alone must declare them all.
std::string report_of_alone_header(const CaseInputs& inputs) {
  const CaseResults results = compute(Calculation::polytropic, inputs);
  const CaseText read = read_case_text("");
  return render_report(Calculation::polytropic, results, ReportCopy::console) + read.message +
         version();
}

}  // namespace gascomp::testing
