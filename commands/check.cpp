#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "calc/case_run.h"
#include "commands/check_findings.h"
#include "commands/command_io.h"
#include "commands/commands.h"
#include "platform/file_handle.h"
#include "textio/value_list_reader.h"

namespace gascomp::commands {
namespace {

// The bytes of a case file as far as the reader could take them (one
// byte past its limit tells it the data goes on). Nothing when the file
// cannot be opened or read: read_command_case then says why.
std::optional<std::string> case_file_bytes(const std::string& path) {
  int error = 0;
  const FileHandle file = open_for_reading(path.c_str(), error);
  if (!file.is_open()) return std::nullopt;
  constexpr std::size_t kMost = ValueListReader::kMaxInputBytes + 1;
  std::array<unsigned char, 1 << 16> chunk;
  std::string bytes;
  while (bytes.size() < kMost) {
    const ReadResult read =
        read_some(file.get(), chunk.data(), std::min(chunk.size(), kMost - bytes.size()));
    if (read.error != 0) return std::nullopt;
    if (read.got == 0) break;
    bytes.append(reinterpret_cast<const char*>(chunk.data()), read.got);
  }
  return bytes;
}

// One case file read, its bytes kept for the checks of its text; a
// rejected case sets the status and its diagnostic goes to standard error.
CaseOutcome read_checked_case(const std::string& file, const std::string& bytes, CaseData& record,
                              ExitStatus& status) {
  ValueListReader reader(bytes);
  CaseOutcome outcome = read_case(reader, file, record);
  if (!outcome.completed()) {
    status = ExitStatus::case_rejected;
    write_error(outcome.diagnostic);
  }
  return outcome;
}

}  // namespace

// Any finding makes the status 1, as a rejected case does.
ExitStatus run_check(const Request& request) {
  Destination destination(request.output);
  TextSink sink(destination.output);
  ExitStatus status = ExitStatus::completed;
  for (const std::string& file : request.case_files) {
    CaseData record;
    const std::optional<std::string> bytes = case_file_bytes(file);
    const CaseOutcome outcome = bytes ? read_checked_case(file, *bytes, record, status)
                                      : read_command_case(file, record, status);
    if (!outcome.completed()) continue;
    for (const ListedFinding& finding :
         check_findings(bytes.value_or(std::string()), record, *outcome.type,
                        request.max_discharge_temperature)) {
      sink.buffer += file + ": " + finding.text + "\n";
      status = ExitStatus::case_rejected;
    }
    sink.flush_if_full();
  }
  sink.flush();
  if (destination.output.failed()) return output_failed(destination);
  return finish(destination, status);
}

}  // namespace gascomp::commands
