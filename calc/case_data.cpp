/*
 * Holds the program's shared case record, built on the first call and returned by reference, so
 * changes persist between callers.
 */
#include "calc/case_data.h"

namespace gascomp {

CaseData& program_case_data() {
  static CaseData record;
  return record;
}

}  // namespace gascomp
