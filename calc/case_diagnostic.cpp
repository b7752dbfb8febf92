#include "calc/case_diagnostic.h"

#include <cstdio>

#include "calc/case_run.h"
#include "platform/error_reason.h"

namespace gascomp {
namespace {

constexpr std::size_t kValuesPerGroup = 3;

void append_hex_escape(std::string& out, unsigned char byte) {
  char code[5];
  std::snprintf(code, sizeof code, "\\x%02X", byte);
  out += code;
}

// "gascomp: FILE: text\n", the name's control bytes escaped.
std::string line(std::string_view file, const std::string& text) {
  std::string out = "gascomp: ";
  for (const char c : file) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      append_hex_escape(out, byte);
    } else {
      out += c;
    }
  }
  return out + ": " + text + "\n";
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
      append_hex_escape(out, byte);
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

// The n-th value of a case (0 to 8) by its description and symbol; the
// efficiency as the one of the calculation, once that is known.
std::string value_name(std::size_t n, std::optional<CalculationType> type) {
  const CaseQuantity& input = *kCaseInputs[n];
  if (input.field != nullptr)
    return std::string(input.description) + " " + std::string(input.symbol);
  return std::string(type ? efficiency_quantity(*type).description : input.description);
}

std::string limit_text() {
  return "more than " + std::to_string(ValueListReader::kMaxInputBytes) +
         " bytes read before the case could be completed (an endless source?)";
}

}  // namespace

std::string open_diagnostic(std::string_view file, int error_number,
                            std::string_view other_case_name) {
  std::string text = error_reason(error_number);
  if (!other_case_name.empty()) {
    text += " (but \"" + escaped(other_case_name) + "\" exists: the name must be " + kCaseFileName +
            ", in capitals)";
  }
  return line(file, text);
}

std::string keyword_diagnostic(std::string_view file, std::string_view calculation_type) {
  if (looks_like_utf16(calculation_type)) {
    return line(file, "the file looks like UTF-16 text; save it as plain ASCII or UTF-8 text");
  }
  if (const std::size_t zeros = nul_bytes_only(calculation_type); zeros > 0) {
    return line(file, std::string("record 1 begins with ") +
                          (zeros == 1 ? "a NUL byte" : "NUL bytes") +
                          " instead of the keyword: the file is not text; save it as plain "
                          "ASCII or UTF-8 text");
  }
  return line(file, "record 1: keyword \"" + escaped(calculation_type) +
                        "\" not recognised; columns 1 to 14 must hold ADIABATIC, adiabatic, "
                        "POLYTROPIC or polytropic from column 1, followed by blanks only");
}

std::string read_diagnostic(std::string_view file, ReadStatus status, const ReadDiagnostic& where,
                            int group, std::optional<CalculationType> type) {
  if (where.limit_reached) return line(file, limit_text());
  if (group == 0) return line(file, "the file is empty; its first record must hold the keyword");
  if (where.values_read >= kValuesPerGroup) {
    // Every value was there; reading the rest of their record failed.
    return line(file,
                "the file could not be read to the end of record " + std::to_string(where.record));
  }
  const std::size_t done =
      static_cast<std::size_t>(group - 1) * kValuesPerGroup + where.values_read;
  if (status == ReadStatus::bad_value) {
    return line(file, "record " + std::to_string(where.record) + ", column " +
                          std::to_string(where.column) + ": \"" + escaped(where.text) +
                          "\" is not a valid number (" + value_name(done, type) + ")");
  }
  return line(file, "the data ends after " + std::to_string(done) + " of the " +
                        std::to_string(kCaseInputCount) + " values; the next one expected is the " +
                        value_name(done, type) + " (value group " + std::to_string(group) +
                        ", value " + std::to_string(where.values_read + 1) + ")");
}

}  // namespace gascomp
