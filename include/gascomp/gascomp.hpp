// gascomp's calculation for other programs: the adiabatic and polytropic
// compressor models in IEEE single precision, the case-file reader and the
// fixed-column reports, with exactly the bits of the gascomp program; and
// the properties of gas mixtures (the GERG-2008 equation of state, double
// precision), with exactly the values of `gascomp gas`; and compressor
// stages and trains on such a gas or the textbook ideal gas, with exactly
// the values of `gascomp run`.
//
// Link gascomp::gascomp (CMake: find_package(gascomp)) or `pkg-config
// --libs gascomp`. The C interface is <gascomp/gascomp.h>.
#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gascomp {

// Which model to run.
enum class Calculation { adiabatic, polytropic };

// The nine inputs of a case, in their order and units in the case file.
struct CaseInputs {
  float gas_flow_rate = 0.0f;           // W, lb/hr
  float inlet_pressure = 0.0f;          // P1, psia
  float outlet_pressure = 0.0f;         // P2, psia
  float inlet_temperature = 0.0f;       // T1, degrees F
  float specific_heat_ratio = 0.0f;     // k
  float molecular_weight = 0.0f;        // MW, lb/lb-mole
  float inlet_compressibility = 0.0f;   // Z1
  float outlet_compressibility = 0.0f;  // Z2
  float efficiency = 0.0f;              // adiabatic or polytropic efficiency, a fraction
};

// Every quantity of a computed case, as the report prints it, in the order
// of the command line's table columns W to Ec: the inputs as the model
// leaves them (the adiabatic efficiency in percent after an adiabatic
// case, both efficiencies in percent after a polytropic one) and every
// result. A quantity the model does not compute is zero.
struct CaseResults {
  float gas_flow_rate = 0.0f;
  float inlet_pressure = 0.0f;
  float outlet_pressure = 0.0f;
  float inlet_temperature = 0.0f;
  float specific_heat_ratio = 0.0f;
  float molecular_weight = 0.0f;
  float inlet_compressibility = 0.0f;
  float outlet_compressibility = 0.0f;
  float adiabatic_efficiency = 0.0f;
  float polytropic_efficiency = 0.0f;
  float compression_ratio = 0.0f;
  float average_compressibility = 0.0f;
  float polytropic_exponent = 0.0f;
  float inlet_density = 0.0f;           // lbm/ft^3
  float inlet_volumetric_flow = 0.0f;   // ft^3/min
  float outlet_density = 0.0f;          // lbm/ft^3
  float outlet_volumetric_flow = 0.0f;  // ft^3/min
  float polytropic_head = 0.0f;         // ft
  float adiabatic_head = 0.0f;          // ft
  float outlet_temperature = 0.0f;      // degrees F
  float work_done = 0.0f;               // ft-lbf/lbm
  float gas_horsepower = 0.0f;          // hp
  float mechanical_losses = 0.0f;       // hp
  float brake_horsepower = 0.0f;        // hp
  float calculated_adiabatic_efficiency = 0.0f;
};

// The two copies of a report: the result file's and the console's.
enum class ReportCopy { result_file, console };

// Runs the model on the inputs. Nothing is range-checked: divisions by zero
// and invalid operations give infinities and NaNs, as in the program. The
// caller's floating-point settings are left as they were.
CaseResults compute(Calculation calculation, const CaseInputs& inputs);

// The whole report of a computed case, CR LF line ends included, byte for
// byte what the program writes. `type_of_service` is what the report's
// TYPE OF SERVICE line shows (14 characters, blank-padded or cut); empty
// means the keyword in capitals.
std::string render_report(Calculation calculation, const CaseResults& results, ReportCopy copy,
                          std::string_view type_of_service = {});

// A case file's text read by the program's reader: the calculation, the
// inputs and the keyword record, or why it was rejected.
struct CaseText {
  bool ok = false;
  Calculation calculation = Calculation::adiabatic;
  CaseInputs inputs;
  std::string type_of_service;  // the keyword record's 14 columns as read
  std::string message;          // on rejection: the program's console line, CR LF included
  std::string diagnostic;       // on rejection: the line saying why, LF included
};
CaseText read_case_text(std::string_view text);

// ---- Gas properties ----------------------------------------------------

// One component and its amount (mole fractions summing to 1, or percent
// summing to 100). Names as in `gascomp gas`: "methane", "n-butane",
// "CO2", ...
struct GasAmount {
  std::string_view name;
  double amount = 0.0;
};

// A component of a composition, normalised.
struct GasComponent {
  std::string name;
  double mole_fraction = 0.0;
  double mass_fraction = 0.0;
};

// The equation of state set up for one composition; opaque.
struct GasModel;

// A composition, checked and set up once for any number of states. Not
// ok: `message` says why (an unknown name, with a "did you mean", a
// duplicate, a negative amount, a sum off 1 or 100), and every state of it
// is refused.
struct GasComposition {
  bool ok = false;
  std::string message;
  double molar_mass_kg_per_mol = 0.0;
  std::vector<GasComponent> components;  // those present, in the order given
  std::shared_ptr<const GasModel> model;
};

GasComposition make_gas_composition(std::span<const GasAmount> amounts);
// "methane=0.9, ethane=0.06, ..." (separators ',' or ';').
GasComposition read_gas_composition(std::string_view text);

// How a state's calculation ended.
enum class GasStatus {
  ok,
  invalid_input,   // an unusable composition or number
  out_of_range,    // outside 60-700 K or above 70 MPa
  no_gas_phase,    // two-phase or liquid: no single gas state
  beyond_density,  // beyond the densities the model covers
  not_converged,   // a solver ran out of iterations
};

// One state of the gas, SI units. Unless ok, `message` says why and every
// value is zero; ok with `extended_range`, it holds the warning (outside
// 90-450 K or above 35 MPa: uncertainty is higher).
struct GasState {
  GasStatus status = GasStatus::invalid_input;
  bool extended_range = false;
  std::string message;
  double temperature_K = 0.0;
  double pressure_Pa = 0.0;
  double density_mol_per_m3 = 0.0;
  double density_kg_per_m3 = 0.0;
  double molar_mass_kg_per_mol = 0.0;
  double compressibility = 0.0;  // Z
  double internal_energy_J_per_mol = 0.0;
  double enthalpy_J_per_mol = 0.0;
  double entropy_J_per_mol_K = 0.0;
  double gibbs_energy_J_per_mol = 0.0;
  double cv_J_per_mol_K = 0.0;
  double cp_J_per_mol_K = 0.0;
  double internal_energy_J_per_kg = 0.0;
  double enthalpy_J_per_kg = 0.0;
  double entropy_J_per_kg_K = 0.0;
  double gibbs_energy_J_per_kg = 0.0;
  double cv_J_per_kg_K = 0.0;
  double cp_J_per_kg_K = 0.0;
  double speed_of_sound_m_per_s = 0.0;
  double isentropic_exponent = 0.0;         // kappa = -(v/p) (dp/dv)_s
  double joule_thomson_K_per_Pa = 0.0;      // (dT/dp)_h
  double dp_drho_T_Pa_m3_per_mol = 0.0;     // (dp/drho)_T
  double d2p_drho2_T_Pa_m6_per_mol2 = 0.0;  // (d2p/drho2)_T
  double dp_dT_rho_Pa_per_K = 0.0;          // (dp/dT)_rho
  bool ok() const { return status == GasStatus::ok; }
};

// The gas state at a temperature and a pressure (the pressure as given).
GasState gas_state_tp(const GasComposition& gas, double temperature_K, double pressure_Pa);
// The gas state at a temperature and a molar density.
GasState gas_state_trho(const GasComposition& gas, double temperature_K, double density_mol_per_m3);
// The gas state at a pressure with a molar enthalpy, or a molar entropy
// (the temperature found in 60-700 K).
GasState gas_flash_ph(const GasComposition& gas, double pressure_Pa, double enthalpy_J_per_mol);
GasState gas_flash_ps(const GasComposition& gas, double pressure_Pa, double entropy_J_per_mol_K);

// ---- Compressor stages and trains (double precision, SI units) ----------

// The gas a stage compresses: the equation of state of a composition, or
// the textbook ideal gas with one k, molar mass and Z for the whole stage.
enum class GasModelKind { equation_of_state, ideal_gas };

struct CompressorGas {
  GasModelKind model = GasModelKind::equation_of_state;
  GasComposition composition;      // the equation of state's
  double isentropic_exponent = 0;  // the ideal gas's k = cp/cv, above 1
  double molar_mass_kg_per_mol = 0;
  double compressibility = 1;  // Z
};

inline CompressorGas equation_of_state_gas(GasComposition composition) {
  return {GasModelKind::equation_of_state, std::move(composition), 0, 0, 1};
}
inline CompressorGas ideal_gas(double isentropic_exponent, double molar_mass_kg_per_mol,
                               double compressibility = 1) {
  return {GasModelKind::ideal_gas, {}, isentropic_exponent, molar_mass_kg_per_mol, compressibility};
}

enum class EfficiencyKind { isentropic, polytropic };

// How the stage is computed. An isentropic efficiency goes with
// `isentropic` (its polytropic values are then Schultz's); a polytropic
// efficiency with one of the polytropic methods: `reference` integrates
// the polytropic path itself, the others are the published approximations.
// On the ideal gas every polytropic method is the textbook formula.
enum class CompressionMethod {
  isentropic,
  reference,
  schultz,
  huntington,
  sandberg_colby,
  mallen_saville,
};

// Added together: a share of the gas power and a fixed power.
struct MechanicalLosses {
  double fraction_of_gas_power = 0;
  double fixed_W = 0;
};

// One stage from its suction state to its discharge pressure.
struct StageInputs {
  CompressorGas gas;
  double suction_pressure_Pa = 0;
  double suction_temperature_K = 0;
  double discharge_pressure_Pa = 0;
  double mass_flow_kg_per_s = 0;
  EfficiencyKind efficiency_kind = EfficiencyKind::polytropic;
  double efficiency = 0;  // a fraction in (0, 1]
  CompressionMethod method = CompressionMethod::schultz;
  MechanicalLosses losses;
  // Exceeding a limit is a finding, not an error.
  std::optional<double> discharge_temperature_limit_K;
  std::optional<double> driver_power_W;  // against the shaft power
};

// How a stage or train calculation ended.
enum class CompressionStatus {
  ok,
  invalid_input,  // a number or an option that cannot be used
  state_failed,   // the equation of state refused a state (two-phase, out of range, ...)
  no_solution,    // no discharge (or efficiency) in range meets the target
  not_converged,  // an iteration ran out of steps
  failed,         // no memory, or another failure inside
};

// A state on the way. On the ideal gas, enthalpy and entropy are relative
// to the first suction state.
struct CompressionPoint {
  double pressure_Pa = 0;
  double temperature_K = 0;
  double compressibility = 0;  // Z
  double density_kg_per_m3 = 0;
  double isentropic_exponent = 0;  // kappa
  double enthalpy_J_per_kg = 0;
  double entropy_J_per_kg_K = 0;
};

// Something to know about a result that is still a result. Codes:
// discharge_temperature_limit, driver_power_limit, thermo_warning (a state
// in the equation of state's extended range), water_condensation.
struct CompressionFinding {
  std::string code;
  std::string message;  // in SI units
  // What was found past a limit, and the limit: temperatures in K (a
  // discharge; a cooler's outlet and the water dew point), powers in W;
  // NaN where the finding has none (thermo_warning).
  double value = std::numeric_limits<double>::quiet_NaN();
  double limit = std::numeric_limits<double>::quiet_NaN();
};

// Unless ok, `message` says why and the values are zero.
struct StageResult {
  CompressionStatus status = CompressionStatus::invalid_input;
  std::string message;
  CompressionPoint suction;
  CompressionPoint discharge;
  CompressionPoint isentropic_discharge;  // at the discharge pressure and the suction entropy
  double inlet_volume_flow_m3_per_s = 0;
  double isentropic_head_J_per_kg = 0;
  double polytropic_head_J_per_kg = 0;
  double isentropic_efficiency = 0;
  double polytropic_efficiency = 0;
  double polytropic_exponent = 0;  // n = ln(p2/p1) / ln(v1/v2)
  double schultz_factor = 0;
  double mass_flow_kg_per_s = 0;
  double gas_power_W = 0;
  double mechanical_losses_W = 0;
  double shaft_power_W = 0;
  std::vector<CompressionFinding> findings;
  bool ok() const { return status == CompressionStatus::ok; }
};

// The stage for its efficiency.
StageResult run_stage(const StageInputs& inputs);
// The stage with a measured discharge temperature: both efficiencies,
// the polytropic one by the inputs' method (`efficiency` is not used).
StageResult evaluate_measured_stage(const StageInputs& inputs, double discharge_temperature_K);

struct Intercooler {
  double outlet_temperature_K = 0;
  double pressure_drop_Pa = 0;
};

// Stages in series with an intercooler between each two (or none: each
// stage then starts where the one before ended), all with the
// same efficiency, method, losses and discharge temperature limit. The
// stages share one pressure ratio (solved so that the last ends at the
// discharge pressure after the coolers' pressure drops), or end at the
// given interstage pressures: then there is one stage more than
// pressures, and `stages` is that number or 0.
struct TrainInputs {
  CompressorGas gas;
  double suction_pressure_Pa = 0;
  double suction_temperature_K = 0;
  double discharge_pressure_Pa = 0;
  double mass_flow_kg_per_s = 0;
  int stages = 1;  // 1 to 1000
  std::vector<double> interstage_pressures_Pa;
  std::vector<Intercooler> intercoolers;  // one after each stage but the last, or none
  EfficiencyKind efficiency_kind = EfficiencyKind::polytropic;
  double efficiency = 0;
  CompressionMethod method = CompressionMethod::schultz;
  MechanicalLosses losses;                              // of each stage
  std::optional<double> discharge_temperature_limit_K;  // of each stage
  std::optional<double> driver_power_W;                 // against the total shaft power
};

struct IntercoolerResult {
  CompressionPoint inlet;
  CompressionPoint outlet;
  double duty_W = 0;  // heat removed
  // At the outlet's water partial pressure; empty without water or
  // outside 190 K to the critical temperature.
  std::optional<double> water_dew_point_K;
  bool water_condenses = false;
};

// Unless ok, `message` says why (naming the stage or cooler), `stages` and
// `intercoolers` hold those computed before, and the sums are zero.
struct TrainResult {
  CompressionStatus status = CompressionStatus::invalid_input;
  std::string message;
  std::vector<StageResult> stages;
  std::vector<IntercoolerResult> intercoolers;
  double stage_pressure_ratio = 0;  // the common ratio; 0 with interstage pressures
  // The sums over the stages, and the efficiencies as the summed heads
  // over the summed enthalpy rises.
  double isentropic_head_J_per_kg = 0;
  double polytropic_head_J_per_kg = 0;
  double isentropic_efficiency = 0;
  double polytropic_efficiency = 0;
  double gas_power_W = 0;
  double mechanical_losses_W = 0;
  double shaft_power_W = 0;
  std::vector<CompressionFinding> findings;  // the stages' (named), the coolers', the driver's
  bool ok() const { return status == CompressionStatus::ok; }
};

TrainResult run_train(const TrainInputs& inputs);

// The version of the library, "MAJOR.MINOR.PATCH".
const char* version();

}  // namespace gascomp
