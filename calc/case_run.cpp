#include "calc/case_run.h"

#include "calc/case_diagnostic.h"
#include "calc/case_file.h"
#include "calc/models.h"
#include "calc/run_driver.h"
#include "platform/directory.h"
#include "platform/file_handle.h"

namespace gascomp {
namespace {

constexpr std::string_view kClassicCaseFile = "DCOMP.DAT";
constexpr std::string_view kClassicPrefix = "gascomp: DCOMP.DAT: ";

// The diagnostics name DCOMP.DAT; another case file is named instead,
// control bytes escaped so that the line stays one line.
std::string named_diagnostic(std::string line, std::string_view name) {
  if (name == kClassicCaseFile || !line.starts_with(kClassicPrefix)) return line;
  std::string prefix = "gascomp: ";
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      constexpr char kHex[] = "0123456789ABCDEF";
      prefix += "\\x";
      prefix += kHex[byte >> 4];
      prefix += kHex[byte & 0xf];
    } else {
      prefix += c;
    }
  }
  prefix += ": ";
  return prefix + line.substr(kClassicPrefix.size());
}

CaseOutcome rejected(CaseOutcome outcome, RecordLayout message, std::string line,
                     std::string_view name) {
  outcome.status = ExitStatus::case_rejected;
  outcome.message = message;
  outcome.diagnostic = named_diagnostic(std::move(line), name);
  return outcome;
}

}  // namespace

CaseOutcome read_case(ValueListReader& reader, std::string_view name, CaseData& record) {
  CaseOutcome outcome;
  const ReadStatus keyword_status = reader.read_text_field(outcome.calculation_type);
  if (keyword_status != ReadStatus::ok) {
    return rejected(std::move(outcome), kBadDataValueMessage,
                    read_diagnostic(keyword_status, reader.diagnostic(), 0, std::nullopt), name);
  }
  outcome.type = recognise_calculation_type(outcome.calculation_type_text());
  if (!outcome.type) {
    const std::string line = keyword_diagnostic(outcome.calculation_type_text());
    return rejected(std::move(outcome), kDataFileMissingMessage, line, name);
  }
  const CaseRead values = read_case_values(reader, *outcome.type, record);
  if (values.status != ReadStatus::ok) {
    const std::string line =
        read_diagnostic(values.status, reader.diagnostic(), values.group, outcome.type);
    return rejected(std::move(outcome), kBadDataValueMessage, line, name);
  }
  outcome.status = ExitStatus::completed;
  return outcome;
}

CaseOutcome read_case_file(const char* path, CaseData& record) {
  int open_error = 0;
  const FileHandle file = open_for_reading(path, open_error);
  if (!file.is_open()) {
    const std::string other = path == kClassicCaseFile ? find_name_in_other_case(path) : "";
    return rejected(CaseOutcome{}, kDataFileMissingMessage, open_diagnostic(open_error, other),
                    path);
  }
  ValueListReader reader(file.get());
  return read_case(reader, path, record);
}

CaseOutcome run_case_text(std::string_view text, std::string_view name, CaseData& record) {
  ValueListReader reader(text);
  CaseOutcome outcome = read_case(reader, name, record);
  if (outcome.completed()) compute_case(*outcome.type, record);
  return outcome;
}

void compute_case(CalculationType type, CaseData& record) {
  if (type == CalculationType::adiabatic) {
    compute_adiabatic(record);
  } else {
    compute_polytropic(record);
  }
}

}  // namespace gascomp
