/*
 * Reads the gas section as one of two models: a composition of named amounts, or an ideal gas
 * given by k, molar_mass and z. read_gas decides by which keys are present, refuses both together
 * or neither, and passes the table to the matching reader. Each reader sets the model and its data
 * only after its checks pass, so on failure the Gas is left as it was.
 */
#include <string>
#include <vector>

#include "casefile/case_sections.h"

namespace gascomp::casefile {
namespace {

constexpr std::string_view kGasKeys[] = {"composition", "k", "molar_mass", "z"};

bool read_composition(Reader& reader, const toml::table& gas, Gas& out) {
  const toml::node& node = *gas.get("composition");
  const toml::table* amounts = node.as_table();
  if (!amounts) {
    report(reader, node.source(), "gas.composition",
           "expected a table of mole fractions, for example { methane = 0.9, ethane = 0.1 }");
    return false;
  }
  std::vector<thermo::NamedAmount> entries;
  bool whole = true;
  for (auto&& [name, value] : *amounts) {
    const std::optional<double> amount = number_of(value);
    if (!amount) {
      report(reader, value.source(), "gas.composition." + std::string(name.str()),
             "expected a number (a mole fraction or percentage)");
      whole = false;
      continue;
    }
    entries.push_back({name.str(), *amount});
  }
  // Stops before building the mixture, so it is not judged with a component left out.
  if (!whole) return false;
  // With the automatic basis the case need not say whether the amounts are fractions or
  // percentages.
  thermo::CompositionResult made =
      thermo::make_composition(entries, thermo::AmountBasis::automatic);
  if (!made.ok()) {
    // A mixture error belongs to no single entry, so it is placed at the composition key.
    report(reader, key_of(gas, "composition")->source(), "gas.composition", made.message);
    return false;
  }
  out.model = GasModel::composition;
  out.composition = std::move(made.composition);
  return true;
}

bool read_ideal_gas(Reader& reader, const toml::table& gas, Gas& out) {
  bool whole = true;
  const std::optional<double> k = plain_number(reader, gas, "gas", "k", Need::required, "1.28");
  if (k && !(*k > 1.0)) {
    report(reader, gas.get("k")->source(), "gas.k",
           "the ratio of heat capacities cp/cv must be above 1 (it is " + shortly(*k) + ")");
    whole = false;
  }
  std::optional<double> molar_mass;
  if (const toml::node* node = field(reader, gas, "gas", "molar_mass", Need::required, "18.5")) {
    // Text goes through the unit reader; a bare number is taken as g/mol and turned into kg/mol,
    // so 18.5 becomes 0.0185.
    if (node->is_string()) {
      const auto read =
          quantity<units::MolarMass>(reader, gas, "gas", "molar_mass", Need::required, "molar mass",
                                     "\"18.5 g/mol\"", units::read_molar_mass);
      if (read) molar_mass = read->kilograms_per_mole;
    } else if (const std::optional<double> grams = number_of(*node)) {
      molar_mass = *grams * 1e-3;
    } else {
      report(reader, node->source(), "gas.molar_mass",
             "expected the molar mass in g/mol, for example 18.5 or \"18.5 g/mol\"");
    }
    if (molar_mass && !(*molar_mass > 0.0)) {
      report(reader, node->source(), "gas.molar_mass", "the molar mass must be above zero");
      // Emptying the value is enough to fail the final test below, so whole is not touched.
      molar_mass.reset();
    }
  }
  const std::optional<double> z = plain_number(reader, gas, "gas", "z", Need::optional, "0.95");
  if (z && !(*z > 0.0)) {
    report(reader, gas.get("z")->source(), "gas.z",
           "the compressibility factor must be above zero (it is " + shortly(*z) + ")");
    whole = false;
  }
  // z may be absent but not unreadable; an absent one becomes 1.0, the ideal-gas value.
  if (!k || !molar_mass || (gas.contains("z") && !z) || !whole) return false;
  out.model = GasModel::ideal_gas;
  out.ideal_gas = {*k, *molar_mass, z.value_or(1.0)};
  return true;
}

}  // namespace

// Empty for an absent key as well as for a value that is no finite number; a caller with an
// optional key must ask the table to tell the two apart, as read_ideal_gas does for z.
std::optional<double> plain_number(Reader& reader, const toml::table& table,
                                   std::string_view section, std::string_view key, Need need,
                                   std::string_view example) {
  const toml::node* node = field(reader, table, section, key, need, example);
  if (!node) return std::nullopt;
  if (const std::optional<double> number = number_of(*node)) return number;
  report(reader, node->source(), path(section, key),
         "expected a number, for example " + std::string(key) + " = " + std::string(example));
  return std::nullopt;
}

bool read_gas(Reader& reader, const toml::table& root, Gas& gas) {
  const toml::table* table = table_at(reader, root, "", "gas", Need::required);
  if (!table) return false;
  check_keys(reader, *table, "gas", kGasKeys);
  const bool composition = table->contains("composition");
  // The first ideal-gas key present, in this order, serves to show that one exists and where to
  // point the error; null when there is none.
  const char* ideal_key = table->contains("k")            ? "k"
                          : table->contains("molar_mass") ? "molar_mass"
                          : table->contains("z")          ? "z"
                                                          : nullptr;
  if (composition && ideal_key) {
    report(reader, key_of(*table, ideal_key)->source(), path("gas", ideal_key),
           "the gas is either a composition or the ideal-gas model (k, molar_mass, z), not both");
    return false;
  }
  if (!composition && !ideal_key) {
    report(reader, table->source(), "gas",
           "missing the gas: composition = { methane = 0.9, ethane = 0.1 } or the ideal-gas "
           "model k = 1.28, molar_mass = 18.5, z = 0.95");
    return false;
  }
  return composition ? read_composition(reader, *table, gas) : read_ideal_gas(reader, *table, gas);
}

}  // namespace gascomp::casefile
