#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "calc/case_data.h"
#include "calc/exit_status.h"
#include "calc/report_layouts.h"
#include "textio/value_list_reader.h"

namespace gascomp {

// The classic run's case file.
inline constexpr char kCaseFileName[] = "DCOMP.DAT";

// The nine values of a case file as read, in their order (kCaseInputs).
using CaseValues = std::array<float, kCaseInputCount>;

// The record field a case of `type` reads `input` (one of kCaseInputs)
// into: its own field, or for the efficiency the adiabatic or the
// polytropic efficiency.
float CaseData::*input_field(const CaseQuantity& input, CalculationType type);

// The quantity of the record field that keeps the efficiency of `type`:
// the adiabatic or the polytropic efficiency.
const CaseQuantity& efficiency_quantity(CalculationType type);

// A record holding `values` where a case of `type` reads them to, and the
// values of a record just read.
CaseData case_record(CalculationType type, const CaseValues& values);
CaseValues case_values(const CaseData& record, CalculationType type);

// How reading one case ended, by the classic run's rules: the keyword
// record, then the three value groups; the first failure decides the
// message and the diagnostic line.
struct CaseOutcome {
  ExitStatus status = ExitStatus::completed;  // or case_rejected
  // The calculation, once the keyword was recognised.
  std::optional<CalculationType> type;
  // The keyword record's 14 columns as read (blanks until it was read).
  std::array<char, 14> calculation_type{' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                        ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  // The message of a rejected case (empty when the case was read).
  RecordLayout message;
  // Why it was rejected: one line, "gascomp: NAME: ...\n" (empty when read).
  std::string diagnostic;

  bool completed() const { return message.empty(); }
  std::string_view calculation_type_text() const {
    return {calculation_type.data(), calculation_type.size()};
  }
};

// Reads the keyword and the nine values from `reader` into the record's
// inputs. `name` is the case file's name, which the diagnostic shows.
CaseOutcome read_case(ValueListReader& reader, std::string_view name, CaseData& record);

// Opens the case file `path` for reading only and reads it as read_case
// does. A missing file is rejected with DATA FILE DOES NOT EXIST; the hint
// about a name in other letter case is given for kCaseFileName alone.
CaseOutcome read_case_file(const char* path, CaseData& record);

// One case from text held in memory: read, then the model run on `record`.
CaseOutcome run_case_text(std::string_view text, std::string_view name, CaseData& record);

// Runs the model of `type` on the record's inputs.
void compute_case(CalculationType type, CaseData& record);

}  // namespace gascomp
