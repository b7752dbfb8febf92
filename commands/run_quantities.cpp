/*
 * Holds two constant tables behind the run's output: the units of each dimension in SI and US
 * reports, and the quantities read from a stage's result. A quantity's function returns its value
 * in the unit its key names, and its dimension selects the factor and offset that lead from there
 * to the report's unit. The two tables therefore have to agree: changing the scale in one without
 * the other puts the report's figures wrong while the table keys still look right.
 */
#include "commands/run_quantities.h"

#include <array>

#include "units/unit_table.h"

namespace gascomp::commands {
namespace {

using compression::StageResult;
using RD = RunDimension;

// 1 ft lbf/lb = 0.3048 m x 9.80665 m/s^2 (the pound-force is the pound's weight).
constexpr double kFootPoundForcePerPound = 0.3048 * 9.80665;

// Both units convert from the same key unit, as value x factor + offset. From kPa, 101.325 becomes
// about 14.696 psia; from K, 300 becomes 26.85 °C or 80.33 °F; from J/kg, 60000 becomes 60 kJ/kg
// or about 20073.2 ft·lbf/lb. Mass flow starts from kg/s but volume flow from m3/h, which is why
// only the first has the hour in its SI factor. `dimension` repeats the entry's position so that
// the order can be checked.
struct DimensionUnits {
  RunDimension dimension;
  ReportUnit si;
  ReportUnit us;
};

// Indexed by RunDimension.
constexpr std::array kReportUnits = {
    DimensionUnits{RD::pressure, {"kPa", 1, 0}, {"psia", 1e3 / units::kPoundForcePerSquareInch, 0}},
    DimensionUnits{RD::temperature,
                   {"\xC2\xB0"
                    "C",
                    1, -273.15},
                   {"\xC2\xB0"
                    "F",
                    1 / units::kRankine, -459.67}},
    DimensionUnits{
        RD::head, {"kJ/kg", 1e-3, 0}, {"ft\xC2\xB7lbf/lb", 1 / kFootPoundForcePerPound, 0}},
    DimensionUnits{RD::efficiency, {"%", 100, 0}, {"%", 100, 0}},
    DimensionUnits{RD::number, {"", 1, 0}, {"", 1, 0}},
    DimensionUnits{
        RD::mass_flow, {"kg/h", units::kHour, 0}, {"lb/h", units::kHour / units::kPound, 0}},
    DimensionUnits{
        RD::volume_flow, {"m\xC2\xB3/h", 1, 0}, {"acfm", 1 / (60 * units::kCubicFoot), 0}},
    DimensionUnits{RD::power, {"kW", 1, 0}, {"hp", 1e3 / units::kHorsepower, 0}},
    DimensionUnits{RD::density,
                   {"kg/m\xC2\xB3", 1, 0},
                   {"lb/ft\xC2\xB3", units::kCubicFoot / units::kPound, 0}},
};

// Compares each entry's dimension with its position. A new RunDimension needs its entry at the
// position of its enumerator's value.
constexpr bool indexed_by_dimension() {
  for (std::size_t n = 0; n < kReportUnits.size(); ++n)
    if (static_cast<std::size_t>(kReportUnits[n].dimension) != n) return false;
  return true;
}
// Makes a misplaced entry a compile error; otherwise report_unit, which looks only at the
// position, would silently hand out another dimension's units.
static_assert(indexed_by_dimension());

// The order here is the order of output. Each entry gives the table key, the report's label and
// the key's unit, then the dimension, the function that reads the value, and whether the total
// shows it. The functions scale from the stage's own units to the key's: 1500000 W gives 1500 kW,
// and 2 m3/s gives 7200 m3/h. Heads stay in J/kg and efficiencies stay fractions; the report's
// factors turn them into kJ/kg and percent. Renaming a key changes the CSV header and the JSON
// members.
constexpr std::array kRunQuantities = {
    RunQuantity{{"suction_pressure_kPa", "suction pressure", "kPa"},
                RD::pressure,
                [](const StageResult& r) { return r.suction.pressure_Pa / 1e3; },
                true},
    RunQuantity{{"suction_temperature_K", "suction temperature", "K"},
                RD::temperature,
                [](const StageResult& r) { return r.suction.temperature_K; },
                true},
    RunQuantity{{"discharge_pressure_kPa", "discharge pressure", "kPa"},
                RD::pressure,
                [](const StageResult& r) { return r.discharge.pressure_Pa / 1e3; },
                true},
    RunQuantity{{"discharge_temperature_K", "discharge temperature", "K"},
                RD::temperature,
                [](const StageResult& r) { return r.discharge.temperature_K; },
                true},
    RunQuantity{
        {"pressure_ratio", "pressure ratio", ""},
        RD::number,
        [](const StageResult& r) { return r.discharge.pressure_Pa / r.suction.pressure_Pa; },
        true},
    RunQuantity{{"suction_Z", "suction compressibility factor", ""},
                RD::number,
                [](const StageResult& r) { return r.suction.compressibility; },
                true},
    RunQuantity{{"discharge_Z", "discharge compressibility factor", ""},
                RD::number,
                [](const StageResult& r) { return r.discharge.compressibility; },
                true},
    RunQuantity{{"suction_density_kg_per_m3", "suction density", "kg/m3"},
                RD::density,
                [](const StageResult& r) { return r.suction.density_kg_per_m3; },
                true},
    RunQuantity{{"discharge_density_kg_per_m3", "discharge density", "kg/m3"},
                RD::density,
                [](const StageResult& r) { return r.discharge.density_kg_per_m3; },
                true},
    RunQuantity{{"suction_kappa", "suction isentropic exponent", ""},
                RD::number,
                [](const StageResult& r) { return r.suction.isentropic_exponent; },
                true},
    RunQuantity{{"discharge_kappa", "discharge isentropic exponent", ""},
                RD::number,
                [](const StageResult& r) { return r.discharge.isentropic_exponent; },
                true},
    RunQuantity{{"isentropic_head_J_per_kg", "isentropic head", "J/kg"},
                RD::head,
                [](const StageResult& r) { return r.isentropic_head_J_per_kg; },
                true},
    RunQuantity{{"polytropic_head_J_per_kg", "polytropic head", "J/kg"},
                RD::head,
                [](const StageResult& r) { return r.polytropic_head_J_per_kg; },
                true},
    RunQuantity{{"isentropic_efficiency", "isentropic efficiency", formats::kFractionUnit},
                RD::efficiency,
                [](const StageResult& r) { return r.isentropic_efficiency; },
                true},
    RunQuantity{{"polytropic_efficiency", "polytropic efficiency", formats::kFractionUnit},
                RD::efficiency,
                [](const StageResult& r) { return r.polytropic_efficiency; },
                true},
    RunQuantity{{"polytropic_exponent", "polytropic exponent n", ""},
                RD::number,
                [](const StageResult& r) { return r.polytropic_exponent; },
                false},
    RunQuantity{{"schultz_factor", "Schultz factor f", ""},
                RD::number,
                [](const StageResult& r) { return r.schultz_factor; },
                false},
    RunQuantity{{"mass_flow_kg_per_s", "mass flow", "kg/s"},
                RD::mass_flow,
                [](const StageResult& r) { return r.mass_flow_kg_per_s; },
                true},
    RunQuantity{{"inlet_volume_flow_m3_per_h", "inlet volume flow (actual)", "m3/h"},
                RD::volume_flow,
                [](const StageResult& r) { return r.inlet_volume_flow_m3_per_s * units::kHour; },
                true},
    RunQuantity{{"gas_power_kW", "gas power", "kW"},
                RD::power,
                [](const StageResult& r) { return r.gas_power_W / 1e3; },
                true},
    RunQuantity{{"mechanical_losses_kW", "mechanical losses", "kW"},
                RD::power,
                [](const StageResult& r) { return r.mechanical_losses_W / 1e3; },
                true},
    RunQuantity{{"shaft_power_kW", "shaft power", "kW"},
                RD::power,
                [](const StageResult& r) { return r.shaft_power_W / 1e3; },
                true},
};

}  // namespace

// Indexes without a bounds check, so `dimension` must be an enumerator that has an entry. Any
// units other than US get the SI entry.
ReportUnit report_unit(RunDimension dimension, RunUnits units) {
  const DimensionUnits& entry = kReportUnits[static_cast<std::size_t>(dimension)];
  return units == RunUnits::us ? entry.us : entry.si;
}

// The span views a constant with static storage, so callers may keep it and pointers into it.
std::span<const RunQuantity> run_quantities() {
  return kRunQuantities;
}

}  // namespace gascomp::commands
