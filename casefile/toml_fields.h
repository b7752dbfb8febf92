#pragma once
// Values out of the parsed TOML tree, for the section readers: each failure
// recorded with its position and key, nothing thrown. Internal to casefile/
// (built with toml++'s exceptions off).
#include <toml++/toml.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "casefile/case_error.h"
#include "units/unit_text.h"

namespace gascomp::casefile {

struct Reader {
  std::string_view file;
  std::vector<CaseError>& errors;
  units::ReadOptions options;  // the site's atmosphere for gauge pressures
};

void report(Reader& reader, const toml::source_region& where, std::string key, std::string message);

// "inlet" + "pressure" -> "inlet.pressure"; an empty section gives the key.
std::string path(std::string_view section, std::string_view key);

// Reports each key of `table` not among `known`, with the nearest of them.
void check_keys(Reader& reader, const toml::table& table, std::string_view section,
                std::span<const std::string_view> known);

// The key object itself, for errors about a key rather than its value.
const toml::key* key_of(const toml::table& table, std::string_view key);

enum class Need { required, optional };

// The node at `key`: null when absent (reported when required, with
// `example` showing what to write).
const toml::node* field(Reader& reader, const toml::table& table, std::string_view section,
                        std::string_view key, Need need, std::string_view example);

// The table at `key`: null when absent (reported when required) or not a
// table (reported).
const toml::table* table_at(Reader& reader, const toml::table& table, std::string_view section,
                            std::string_view key, Need need);

// An integer or a finite floating-point value.
std::optional<double> number_of(const toml::node& node);

// The text of a quantity: a number alone or a value of another type is
// reported (the unit is required).
std::optional<std::string_view> quantity_text(Reader& reader, const toml::node& node,
                                              const std::string& key, std::string_view quantity,
                                              std::string_view example);

// A quantity with its unit at `key`, converted to SI: null when absent
// (reported when required) or wrong (reported).
template <class Quantity>
using UnitReader = units::ReadQuantity<Quantity> (*)(std::string_view, units::ReadOptions);

template <class Quantity>
std::optional<Quantity> quantity(Reader& reader, const toml::table& table, std::string_view section,
                                 std::string_view key, Need need, std::string_view quantity_name,
                                 std::string_view example, UnitReader<Quantity> read) {
  const toml::node* node = field(reader, table, section, key, need, example);
  if (!node) return std::nullopt;
  const std::string where = path(section, key);
  const std::optional<std::string_view> text =
      quantity_text(reader, *node, where, quantity_name, example);
  if (!text) return std::nullopt;
  units::ReadQuantity<Quantity> read_back = read(*text, reader.options);
  if (!read_back.ok()) {
    report(reader, node->source(), where, read_back.error.message);
    return std::nullopt;
  }
  return read_back.value;
}

std::optional<double> pressure_Pa(Reader& reader, const toml::table& table,
                                  std::string_view section, std::string_view key, Need need);
std::optional<double> temperature_K(Reader& reader, const toml::table& table,
                                    std::string_view section, std::string_view key, Need need);
std::optional<double> power_W(Reader& reader, const toml::table& table, std::string_view section,
                              std::string_view key, Need need);

// "%.6g" of a value, for messages.
std::string shortly(double value);

}  // namespace gascomp::casefile
