/*
 * Turns a case file's text into one JSON object by appending to a single string that is passed
 * down through the helpers. The case reader supplies the errors, while a separate guard and TOML
 * parse of the same text supply the fields, so a case the reader rejects can still show its
 * values. Nested tables are flattened into dotted paths; what remains at each path goes through
 * one value writer that recurses for arrays.
 */
#include "case_fields.h"

#include <toml++/toml.h>

#include <cmath>
#include <cstdio>

#include "casefile/read_case.h"
#include "casefile/toml_guard.h"
#include "formats/double_text.h"
#include "formats/table.h"
#include "json_member.h"

namespace gascomp::web {
namespace {

// Declared ahead because arrays and tables write their elements through it, and it calls them back
// in turn.
void append_value(std::string& out, const toml::node& node);

// JSON has no literal for NaN or the infinities, so these become strings; a bare nan would make
// the whole object unparsable.
void append_float(std::string& out, double value) {
  if (std::isnan(value)) {
    formats::append_json_string(out, "nan");
  } else if (std::isinf(value)) {
    formats::append_json_string(out, value > 0 ? "inf" : "-inf");
  } else {
    formats::append_double(out, value);
  }
}

std::string date_text(const toml::date& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04u-%02u-%02u", unsigned{date.year}, unsigned{date.month},
                unsigned{date.day});
  return text;
}

std::string time_text(const toml::time& time) {
  char text[24];
  std::snprintf(text, sizeof text, "%02u:%02u:%02u", unsigned{time.hour}, unsigned{time.minute},
                unsigned{time.second});
  std::string written = text;
  // A zero fraction is left out. Otherwise nine padded digits keep the place value: 5000000 ns
  // gives ".005000000", where unpadded digits would read as ".5000000".
  if (time.nanosecond != 0) {
    std::snprintf(text, sizeof text, ".%09u", static_cast<unsigned>(time.nanosecond));
    written += text;
  }
  return written;
}

void append_array(std::string& out, const toml::array& array) {
  out += '[';
  for (std::size_t i = 0; i < array.size(); ++i) {
    if (i > 0) out += ',';
    append_value(out, *array.get(i));
  }
  out += ']';
}

void append_table(std::string& out, const toml::table& table) {
  out += '{';
  bool first = true;
  for (auto&& [key, node] : table) {
    if (!first) out += ',';
    first = false;
    formats::append_json_string(out, key.str());
    out += ':';
    append_value(out, node);
  }
  out += '}';
}

// A value as written (a table inside an array as a JSON object).
void append_value(std::string& out, const toml::node& node) {
  if (const auto* text = node.as_string()) {
    formats::append_json_string(out, text->get());
  } else if (const auto* integer = node.as_integer()) {
    out += std::to_string(integer->get());
  } else if (const auto* number = node.as_floating_point()) {
    append_float(out, number->get());
  } else if (const auto* truth = node.as_boolean()) {
    out += truth->get() ? "true" : "false";
  } else if (const auto* date = node.as_date()) {
    formats::append_json_string(out, date_text(date->get()));
  } else if (const auto* time = node.as_time()) {
    formats::append_json_string(out, time_text(time->get()));
  } else if (const auto* moment = node.as_date_time()) {
    formats::append_json_string(
        out, date_text(moment->get().date) + "T" + time_text(moment->get().time));
  } else if (const auto* array = node.as_array()) {
    append_array(out, *array);
  } else if (const auto* table = node.as_table()) {
    append_table(out, *table);
  }
}

// Every value below `table` by its path, tables and arrays of tables
// walked into, the way the case file's errors name them.
void append_fields(std::string& out, const toml::table& table, const std::string& prefix,
                   bool& first) {
  // `first` is shared by reference through the whole recursion, since fields from all depths land
  // in one flat object and need a comma between them wherever they were found. A table without
  // values adds nothing.
  for (auto&& [key, node] : table) {
    const std::string name(key.str());
    const std::string here = prefix.empty() ? name : prefix + "." + name;
    if (const toml::table* inner = node.as_table()) {
      append_fields(out, *inner, here, first);
      continue;
    }
    // True only for a non-empty array holding nothing but tables: two tables under "a" with a key
    // "k" give "a[0].k" and "a[1].k". An empty or mixed array falls through and is written whole
    // as one value, "[]" when empty.
    if (const toml::array* array = node.as_array(); array && array->is_array_of_tables()) {
      for (std::size_t i = 0; i < array->size(); ++i)
        append_fields(out, *array->get(i)->as_table(), here + "[" + std::to_string(i) + "]", first);
      continue;
    }
    if (!first) out += ',';
    first = false;
    formats::append_json_string(out, here);
    out += ':';
    append_value(out, node);
  }
}

// Writes the member without a comma on either side; the caller places those.
void append_errors(std::string& out, const std::vector<casefile::CaseError>& errors) {
  out += "\"errors\":[";
  for (std::size_t n = 0; n < errors.size(); ++n) {
    const casefile::CaseError& error = errors[n];
    if (n > 0) out += ',';
    out += "{\"line\":" + std::to_string(error.line) +
           ",\"column\":" + std::to_string(error.column) + ',';
    append_json_member(out, "key", error.key);
    out += ',';
    append_json_member(out, "message", error.message);
    out += '}';
  }
  out += ']';
}

}  // namespace

std::string case_fields(std::string_view text, std::string_view name) {
  const casefile::CaseRead read = casefile::read_case(text, name);
  std::string out = read.ok() ? "{\"ok\":true," : "{\"ok\":false,";
  append_errors(out, read.errors);
  out += ",\"fields\":{";
  // toml++ reads the same TOML in ASCII (casefile/toml_guard.h).
  const casefile::GuardedText guarded = casefile::guard_toml(text, name);
  // The text must pass the guard before it is parsed. On this early return the two braces close
  // the empty fields object and the outer one.
  if (guarded.error) return out + "}}";
  const toml::parse_result parsed = toml::parse(guarded.text, name);
  // A failed parse has no table to read, so the fields stay empty.
  if (parsed) {
    bool first = true;
    append_fields(out, parsed.table(), "", first);
  }
  return out + "}}";
}

}  // namespace gascomp::web
