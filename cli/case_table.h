#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "calc/case_data.h"
#include "calc/report_layouts.h"

namespace gascomp::cli {

enum class TableFormat { csv, json };

// A table has one row per case: the case file's name, the calculation
// type, "completed" or "rejected", the message and the diagnostic of a
// rejected case, every quantity (table_quantities(), as the report shows
// it; empty or null for a rejected case), and the warnings. CSV has a
// header line and one line per row, fields quoted as RFC 4180 does; JSON
// is one object per line (JSON Lines). Lines end with a line feed.

// The CSV header line; nothing for JSON.
void append_table_header(std::string& out, TableFormat format);

// The start of a row, up to its first quantity: the same for every row of
// a case, so a sweep renders it once. `message` and `diagnostic` are
// empty for a completed case; the diagnostic's line feed is dropped.
std::string row_start(TableFormat format, std::string_view file,
                      std::optional<CalculationType> type, std::string_view message,
                      std::string_view diagnostic);

// A whole row: `start`, then the quantities of `record` (after the model)
// and `efficiency` (as read), or empty values where `record` is null, and
// the warnings.
void append_row(std::string& out, TableFormat format, std::string_view start,
                const CaseData* record, float efficiency, std::span<const std::string> warnings);

// One CSV field, quoted when it holds a comma, a quote, a line end or
// blanks at either end.
void append_csv_field(std::string& out, std::string_view text);
// One JSON string, quotes included.
void append_json_string(std::string& out, std::string_view text);

}  // namespace gascomp::cli
