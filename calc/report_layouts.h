#pragma once

#include <span>

#include "calc/case_data.h"
#include "textio/prepared_layout.h"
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

// The values a calculation's two report variants show, each value in each
// of its field formats once: edited once, they serve both variants.
struct ReportEdits {
  std::span<const FieldFormat> formats;
  std::span<const ReportValue> values;
};

// A report's writes carried out when the program is built (see
// prepared_layout.h): the title, and all result blocks, whose fields show
// the slots of their calculation's edits.
struct PreparedReport {
  PreparedText title;
  PreparedText results;
  const ReportEdits* edits;
};

struct Report {
  RecordLayout title;
  std::span<const ReportBlock> results;
  const PreparedReport* prepared = nullptr;
};

const Report& report_layout(CalculationType type, ReportVariant variant);

// The two one-line messages of a case that cannot be used.
extern const RecordLayout kDataFileMissingMessage;  // "DATA FILE DOES NOT EXIST"
extern const RecordLayout kBadDataValueMessage;     // "ERROR MESSAGE IN THE DATA VALUE"

}  // namespace gascomp
