/*
 * Gives the section readers their common tools for fetching a value from a TOML table, converting
 * it and reporting what is wrong. Errors go through report, which adds file, line and column to
 * the shared list. A failed lookup or conversion comes back as null or an empty optional, so
 * callers can carry on with the next field. The pressure, temperature and power readers return
 * plain SI doubles.
 */
#include "casefile/toml_fields.h"

#include <cmath>
#include <cstdio>

#include "units/nearest_name.h"

namespace gascomp::casefile {
namespace {

// toml++ counts lines and columns from one; zero means it has no position, shown as 1.
int from_one(toml::source_index index) {
  return index == 0 ? 1 : static_cast<int>(index);
}

std::string known_list(std::span<const std::string_view> known) {
  std::string list;
  for (std::string_view name : known) {
    if (!list.empty()) list += ", ";
    list += name;
  }
  return list;
}

}  // namespace

void report(Reader& reader, const toml::source_region& where, std::string key,
            std::string message) {
  reader.errors.push_back({std::string(reader.file), from_one(where.begin.line),
                           from_one(where.begin.column), std::move(key), std::move(message)});
}

std::string path(std::string_view section, std::string_view key) {
  if (section.empty()) return std::string(key);
  return std::string(section) + "." + std::string(key);
}

// Compares each key of the table with the list and carries on after an unknown one, so several
// misspellings are reported in one go.
void check_keys(Reader& reader, const toml::table& table, std::string_view section,
                std::span<const std::string_view> known) {
  for (auto&& [key, value] : table) {
    (void)value;
    const std::string_view name = key.str();
    bool is_known = false;
    for (std::string_view k : known)
      is_known = is_known || k == name;
    if (is_known) continue;
    std::string message = "unknown key";
    const std::string_view near = units::nearest_name(name, known);
    if (!near.empty())
      message += "; did you mean " + std::string(near) + "?";
    else
      message += " (known here: " + known_list(known) + ")";
    report(reader, key.source(), path(section, name), std::move(message));
  }
}

// A table lookup by get gives the value, whose position differs from the key's; this is for errors
// that should point at the name. Null when the key is absent.
const toml::key* key_of(const toml::table& table, std::string_view key) {
  const auto found = table.find(key);
  return found == table.end() ? nullptr : &found->first;
}

// An absent optional key returns null in silence; an absent required one is reported at the table,
// as there is no node to point at.
const toml::node* field(Reader& reader, const toml::table& table, std::string_view section,
                        std::string_view key, Need need, std::string_view example) {
  const toml::node* node = table.get(key);
  if (!node && need == Need::required) {
    std::string message = "missing";
    if (!example.empty())
      message += "; write for example " + std::string(key) + " = " + std::string(example);
    report(reader, table.source(), path(section, key), std::move(message));
  }
  return node;
}

// Null means absent or not a table. A wrong type is reported even for an optional key, an absence
// only for a required one.
const toml::table* table_at(Reader& reader, const toml::table& table, std::string_view section,
                            std::string_view key, Need need) {
  const toml::node* node = table.get(key);
  if (!node) {
    if (need == Need::required)
      report(reader, table.source(), path(section, key),
             section.empty() ? "missing section [" + std::string(key) + "]" : "missing");
    return nullptr;
  }
  if (const toml::table* found = node->as_table()) return found;
  report(reader, node->source(), path(section, key),
         section.empty() ? "expected a section [" + std::string(key) + "]" : "expected a table");
  return nullptr;
}

// Infinity and NaN, which TOML allows as floats, count as no number. Nothing is reported here, so
// the caller must word the error.
std::optional<double> number_of(const toml::node& node) {
  if (const auto* integer = node.as_integer()) return static_cast<double>(integer->get());
  if (const auto* floating = node.as_floating_point())
    if (std::isfinite(floating->get())) return floating->get();
  return std::nullopt;
}

// The returned view points into the node's string, so it is good only while the parsed table
// lives.
std::optional<std::string_view> quantity_text(Reader& reader, const toml::node& node,
                                              const std::string& key, std::string_view quantity,
                                              std::string_view example) {
  if (const auto* text = node.as_string()) return std::string_view(text->get());
  const std::string hint = "write it as text with its unit, for example " + std::string(example);
  if (node.is_number())
    report(reader, node.source(), key,
           "a number alone: the " + std::string(quantity) + " needs a unit; " + hint);
  else
    report(reader, node.source(), key, "expected a " + std::string(quantity) + "; " + hint);
  return std::nullopt;
}

std::optional<double> pressure_Pa(Reader& reader, const toml::table& table,
                                  std::string_view section, std::string_view key, Need need) {
  const auto read = quantity<units::Pressure>(reader, table, section, key, need, "pressure",
                                              "\"300 psia\"", units::read_pressure);
  return read ? std::optional(read->pascals) : std::nullopt;
}

std::optional<double> temperature_K(Reader& reader, const toml::table& table,
                                    std::string_view section, std::string_view key, Need need) {
  const auto read = quantity<units::Temperature>(reader, table, section, key, need, "temperature",
                                                 "\"80 degF\"", units::read_temperature);
  return read ? std::optional(read->kelvin) : std::nullopt;
}

std::optional<double> power_W(Reader& reader, const toml::table& table, std::string_view section,
                              std::string_view key, Need need) {
  const auto read = quantity<units::Power>(reader, table, section, key, need, "power",
                                           "\"2500 kW\"", units::read_power);
  return read ? std::optional(read->watts) : std::nullopt;
}

// Six significant digits for messages: 101325.0 gives 101325 and 2068427.19 gives 2.06843e+06. The
// longest result is well under 32 characters.
std::string shortly(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

}  // namespace gascomp::casefile
