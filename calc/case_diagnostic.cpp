#include "calc/case_diagnostic.h"

#include <cstdio>

#include "platform/error_reason.h"

namespace gascomp {
namespace {

constexpr std::size_t kValuesPerGroup = 3;

std::string line(const std::string& text) {
  return "gascomp: DCOMP.DAT: " + text + "\n";
}

// Printable ASCII as it is; quotes, backslashes and every other byte escaped.
std::string escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte >= 0x20 && byte < 0x7f) {
      out += c;
    } else {
      char code[5];
      std::snprintf(code, sizeof code, "\\x%02X", byte);
      out += code;
    }
  }
  return out;
}

// The record's text without the blanks that pad a short record.
std::string_view unpadded(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return text.substr(0, end == std::string_view::npos ? 0 : end + 1);
}

// A UTF-16 byte-order mark, or text whose bytes alternate: zero bytes in
// every other position (at least two) and none in the positions between,
// as ASCII characters in UTF-16 are. Zeros alone are not text of any kind.
bool looks_like_utf16(std::string_view text) {
  if (text.size() >= 2 &&
      ((text[0] == '\xFF' && text[1] == '\xFE') || (text[0] == '\xFE' && text[1] == '\xFF'))) {
    return true;
  }
  text = unpadded(text);
  for (std::size_t parity = 0; parity < 2; ++parity) {
    std::size_t zeros = 0;
    bool alternates = true;
    for (std::size_t i = 0; i < text.size() && alternates; ++i) {
      const bool zero = text[i] == '\0';
      alternates = zero == (i % 2 == parity);
      zeros += zero ? 1 : 0;
    }
    if (alternates && zeros >= 2) return true;
  }
  return false;
}

// How many NUL bytes the record's text begins with when it holds nothing
// else (0 otherwise).
std::size_t nul_bytes_only(std::string_view text) {
  text = unpadded(text);
  return text.find_first_not_of('\0') == std::string_view::npos ? text.size() : 0;
}

// The name and symbol of the n-th value of a case (0 to 8).
const char* value_name(std::size_t n, std::optional<CalculationType> type) {
  static constexpr const char* kNames[] = {
      "gas flow rate W",          "inlet pressure P1",         "outlet pressure P2",
      "inlet temperature T1",     "ratio of specific heats k", "molecular weight MW",
      "inlet compressibility Z1", "outlet compressibility Z2",
  };
  if (n < 8) return kNames[n];
  if (type == CalculationType::adiabatic) return "adiabatic efficiency";
  if (type == CalculationType::polytropic) return "polytropic efficiency";
  return "efficiency";
}

std::string limit_text() {
  return "more than " + std::to_string(ValueListReader::kMaxInputBytes) +
         " bytes read before the case could be completed (an endless source?)";
}

}  // namespace

std::string open_diagnostic(int error_number, std::string_view other_case_name) {
  std::string text = error_reason(error_number);
  if (!other_case_name.empty()) {
    text += " (but \"" + escaped(other_case_name) +
            "\" exists: the name must be DCOMP.DAT, in capitals)";
  }
  return line(text);
}

std::string keyword_diagnostic(std::string_view calculation_type) {
  if (looks_like_utf16(calculation_type)) {
    return line("the file looks like UTF-16 text; save it as plain ASCII or UTF-8 text");
  }
  if (const std::size_t zeros = nul_bytes_only(calculation_type); zeros > 0) {
    return line(std::string("record 1 begins with ") + (zeros == 1 ? "a NUL byte" : "NUL bytes") +
                " instead of the keyword: the file is not text; save it as plain ASCII or UTF-8 "
                "text");
  }
  return line("record 1: keyword \"" + escaped(calculation_type) +
              "\" not recognised; columns 1 to 14 must hold ADIABATIC, adiabatic, POLYTROPIC "
              "or polytropic from column 1, followed by blanks only");
}

std::string read_diagnostic(ReadStatus status, const ReadDiagnostic& where, int group,
                            std::optional<CalculationType> type) {
  if (where.limit_reached) return line(limit_text());
  if (status == ReadStatus::no_memory) return line("out of memory while reading the case");
  if (group == 0) return line("the file is empty; its first record must hold the keyword");
  if (where.values_read >= kValuesPerGroup) {
    // Every value was there; reading the rest of their record failed.
    return line("the file could not be read to the end of record " + std::to_string(where.record));
  }
  const std::size_t done =
      static_cast<std::size_t>(group - 1) * kValuesPerGroup + where.values_read;
  if (status == ReadStatus::bad_value) {
    return line("record " + std::to_string(where.record) + ", column " +
                std::to_string(where.column) + ": \"" + escaped(where.text) +
                "\" is not a valid number (" + value_name(done, type) + ")");
  }
  return line("the data ends after " + std::to_string(done) +
              " of the 9 values; the next one expected is the " + value_name(done, type) +
              " (value group " + std::to_string(group) + ", value " +
              std::to_string(where.values_read + 1) + ")");
}

}  // namespace gascomp
