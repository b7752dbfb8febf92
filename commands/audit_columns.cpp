/*
 * Fills the audit's columns, all keyed by the same AuditQuantity, so that one quantity can be
 * compared across them. The classic column copies the computed record; the ideal gas and GERG-2008
 * columns convert the case's inputs to SI, run a compression stage and convert the results back to
 * the report's units. A cell that is never assigned stays empty, and a refused stage leaves the
 * values known without it plus the message in refusal. For an adiabatic case both computed columns
 * run a second stage at a polytropic efficiency of 0.75.
 */
#include "commands/audit_columns.h"

#include <cmath>
#include <limits>

#include "compression/ideal_gas.h"
#include "compression/stage.h"
#include "units/unit_table.h"

namespace gascomp::commands {
namespace {

using Q = AuditQuantity;

// One ft-lbf/lbm in J/kg: a foot times standard gravity.
constexpr double kFootPoundPerPound = 0.3048 * 9.80665;
constexpr double kRankineZero = 459.67;  // degR at 0 degF

// The nine values of a case file, widened to double.
struct Inputs {
  // E is a fraction here, while the columns show efficiencies in percent.
  double W, P1, P2, T1, k, MW, Z1, Z2, E;
};

// Each value is looked up by its name, so the case file's order matters only to case_input_place;
// the initializers must follow the member order of Inputs.
Inputs inputs_of(const CaseValues& read) {
  const auto at = [&read](std::size_t place) { return static_cast<double>(read[place]); };
  return {at(case_input_place("W")),  at(case_input_place("P1")), at(case_input_place("P2")),
          at(case_input_place("T1")), at(case_input_place("k")),  at(case_input_place("MW")),
          at(case_input_place("Z1")), at(case_input_place("Z2")), at(case_input_place("E"))};
}

double pascals(double psia) {
  return psia * units::kPoundForcePerSquareInch;
}
// For temperature levels, not differences, because of the offset: 59 degF is 518.67 degR, or
// 288.15 K.
double kelvin(double degF) {
  return (degF + kRankineZero) * units::kRankine;
}
double fahrenheit(double K) {
  return K / units::kRankine - kRankineZero;
}
// Specific energy as feet of head, numerically ft-lbf/lbm: 29890.67 J/kg is about 10000 ft.
double feet(double J_per_kg) {
  return J_per_kg / kFootPoundPerPound;
}
double horsepower(double W) {
  return W / units::kHorsepower;
}
double pounds_per_cubic_foot(double kg_per_m3) {
  return kg_per_m3 * units::kCubicFoot / units::kPound;
}
// 1 m3/s is about 2118.9 cubic feet per minute.
double cubic_feet_per_minute(double m3_per_s) {
  return m3_per_s * 60.0 / units::kCubicFoot;
}

// The values every column shares: the inputs as read.
AuditColumn with_inputs(const Inputs& in) {
  AuditColumn c;
  c[Q::gas_flow_rate] = in.W;
  c[Q::inlet_pressure] = in.P1;
  c[Q::outlet_pressure] = in.P2;
  c[Q::inlet_temperature] = in.T1;
  c[Q::compression_ratio] = in.P2 / in.P1;
  return c;
}

// A case file has a single efficiency, and the calculation type decides which kind it is; the
// stage result supplies both kinds.
compression::Efficiency efficiency_of(CalculationType type, double value) {
  return {type == CalculationType::adiabatic ? compression::EfficiencyKind::isentropic
                                             : compression::EfficiencyKind::polytropic,
          value};
}

// Both computed columns get their stage here, with the same conditions and method, so they differ
// only by the gas passed in.
compression::StageInput stage_input(const Inputs& in, const compression::Gas& gas,
                                    compression::Efficiency efficiency) {
  compression::StageInput stage;
  stage.gas = gas;
  stage.suction_pressure_Pa = pascals(in.P1);
  stage.suction_temperature_K = kelvin(in.T1);
  stage.discharge_pressure_Pa = pascals(in.P2);
  // The flow is in pounds per hour: 3600 lb/h is 1 lb/s, about 0.4536 kg/s.
  stage.mass_flow_kg_per_s = in.W * units::kPound / units::kHour;
  stage.efficiency = efficiency;
  stage.method = compression::Method::schultz;
  return stage;
}

// What a computed stage gives every column: heads, temperatures,
// efficiencies, the work put into the gas and the powers.
void put_stage(const compression::StageResult& s, AuditColumn& c) {
  // Callers check s.ok() first, as the results of a refused stage are not to be shown.
  c[Q::adiabatic_head] = feet(s.isentropic_head_J_per_kg);
  c[Q::polytropic_head] = feet(s.polytropic_head_J_per_kg);
  c[Q::outlet_temperature] = fahrenheit(s.discharge.temperature_K);
  c[Q::isentropic_outlet_temperature] = fahrenheit(s.isentropic_discharge.temperature_K);
  c[Q::adiabatic_efficiency] = 100.0 * s.isentropic_efficiency;
  c[Q::polytropic_efficiency] = 100.0 * s.polytropic_efficiency;
  c[Q::polytropic_exponent] = s.polytropic_exponent;
  // The work is the enthalpy rise to the actual discharge state, not to the isentropic one.
  c[Q::work_done] = feet(s.discharge.enthalpy_J_per_kg - s.suction.enthalpy_J_per_kg);
  const double gas_horsepower = horsepower(s.gas_power_W);
  c[Q::gas_horsepower] = gas_horsepower;
  c[Q::mechanical_losses] = banded_mechanical_losses(gas_horsepower);
  // Brake horsepower needs the losses, so it stays empty when they are.
  if (c[Q::mechanical_losses]) c[Q::brake_horsepower] = gas_horsepower + *c[Q::mechanical_losses];
}

// The adiabatic efficiency of a polytropic efficiency of 0.75, which the
// classic adiabatic report compares with; a refusal other than the main
// stage's is kept.
void put_efficiency_at_075(const compression::StageInput& main, AuditColumn& c) {
  // Everything but the efficiency is taken over from the main stage.
  compression::StageInput stage = main;
  stage.efficiency = {compression::EfficiencyKind::polytropic, 0.75};
  const compression::StageResult s = compression::run_stage(stage);
  if (s.ok()) {
    // Kept as a fraction, unlike the two efficiencies put_stage writes in percent.
    c[Q::efficiency_at_075] = s.isentropic_efficiency;
  } else if (c.refusal != s.message) {
    const std::string what = "at a polytropic efficiency of 0.75: " + s.message;
    // A refusal of the main stage stays in front, joined to this one by "; ". When both runs fail
    // with the same message it is not repeated.
    c.refusal = c.refusal.empty() ? what : c.refusal + "; " + what;
  }
}

struct LossBand {
  double up_to_hp;
  double fraction;
};

// In ascending order, because the first band that reaches the power is taken; the infinite limit
// catches everything above 10000 hp.
constexpr LossBand kLossBands[] = {{3000.0, 0.03},
                                   {6000.0, 0.025},
                                   {10000.0, 0.02},
                                   {std::numeric_limits<double>::infinity(), 0.015}};

}  // namespace

// The band's fraction applies to the whole power, not just the part within the band, so the loss
// drops at a limit: 3000 hp loses 90 hp, while 3001 hp loses about 75 hp.
std::optional<double> banded_mechanical_losses(double gas_horsepower) {
  for (const LossBand& band : kLossBands) {
    if (gas_horsepower <= band.up_to_hp) return gas_horsepower * band.fraction;
  }
  // Reached only for NaN, which compares false with every limit, the infinite one included.
  return std::nullopt;
}

// Expects the record after compute_case. The values are already in report units, so they are only
// widened to double.
AuditColumn classic_column(CalculationType type, const CaseData& d) {
  AuditColumn c;
  c[Q::gas_flow_rate] = d.gas_flow_rate;
  c[Q::inlet_pressure] = d.inlet_pressure;
  c[Q::outlet_pressure] = d.outlet_pressure;
  c[Q::compression_ratio] = d.compression_ratio;
  c[Q::inlet_temperature] = d.inlet_temperature;
  c[Q::specific_heat_ratio] = d.specific_heat_ratio;
  c[Q::molecular_weight] = d.molecular_weight;
  c[Q::inlet_compressibility] = d.inlet_compressibility;
  c[Q::outlet_compressibility] = d.outlet_compressibility;
  c[Q::average_compressibility] = d.average_compressibility;
  c[Q::adiabatic_efficiency] = d.adiabatic_efficiency;  // percent in both reports
  c[Q::adiabatic_head] = d.adiabatic_head;
  c[Q::outlet_temperature] = d.outlet_temperature;
  c[Q::work_done] = d.work_done;
  c[Q::gas_horsepower] = d.gas_horsepower;
  c[Q::mechanical_losses] = d.mechanical_losses;
  c[Q::brake_horsepower] = d.brake_horsepower;
  // The quantities that belong to one calculation type are set for that type alone and stay empty
  // for the other.
  if (type == CalculationType::adiabatic) {
    c[Q::efficiency_at_075] = d.calculated_adiabatic_efficiency;
  } else {
    c[Q::polytropic_exponent] = d.polytropic_exponent;
    c[Q::inlet_density] = d.inlet_density;
    c[Q::inlet_volumetric_flow] = d.inlet_volumetric_flow;
    c[Q::outlet_density] = d.outlet_density;
    c[Q::outlet_volumetric_flow] = d.outlet_volumetric_flow;
    c[Q::polytropic_efficiency] = d.polytropic_efficiency;
    c[Q::polytropic_head] = d.polytropic_head;
  }
  return c;
}

AuditColumn ideal_gas_column(CalculationType type, const CaseValues& read) {
  const Inputs in = inputs_of(read);
  AuditColumn c = with_inputs(in);
  // The stage takes one constant compressibility, the mean of the two read: 0.95 and 0.91 give
  // 0.93.
  const double Z = 0.5 * (in.Z1 + in.Z2);
  c[Q::specific_heat_ratio] = in.k;
  c[Q::molecular_weight] = in.MW;
  c[Q::average_compressibility] = Z;
  const compression::StageInput stage =
      stage_input(in, compression::ideal_gas(in.k, in.MW / 1000.0, Z), efficiency_of(type, in.E));
  const compression::StageResult s = compression::run_stage(stage);
  // The inputs, k, the molecular weight and the mean Z set above remain in the column even then.
  if (!s.ok()) {
    c.refusal = s.message;
  } else {
    put_stage(s, c);
    // The densities of the inlet and the outlet state, each with its own Z.
    const double M = in.MW / 1000.0;
    const double R = compression::kMolarGasConstant;
    // Density is p M / (Z R T), with M in kg/mol: a molecular weight of 20 is 0.020.
    const double rho1 = stage.suction_pressure_Pa * M / (in.Z1 * R * s.suction.temperature_K);
    const double rho2 = stage.discharge_pressure_Pa * M / (in.Z2 * R * s.discharge.temperature_K);
    c[Q::inlet_density] = pounds_per_cubic_foot(rho1);
    c[Q::outlet_density] = pounds_per_cubic_foot(rho2);
    c[Q::inlet_volumetric_flow] = cubic_feet_per_minute(stage.mass_flow_kg_per_s / rho1);
    c[Q::outlet_volumetric_flow] = cubic_feet_per_minute(stage.mass_flow_kg_per_s / rho2);
  }
  // Run even after a refused main stage, since the other efficiency may still give a result.
  if (type == CalculationType::adiabatic) put_efficiency_at_075(stage, c);
  return c;
}

// Only the flow, pressures, inlet temperature and efficiency come from the case file; k, the
// molecular weight and the compressibilities come from the mixture, not from the values read.
AuditColumn gerg_column(CalculationType type, const CaseValues& read,
                        const thermo::Mixture& mixture) {
  const Inputs in = inputs_of(read);
  AuditColumn c = with_inputs(in);
  c[Q::molecular_weight] = mixture.composition.molar_mass_g_per_mol;
  const compression::StageInput stage =
      stage_input(in, compression::real_gas(mixture), efficiency_of(type, in.E));
  const compression::StageResult s = compression::run_stage(stage);
  if (!s.ok()) {
    c.refusal = s.message;
  } else {
    put_stage(s, c);
    // The exponent of the suction state alone, standing in the row where the other columns have
    // the k of the case.
    c[Q::specific_heat_ratio] = s.suction.isentropic_exponent;
    c[Q::inlet_compressibility] = s.suction.compressibility;
    c[Q::outlet_compressibility] = s.discharge.compressibility;
    c[Q::average_compressibility] = 0.5 * (s.suction.compressibility + s.discharge.compressibility);
    c[Q::inlet_density] = pounds_per_cubic_foot(s.suction.density_kg_per_m3);
    c[Q::outlet_density] = pounds_per_cubic_foot(s.discharge.density_kg_per_m3);
    c[Q::inlet_volumetric_flow] = cubic_feet_per_minute(s.inlet_volume_flow_m3_per_s);
    c[Q::outlet_volumetric_flow] =
        cubic_feet_per_minute(s.mass_flow_kg_per_s / s.discharge.density_kg_per_m3);
    // These are the main stage's findings; the run at 0.75 adds none to the notes.
    for (const compression::Finding& finding : s.findings)
      c.notes.push_back(finding.message);
  }
  if (type == CalculationType::adiabatic) put_efficiency_at_075(stage, c);
  return c;
}

}  // namespace gascomp::commands
