/*
 * Renders cases as CSV lines or as one JSON object per line, appending to strings the callers own.
 * A row is made in two parts: row_start() writes the text fields, and append_row() adds the
 * quantities and warnings, so both must be given the same format. The separators are split between
 * them: a CSV start ends with a comma, while a JSON start ends without one because each quantity's
 * key brings its own. The header, the keys and the rows all walk table_quantities(), which keeps
 * their columns in step.
 */
#include "cli/case_table.h"

#include <array>
#include <cmath>

#include "cli/number_text.h"
#include "cli/quantities.h"

namespace gascomp::cli {
namespace {

// row_start() indexes this together with its own array of texts, so both must list the columns in
// the same order.
constexpr std::string_view kTextColumns[] = {"file", "type", "status", "message", "diagnostic"};

std::string_view type_name(std::optional<CalculationType> type) {
  if (!type) return {};
  return *type == CalculationType::adiabatic ? "adiabatic" : "polytropic";
}

std::string_view without_line_end(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}

// "W":, "P1":, ... for JSON rows: the key before each quantity.
std::array<std::string, 32> json_keys() {
  // Room for 32 keys, like the number buffer in append_row(); a table with more quantities needs
  // both enlarged.
  std::array<std::string, 32> keys;
  std::size_t n = 0;
  for (const Quantity& quantity : table_quantities())
    keys[n++] = ",\"" + std::string(quantity.name) + "\":";
  return keys;
}

// JSON has no infinities or NaNs: they are strings, as the report spells them.
void append_json_value(std::string& out, float value) {
  char text[kMaxFloatText];
  const char* end = put_float(text, value);
  const bool number = std::isfinite(value);
  if (!number) out += '"';
  out.append(text, static_cast<std::size_t>(end - text));
  if (!number) out += '"';
}

}  // namespace

void append_csv_field(std::string& out, std::string_view text) {
  const bool quote = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                     (!text.empty() && (text.front() == ' ' || text.back() == ' '));
  if (!quote) {
    out.append(text);
    return;
  }
  out += '"';
  // Inside a quoted field a quote is written twice: 5" pipe becomes "5"" pipe".
  for (const char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

void append_json_string(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7f) {
      constexpr char kHex[] = "0123456789abcdef";
      out += "\\u00";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    } else {
      out += c;
    }
  }
  out += '"';
}

void append_table_header(std::string& out, TableFormat format) {
  if (format != TableFormat::csv) return;
  for (const std::string_view column : kTextColumns) {
    out.append(column);
    out += ',';
  }
  for (const Quantity& quantity : table_quantities()) {
    out.append(quantity.name);
    out += ',';
  }
  out += "warnings\n";
}

std::string row_start(TableFormat format, std::string_view file,
                      std::optional<CalculationType> type, std::string_view message,
                      std::string_view diagnostic) {
  // The message alone decides the status, so a rejected case must come with one that is not empty.
  const std::string_view status = message.empty() ? "completed" : "rejected";
  const std::string_view texts[] = {file, type_name(type), status, message,
                                    without_line_end(diagnostic)};
  std::string out;
  if (format == TableFormat::csv) {
    for (const std::string_view text : texts) {
      append_csv_field(out, text);
      out += ',';
    }
    return out;
  }
  out += '{';
  for (std::size_t n = 0; n < std::size(texts); ++n) {
    if (n > 0) out += ',';
    out += '"';
    out.append(kTextColumns[n]);
    out += "\":";
    // An absent type, message or diagnostic is null; the name is always there.
    if (texts[n].empty() && n > 0) {
      out += "null";
    } else {
      append_json_string(out, texts[n]);
    }
  }
  return out;
}

void append_row(std::string& out, TableFormat format, std::string_view start,
                const CaseData* record, float efficiency, std::span<const std::string> warnings) {
  static const std::array<std::string, 32> keys = json_keys();
  out.append(start);
  const std::span<const Quantity> quantities = table_quantities();
  if (format == TableFormat::csv) {
    if (record != nullptr) {
      char text[32 * kMaxFloatText];
      char* at = text;
      for (const Quantity& quantity : quantities) {
        at = put_float(at, quantity_value(quantity, *record, efficiency));
        *at++ = ',';
      }
      out.append(text, at);
    } else {
      // One comma per quantity leaves the fields empty but keeps the warnings in their own column.
      out.append(quantities.size(), ',');
    }
    // The warnings share the last field: two of them, a and b, give a; b, and none gives an empty
    // field.
    std::string joined;
    for (const std::string& warning : warnings) {
      if (!joined.empty()) joined += "; ";
      joined += warning;
    }
    append_csv_field(out, joined);
    out += '\n';
    return;
  }
  for (std::size_t n = 0; n < quantities.size(); ++n) {
    out.append(keys[n]);
    if (record != nullptr) {
      append_json_value(out, quantity_value(quantities[n], *record, efficiency));
    } else {
      out += "null";
    }
  }
  out += ",\"warnings\":[";
  for (std::size_t n = 0; n < warnings.size(); ++n) {
    if (n > 0) out += ',';
    append_json_string(out, warnings[n]);
  }
  out += "]}\n";
}

}  // namespace gascomp::cli
