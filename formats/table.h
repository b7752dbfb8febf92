#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/quantity.h"

namespace gascomp::formats {

enum class TableFormat { csv, json };

// A table has one row per case: the case file's name, the calculation
// type, "completed" or "rejected", the message and the diagnostic of a
// rejected case, one value per quantity of the table's columns, and the
// warnings. A value the case does not give, and every value of a rejected
// case, is an empty field (JSON: null). CSV has a header line and one line
// per row, fields quoted as RFC 4180 does, values as the report spells
// them (INF, -INF, NaN, -NaN). JSON is one RFC 8259 object per line (JSON
// Lines): a value that is not finite is one of the strings "inf", "-inf",
// "nan", "-nan"; text that is not UTF-8 has U+FFFD for each stray byte.
// Lines end with a line feed.

// One value of a row, or none: a quantity the case does not give.
using TableValue = std::optional<float>;

// The quantities of a table's value columns, in their order, with what
// each row writes before its value in JSON (,"W":) made once.
struct TableColumns {
  std::span<const Quantity> quantities;
  std::vector<std::string> json_keys;
};
TableColumns table_columns(std::span<const Quantity> quantities);

// The CSV header line; nothing for JSON.
void append_table_header(std::string& out, TableFormat format, const TableColumns& columns);

// The start of a row, up to its first value: the same for every row of a
// case, so a sweep renders it once. `type`, `message` and `diagnostic` are
// empty where there is none (null in JSON); the diagnostic's line feed is
// dropped.
std::string row_start(TableFormat format, std::string_view file, std::string_view type,
                      std::string_view message, std::string_view diagnostic);

// A whole row: `start`, then `values`, one per column (no values at all:
// a rejected case), and the warnings.
void append_row(std::string& out, TableFormat format, const TableColumns& columns,
                std::string_view start, std::span<const TableValue> values,
                std::span<const std::string> warnings);

// One CSV field, quoted when it holds a comma, a quote, a line end or
// blanks at either end.
void append_csv_field(std::string& out, std::string_view text);
// One JSON string, quotes included: control characters escaped, every
// byte outside a well-formed UTF-8 sequence as U+FFFD.
void append_json_string(std::string& out, std::string_view text);

}  // namespace gascomp::formats
