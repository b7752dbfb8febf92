#pragma once

#include <optional>
#include <string_view>

#include "calc/case_data.h"
#include "calc/report_layouts.h"
#include "textio/value_list_reader.h"

namespace gascomp {

// Reading a case file: its keyword record, then its three value groups.

// The calculation named by the keyword record: one of POLYTROPIC,
// polytropic, ADIABATIC or adiabatic from the first column, followed by
// nothing but blanks. Case is not folded and leading blanks do not match.
std::optional<CalculationType> recognise_calculation_type(std::string_view calculation_type);

// Reads the three value groups of a case, three values each, into the
// record's inputs: flow and pressures, temperature, k and molecular
// weight, then the compressibilities and the efficiency of the given
// calculation type. Stops at the first group that is not read ok. Nothing
// after group 3 is read, not even the rest of its last record.
struct CaseRead {
  ReadStatus status = ReadStatus::ok;
  int group = 0;  // the group that failed, 1 to 3 (0: all were read)
};
CaseRead read_case_values(ValueListReader& reader, CalculationType type, CaseData& record);

}  // namespace gascomp
