#pragma once
// Why the classic model's values differ from the textbook ones: one
// sentence per convention of its formulas (calc/adiabatic.cpp,
// calc/polytropic.cpp), given only where the convention bears on the case.
#include <string>
#include <vector>

#include "calc/case_run.h"
#include "commands/audit_columns.h"

namespace gascomp::commands {

// What each convention is, for tests and the page to name them.
enum class ClassicConvention {
  average_compressibility_twice,  // the heads scale with ZAV squared
  isentropic_outlet_temperature,  // adiabatic: T2 leaves the efficiency out
  work_done,                      // r * T2R for T1R, no Z
  rounded_constants,              // 460 and 1545 (10.73, 10.732)
  fixed_polytropic_efficiency,    // adiabatic: Ec is for Ep = 0.75
};

struct ConventionNote {
  ClassicConvention convention;
  std::string sentence;
};

// The notes that apply to a case of `type` with the values `read`, given
// the classic and the ideal-gas columns of it (for the figures they cite).
std::vector<ConventionNote> classic_conventions(CalculationType type, const CaseValues& read,
                                                const AuditColumn& classic,
                                                const AuditColumn& ideal);

}  // namespace gascomp::commands
