#pragma once
// The text of `gascomp audit`, for people: what each column is, a row per
// line of the classic report with the differences in percent of the
// classic value, then the classic model's conventions that explain them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/case_run.h"
#include "commands/audit_columns.h"
#include "commands/audit_notes.h"
#include "thermo/composition.h"

namespace gascomp::commands {

struct AuditTable {
  std::string_view case_file;
  CalculationType type = CalculationType::adiabatic;
  std::string_view keyword;  // the keyword record's 14 columns as read
  CaseValues read{};
  AuditColumn classic;
  AuditColumn ideal;
  std::optional<AuditColumn> gerg;
  const thermo::Composition* composition = nullptr;  // with `gerg`
  std::vector<ConventionNote> notes;
};

void append_audit_text(std::string& out, const AuditTable& audit);

// (other - classic) / |classic| * 100, or nothing when either is missing or
// not finite, or the classic value is zero.
std::optional<double> percent_difference(const std::optional<double>& classic,
                                         const std::optional<double>& other);

// Column widths after the label (kAuditLabelWidth): the classic value
// (the report's 12-wide field after a blank), another calculation's
// value, a difference.
inline constexpr std::size_t kAuditClassicColumn = 13;
inline constexpr std::size_t kAuditValueColumn = 12;
inline constexpr std::size_t kAuditDifferenceColumn = 8;

}  // namespace gascomp::commands
