/*
 * Builds each table row by appending to a caller's string, as CSV or as one JSON object per line.
 * The text fields come first, rendered by row_start into a prefix that append_row copies ahead of
 * the values and warnings. That prefix is not complete on its own: in JSON its opening brace is
 * closed by append_row. The same format must therefore go to both calls, and the columns passed to
 * the header must be those passed to the rows.
 */
#include "formats/table.h"

#include <cmath>

#include "formats/number_text.h"
#include "formats/utf8_text.h"

namespace gascomp::formats {
namespace {

// Names for the texts array in row_start, matched by position; reorder both together, or CSV
// headings and JSON keys will label the wrong text.
constexpr std::string_view kTextColumns[] = {"file", "type", "status", "message", "diagnostic"};

std::string_view without_line_end(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}

// JSON has no infinities or NaNs: they are strings, spelt as C's strtod,
// Python's float() and most other readers of numbers take them. A NaN
// keeps its sign, as the report shows it.
void append_json_value(std::string& out, float value) {
  // The sign comes from signbit because a NaN compares false with zero.
  if (std::isnan(value)) {
    out += std::signbit(value) ? "\"-nan\"" : "\"nan\"";
  } else if (std::isinf(value)) {
    out += value < 0 ? "\"-inf\"" : "\"inf\"";
  } else {
    append_float(out, value);
  }
}

}  // namespace

TableColumns table_columns(std::span<const Quantity> quantities) {
  // The span is kept, not the quantities, so the caller's array must outlive the result.
  TableColumns columns{quantities, {}};
  // The leading comma is right even for the first quantity, since the text fields precede it.
  // Symbols go in unescaped.
  for (const Quantity& quantity : quantities)
    columns.json_keys.push_back(",\"" + std::string(quantity.symbol) + "\":");
  return columns;
}

void append_csv_field(std::string& out, std::string_view text) {
  const bool quote = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                     (!text.empty() && (text.front() == ' ' || text.back() == ' '));
  if (!quote) {
    out.append(text);
    return;
  }
  out += '"';
  for (const char c : text) {
    // Doubles an inner quote: a "b" becomes "a ""b""".
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

void append_json_string(std::string& out, std::string_view text) {
  out += '"';
  for (std::size_t at = 0; at < text.size();) {
    const char c = text[at];
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80) {
      const std::size_t length = utf8_sequence_length(text, at);
      if (length == 0) {
        out += kReplacementCharacter;
        // Skips one byte only, so good text after a stray byte survives: C3 41 gives U+FFFD, then
        // A.
        ++at;
      } else {
        out.append(text.substr(at, length));
        at += length;
      }
      continue;
    }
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
    ++at;
  }
  out += '"';
}

void append_table_header(std::string& out, TableFormat format, const TableColumns& columns) {
  if (format != TableFormat::csv) return;
  for (const std::string_view column : kTextColumns) {
    out.append(column);
    out += ',';
  }
  for (const Quantity& quantity : columns.quantities) {
    out.append(quantity.symbol);
    out += ',';
  }
  out += "warnings\n";
}

std::string row_start(TableFormat format, std::string_view file, std::string_view type,
                      std::string_view message, std::string_view diagnostic) {
  // The message alone decides the status, so a rejected case needs a non-empty one.
  const std::string_view status = message.empty() ? "completed" : "rejected";
  const std::string_view texts[] = {file, type, status, message, without_line_end(diagnostic)};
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

void append_row(std::string& out, TableFormat format, const TableColumns& columns,
                std::string_view start, std::span<const TableValue> values,
                std::span<const std::string> warnings) {
  out.append(start);
  const std::size_t count = columns.quantities.size();
  if (format == TableFormat::csv) {
    if (!values.empty()) {
      // Room for the longest text of every value, then cut to what was written.
      const std::size_t at = out.size();
      out.resize(at + values.size() * (kMaxFloatText + 1));
      // Taken after the resize, which may move the buffer.
      char* const first = out.data() + at;
      char* end = first;
      for (const TableValue& value : values) {
        // An absent value still gets its comma, keeping later columns in place.
        if (value) end = put_float(end, *value);
        *end++ = ',';
      }
      out.resize(at + static_cast<std::size_t>(end - first));
    } else {
      out.append(count, ',');
    }
    std::string joined;
    for (const std::string& warning : warnings) {
      if (!joined.empty()) joined += "; ";
      joined += warning;
    }
    // Quoting the joined text keeps a warning that contains a comma in one column.
    append_csv_field(out, joined);
    out += '\n';
    return;
  }
  for (std::size_t n = 0; n < count; ++n) {
    out.append(columns.json_keys[n]);
    if (!values.empty() && values[n]) {
      append_json_value(out, *values[n]);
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

}  // namespace gascomp::formats
