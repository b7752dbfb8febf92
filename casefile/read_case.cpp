/*
 * Turns the text of a TOML case into a CaseInput in SI units, gathering errors instead of stopping
 * at the first bad section. read_case guards the text, parses it and hands the root table to
 * read_root, which reads section by section. The sections share one Reader: it carries the error
 * list and the unit options, and the site's atmosphere is written into those options, so the site
 * must come before the sections that read pressures. Later sections receive the earlier results as
 * optionals, left empty on failure, so that a check resting on a bad value is skipped.
 */
#include "casefile/read_case.h"

#include <algorithm>
#include <exception>
#include <new>
#include <string>

#include "casefile/case_sections.h"
#include "casefile/toml_guard.h"

namespace gascomp::casefile {
namespace {

constexpr std::string_view kSections[] = {"gas",    "inlet",  "discharge", "compressor",
                                          "cooler", "limits", "measured",  "site"};
constexpr std::string_view kSiteKeys[] = {"atmosphere"};
constexpr std::string_view kInletKeys[] = {"pressure", "temperature", "flow"};
constexpr std::string_view kDischargeKeys[] = {"pressure"};
constexpr std::string_view kLimitKeys[] = {"discharge_temperature", "driver_power"};
constexpr std::string_view kMeasuredKeys[] = {"discharge_temperature"};

// [site]: the atmosphere gauge pressures are measured from, itself absolute.
bool read_site(Reader& reader, const toml::table& root, CaseInput& input) {
  const toml::table* site = table_at(reader, root, "", "site", Need::optional);
  // table_at gives null both for an absent section and for one that is no table; only the second
  // leaves the name in the root, and that one counts as failure.
  if (!site) return !root.contains("site");
  check_keys(reader, *site, "site", kSiteKeys);
  // A second Reader with gauge pressures switched off but the same error list: a gauge atmosphere
  // would be measured from itself.
  Reader absolute{reader.file, reader.errors, reader.options};
  absolute.options.gauge_allowed = false;
  const auto atmosphere = pressure_Pa(absolute, *site, "site", "atmosphere", Need::optional);
  if (atmosphere) {
    input.atmosphere_Pa = *atmosphere;
    reader.options.atmosphere = units::Pressure{*atmosphere};
  }
  return atmosphere || !site->contains("atmosphere");
}

// Mass follows the switch so that every path returns; the standard conditions are zero for the
// kinds that have none.
Flow flow_of(const units::Flow& flow) {
  switch (flow.kind) {
    case units::FlowKind::standard_volume:
      return {FlowKind::standard_volume, flow.standard_volume.cubic_metres_per_second,
              flow.standard_volume.standard_temperature.kelvin,
              flow.standard_volume.standard_pressure.pascals};
    case units::FlowKind::actual_volume:
      return {FlowKind::actual_volume, flow.actual_volume.cubic_metres_per_second, 0.0, 0.0};
    case units::FlowKind::mass:
      break;
  }
  return {FlowKind::mass, flow.mass.kilograms_per_second, 0.0, 0.0};
}

bool read_inlet(Reader& reader, const toml::table& root, Inlet& inlet) {
  const toml::table* table = table_at(reader, root, "", "inlet", Need::required);
  if (!table) return false;
  check_keys(reader, *table, "inlet", kInletKeys);
  const auto pressure = pressure_Pa(reader, *table, "inlet", "pressure", Need::required);
  const auto temperature = temperature_K(reader, *table, "inlet", "temperature", Need::required);
  const auto flow = quantity<units::Flow>(reader, *table, "inlet", "flow", Need::required, "flow",
                                          "\"50000 lb/h\"", units::read_flow);
  std::optional<Flow> si;
  if (flow) {
    si = flow_of(*flow);
    // Written as a negated comparison so that NaN fails too; the key is present here, since a flow
    // was read from it.
    if (!(si->value > 0.0)) {
      report(reader, table->get("flow")->source(), "inlet.flow", "the flow must be above zero");
      si.reset();
    }
  }
  // Tested only after the three reads, so one pass reports each bad field, and the inlet is filled
  // whole or left alone.
  if (!pressure || !temperature || !si) return false;
  inlet = {*pressure, *temperature, *si};
  return true;
}

std::optional<double> read_discharge(Reader& reader, const toml::table& root,
                                     std::optional<double> inlet_Pa) {
  const toml::table* table = table_at(reader, root, "", "discharge", Need::required);
  if (!table) return std::nullopt;
  check_keys(reader, *table, "discharge", kDischargeKeys);
  const auto pressure = pressure_Pa(reader, *table, "discharge", "pressure", Need::required);
  // Compared only when both pressures are known; equal pressures are refused. The empty result
  // keeps the interstage pressures from being checked against a bad discharge.
  if (pressure && inlet_Pa && !(*pressure > *inlet_Pa)) {
    report(reader, table->get("pressure")->source(), "discharge.pressure",
           "the discharge pressure (" + shortly(*pressure / 1e3) +
               " kPa) must be above the inlet pressure (" + shortly(*inlet_Pa / 1e3) + " kPa)");
    return std::nullopt;
  }
  return pressure;
}

bool read_limits(Reader& reader, const toml::table& root, Limits& limits) {
  const toml::table* table = table_at(reader, root, "", "limits", Need::optional);
  if (!table) return !root.contains("limits");
  check_keys(reader, *table, "limits", kLimitKeys);
  limits.discharge_temperature_K =
      temperature_K(reader, *table, "limits", "discharge_temperature", Need::optional);
  limits.driver_power_W = power_W(reader, *table, "limits", "driver_power", Need::optional);
  if (limits.driver_power_W && !(*limits.driver_power_W > 0.0)) {
    report(reader, table->get("driver_power")->source(), "limits.driver_power",
           "the driver's power must be above zero");
    return false;
  }
  // An absent limit is fine; a key that is present but gave no value was already reported and
  // fails the section.
  return (limits.discharge_temperature_K || !table->contains("discharge_temperature")) &&
         (limits.driver_power_W || !table->contains("driver_power"));
}

bool read_measured(Reader& reader, const toml::table& root, Measured& measured) {
  const toml::table* table = table_at(reader, root, "", "measured", Need::optional);
  if (!table) return !root.contains("measured");
  check_keys(reader, *table, "measured", kMeasuredKeys);
  measured.discharge_temperature_K =
      temperature_K(reader, *table, "measured", "discharge_temperature", Need::optional);
  return measured.discharge_temperature_K || !table->contains("discharge_temperature");
}

}  // namespace

void read_root(Reader& reader, const toml::table& root, CaseInput& input) {
  check_keys(reader, root, "", kSections);
  read_site(reader, root, input);
  const bool gas = read_gas(reader, root, input.gas);
  const bool inlet = read_inlet(reader, root, input.inlet);
  // One bad inlet field, say the flow, withholds a good pressure as well, so the discharge and
  // interstage checks against the inlet are then skipped.
  const std::optional<double> inlet_Pa =
      inlet ? std::optional(input.inlet.pressure_Pa) : std::nullopt;
  const std::optional<double> discharge_Pa = read_discharge(reader, root, inlet_Pa);
  if (discharge_Pa) input.discharge_pressure_Pa = *discharge_Pa;
  const bool compressor =
      read_compressor(reader, root, gas ? std::optional(input.gas.model) : std::nullopt, inlet_Pa,
                      discharge_Pa, input);
  // The stage count is passed on only when the compressor was read whole, as the number of coolers
  // is checked against it.
  read_coolers(reader, root, compressor ? std::optional(input.stages) : std::nullopt,
               input.coolers);
  read_limits(reader, root, input.limits);
  read_measured(reader, root, input.measured);
}

void sort_errors(std::vector<CaseError>& errors) {
  std::stable_sort(errors.begin(), errors.end(), [](const CaseError& a, const CaseError& b) {
    return a.line != b.line ? a.line < b.line : a.column < b.column;
  });
}

void to_file_columns(const GuardedText& guarded, std::vector<CaseError>& errors) {
  for (CaseError& error : errors)
    error.column = guarded.file_column(error.line, error.column);
}

// Must be called from inside a catch block: the bare throw raises the current exception again to
// tell its type, and without one the program would terminate. bad_alloc comes first because it
// derives from std::exception.
void report_failure(std::string_view file_name, std::vector<CaseError>& errors) {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    errors.push_back({std::string(file_name), 1, 1, "", "not enough memory to read the case"});
  } catch (const std::exception& failure) {
    errors.push_back({std::string(file_name), 1, 1, "",
                      "could not read the case: " + std::string(failure.what())});
  }
}

CaseRead read_case(std::string_view text, std::string_view file_name) {
  CaseRead read;
  try {
    GuardedText guarded = guard_toml(text, file_name);
    if (guarded.error) {
      read.errors.push_back(std::move(*guarded.error));
      return read;
    }
    Reader reader{file_name, read.errors, {}};
    toml::parse_result parsed = toml::parse(guarded.text, file_name);
    if (parsed) read_root(reader, parsed.table(), read.input);
    if (!parsed) {
      report(reader, parsed.error().source(), "", std::string(parsed.error().description()));
    }
    // The parser counted columns in the guarded text, so they are mapped back before sorting.
    to_file_columns(guarded, read.errors);
  } catch (...) {
    report_failure(file_name, read.errors);
  }
  sort_errors(read.errors);
  return read;
}

}  // namespace gascomp::casefile
