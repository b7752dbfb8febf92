#pragma once

#include <span>

#include "calc/case_data.h"
#include "textio/record_layout.h"

namespace gascomp {

enum class CalculationType { adiabatic, polytropic };
enum class ReportVariant { result_file, console };

// One value of a report block: a field of the case record, or, where
// `field` is null, the 14-character calculation type.
struct ReportValue {
  float CaseData::*field = nullptr;
};

// A block is one write statement: a layout and the values of its fields.
struct ReportBlock {
  RecordLayout layout;
  std::span<const ReportValue> values;
};

struct Report {
  RecordLayout title;
  std::span<const ReportBlock> results;
};

const Report& report_layout(CalculationType type, ReportVariant variant);

// The two one-line messages of a case that cannot be used.
extern const RecordLayout kDataFileMissingMessage;  // "DATA FILE DOES NOT EXIST"
extern const RecordLayout kBadDataValueMessage;     // "ERROR MESSAGE IN THE DATA VALUE"

}  // namespace gascomp
