/*
 * Reads the compressor section: its efficiency, the polytropic method, the number of stages and
 * the mechanical losses. The efficiency is read first, because its kind and the gas model together
 * decide the default method and whether a method may be named at all. The stages come either from
 * a count or from a list of interstage pressures, which is checked against the inlet and discharge
 * pressures when the caller knows them. A failed part reports its error and lowers a shared flag
 * while the independent parts are still read, so one pass can show several errors.
 */
#include <array>
#include <string>

#include "casefile/case_sections.h"
#include "units/nearest_name.h"

namespace gascomp::casefile {
namespace {

constexpr std::string_view kCompressorKeys[] = {"efficiency", "method", "stages",
                                                "interstage_pressures", "mechanical_losses"};
constexpr std::string_view kEfficiencyKeys[] = {"polytropic", "isentropic"};

struct MethodName {
  std::string_view name;
  Method method;
};

// Names as the case file spells them. Method::isentropic and Method::textbook_ideal_gas are left
// out because read_method derives them from the efficiency kind and the gas model.
constexpr std::array kMethods = {
    MethodName{"reference", Method::reference},
    MethodName{"schultz", Method::schultz},
    MethodName{"huntington", Method::huntington},
    MethodName{"sandberg-colby", Method::sandberg_colby},
    MethodName{"mallen-saville", Method::mallen_saville},
};

// Built at compile time from kMethods, so the suggestions and the list in the error message follow
// that table.
constexpr auto kMethodNames = [] {
  std::array<std::string_view, kMethods.size()> names{};
  for (std::size_t i = 0; i < kMethods.size(); ++i)
    names[i] = kMethods[i].name;
  return names;
}();

// A fraction: a number as it is, or text with or without %.
std::optional<double> fraction_at(Reader& reader, const toml::node& node, const std::string& key) {
  // A bare number is not scaled: 78 stays 78, and the range check is left to the caller.
  if (const std::optional<double> number = number_of(node)) return number;
  if (const auto* text = node.as_string()) {
    const auto read = units::read_fraction(text->get(), reader.options);
    if (read.ok()) return read.value.value;
    report(reader, node.source(), key, read.error.message);
    return std::nullopt;
  }
  report(reader, node.source(), key, "expected a fraction, for example 0.78 or \"78 %\"");
  return std::nullopt;
}

bool read_efficiency(Reader& reader, const toml::table& compressor, Efficiency& efficiency) {
  const toml::table* table =
      table_at(reader, compressor, "compressor", "efficiency", Need::required);
  if (!table) return false;
  check_keys(reader, *table, "compressor.efficiency", kEfficiencyKeys);
  const bool polytropic = table->contains("polytropic");
  const bool isentropic = table->contains("isentropic");
  if (polytropic && isentropic) {
    report(reader, key_of(*table, "isentropic")->source(), "compressor.efficiency.isentropic",
           "give one efficiency, polytropic or isentropic, not both");
    return false;
  }
  if (!polytropic && !isentropic) {
    report(reader, table->source(), "compressor.efficiency",
           "missing; write for example efficiency = { polytropic = 0.78 } or "
           "{ isentropic = 0.75 }");
    return false;
  }
  // Exactly one of the two keys is present from here on, so the lookup below cannot be null.
  const std::string_view kind = polytropic ? "polytropic" : "isentropic";
  const std::string key = path("compressor.efficiency", kind);
  const toml::node& node = *table->get(kind);
  const std::optional<double> fraction = fraction_at(reader, node, key);
  if (!fraction) return false;
  // The negated range also catches NaN. A bare 0.78 passes; 78 fails but lies between 10 and 100,
  // so the message also suggests "78 %".
  if (!(*fraction > 0.0 && *fraction <= 1.0)) {
    std::string message =
        "an efficiency is a fraction above 0 and at most 1 (it is " + shortly(*fraction) + ")";
    if (*fraction >= 10.0 && *fraction <= 100.0)
      message += "; for a percentage write \"" + shortly(*fraction) + " %\"";
    report(reader, node.source(), key, std::move(message));
    return false;
  }
  efficiency = {polytropic ? EfficiencyKind::polytropic : EfficiencyKind::isentropic, *fraction};
  return true;
}

// Sets the default method first, then lets a named one replace it where a choice exists. With the
// model unknown because the gas failed, a polytropic efficiency leaves the method as it came in,
// yet a given name is still checked.
bool read_method(Reader& reader, const toml::table& compressor, EfficiencyKind efficiency,
                 std::optional<GasModel> model, Method& method) {
  if (efficiency == EfficiencyKind::isentropic) method = Method::isentropic;
  if (model == GasModel::ideal_gas && efficiency == EfficiencyKind::polytropic)
    method = Method::textbook_ideal_gas;
  if (model == GasModel::composition && efficiency == EfficiencyKind::polytropic)
    method = Method::reference;
  const toml::node* node = compressor.get("method");
  if (!node) return true;
  if (efficiency == EfficiencyKind::isentropic) {
    report(reader, node->source(), "compressor.method",
           "with an isentropic efficiency the stage is isentropic: remove method (a method goes "
           "with a polytropic efficiency)");
    return false;
  }
  if (model == GasModel::ideal_gas) {
    report(reader, node->source(), "compressor.method",
           "the ideal-gas model has one polytropic formula, the textbook one: remove method "
           "(the methods go with a composition)");
    return false;
  }
  const auto* text = node->as_string();
  const std::string_view name = text ? std::string_view(text->get()) : std::string_view();
  // The text test keeps a value that is not a string from matching through its empty name.
  for (const MethodName& known : kMethods) {
    if (text && known.name == name) {
      method = known.method;
      return true;
    }
  }
  std::string message = text ? "unknown method \"" + std::string(name) + "\"" : "expected text";
  const std::string_view near = text ? units::nearest_name(name, kMethodNames) : std::string_view();
  if (!near.empty()) {
    message += "; did you mean " + std::string(near) + "?";
  } else {
    message += " (one of";
    for (std::string_view known : kMethodNames)
      message += " " + std::string(known);
    message += ")";
  }
  report(reader, node->source(), "compressor.method", std::move(message));
  return false;
}

bool read_stage_count(Reader& reader, const toml::node& node, int& stages) {
  const auto* integer = node.as_integer();
  // The range is tested on the 64-bit TOML integer, so the cast to int below cannot overflow.
  if (!integer || integer->get() < 1 || integer->get() > 1000) {
    report(reader, node.source(), "compressor.stages",
           "expected a whole number of stages from 1 to 1000");
    return false;
  }
  stages = static_cast<int>(integer->get());
  return true;
}

// Each pressure must rise above the one before and stay below the discharge, and the list fixes
// the number of stages. The input is written only when the whole list is good.
bool read_interstage(Reader& reader, const toml::node& node, std::optional<double> inlet_Pa,
                     std::optional<double> discharge_Pa, CaseInput& input) {
  const toml::array* list = node.as_array();
  if (!list || list->empty()) {
    report(reader, node.source(), "compressor.interstage_pressures",
           "expected a list of pressures, for example [\"520 psia\"]");
    return false;
  }
  bool whole = true;
  std::vector<double> pressures;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const toml::node& element = *list->get(i);
    const std::string key = "compressor.interstage_pressures[" + std::to_string(i) + "]";
    const auto text = quantity_text(reader, element, key, "pressure", "\"520 psia\"");
    if (!text) {
      whole = false;
      continue;
    }
    const auto read = units::read_pressure(*text, reader.options);
    if (!read.ok()) {
      report(reader, element.source(), key, read.error.message);
      whole = false;
      continue;
    }
    const double p = read.value.pascals;
    // The first pressure read is held against the inlet, later ones against their predecessor.
    // With the inlet unknown the bound is 0 and the test below skips that first one.
    const double below = pressures.empty() ? inlet_Pa.value_or(0.0) : pressures.back();
    const char* after = pressures.empty() ? "the inlet pressure" : "the one before";
    if (!(p > below) && (!pressures.empty() || inlet_Pa)) {
      report(reader, element.source(), key,
             "each interstage pressure must be above " + std::string(after) + " (" +
                 shortly(p / 1e3) + " kPa after " + shortly(below / 1e3) + " kPa)");
      whole = false;
    } else if (discharge_Pa && !(p < *discharge_Pa)) {
      report(reader, element.source(), key,
             "an interstage pressure must be below the discharge pressure (" + shortly(p / 1e3) +
                 " kPa, discharge " + shortly(*discharge_Pa / 1e3) + " kPa)");
      whole = false;
    }
    // A pressure out of order is still kept as the next bound: after an inlet of 2000 kPa, the
    // list 3000, 2500, 2800, all below the discharge, gives one error, for 2500, as 2800 is
    // compared with 2500.
    pressures.push_back(p);
  }
  if (!whole) return false;
  // The pressures lie between stages, so two of them make three stages.
  input.stages = static_cast<int>(pressures.size()) + 1;
  input.interstage_pressures_Pa = std::move(pressures);
  return true;
}

// A bare number is a fraction; text is tried as a fraction first and as a power only if its unit
// is of another kind. A fraction that fails for another reason thus keeps its own message instead
// of one about powers.
bool read_mechanical_losses(Reader& reader, const toml::node& node, MechanicalLosses& losses) {
  const std::string key = "compressor.mechanical_losses";
  std::optional<double> fraction = number_of(node);
  if (!fraction) {
    const auto* text = node.as_string();
    if (!text) {
      report(reader, node.source(), key,
             "expected a fraction (\"1.5 %\", 0.015) or a power (\"50 kW\")");
      return false;
    }
    const auto as_fraction = units::read_fraction(text->get(), reader.options);
    if (as_fraction.ok()) {
      fraction = as_fraction.value.value;
    } else if (as_fraction.error.status == units::UnitStatus::wrong_kind) {
      const auto as_power = units::read_power(text->get(), reader.options);
      if (!as_power.ok()) {
        report(reader, node.source(), key,
               "\"" + std::string(text->get()) +
                   "\": expected a fraction (\"1.5 %\", 0.015) or a power (\"50 kW\")");
        return false;
      }
      if (!(as_power.value.watts >= 0.0)) {
        report(reader, node.source(), key, "the mechanical losses cannot be negative");
        return false;
      }
      losses = {LossKind::fixed, 0.0, as_power.value.watts};
      return true;
    } else {
      report(reader, node.source(), key, as_fraction.error.message);
      return false;
    }
  }
  // Zero passes but 1 does not, as it would lose the whole shaft power. A bare 0.015 is accepted
  // as 1.5 %.
  if (!(*fraction >= 0.0 && *fraction < 1.0)) {
    report(reader, node.source(), key,
           "the mechanical losses are a fraction of the shaft power from 0 to below 1 (it is " +
               shortly(*fraction) + ")");
    return false;
  }
  losses = {LossKind::fraction, *fraction, 0.0};
  return true;
}

}  // namespace

// Empty optionals mean the caller could not read that value, and the checks that need it are left
// out.
bool read_compressor(Reader& reader, const toml::table& root, std::optional<GasModel> model,
                     std::optional<double> inlet_Pa, std::optional<double> discharge_Pa,
                     CaseInput& input) {
  const toml::table* compressor = table_at(reader, root, "", "compressor", Need::required);
  if (!compressor) return false;
  check_keys(reader, *compressor, "compressor", kCompressorKeys);
  bool whole = read_efficiency(reader, *compressor, input.efficiency);
  // The method needs the efficiency kind, so it is skipped when the efficiency failed rather than
  // judged against a kind that was not read.
  if (whole) whole = read_method(reader, *compressor, input.efficiency.kind, model, input.method);

  const toml::node* stages = compressor->get("stages");
  const toml::node* interstage = compressor->get("interstage_pressures");
  if (stages && interstage) {
    report(reader, key_of(*compressor, "interstage_pressures")->source(),
           "compressor.interstage_pressures",
           "give either stages or interstage_pressures, not both (the pressures set the stages)");
    whole = false;
  } else if (stages) {
    // The reader stands left of && so that it runs, and reports, even when an earlier part has
    // failed.
    whole = read_stage_count(reader, *stages, input.stages) && whole;
  } else if (interstage) {
    whole = read_interstage(reader, *interstage, inlet_Pa, discharge_Pa, input) && whole;
  } else {
    input.stages = 1;
  }

  if (const toml::node* losses = compressor->get("mechanical_losses"))
    whole = read_mechanical_losses(reader, *losses, input.mechanical_losses) && whole;
  return whole;
}

}  // namespace gascomp::casefile
