/* gascomp's calculation for callers in other languages: plain structs and
   functions that return a status, never abort on bad arguments. The same
   single-precision bits as the gascomp program and the C++ interface
   <gascomp/gascomp.hpp>; the gas properties of the C++ GasComposition
   and GasState through an opaque handle; and the C++ compressor stages
   and trains, their results behind opaque handles. */
#ifndef GASCOMP_GASCOMP_H
#define GASCOMP_GASCOMP_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Calculations and report copies. */
enum { GASCOMP_ADIABATIC = 0, GASCOMP_POLYTROPIC = 1 };
enum { GASCOMP_RESULT_FILE = 0, GASCOMP_CONSOLE = 1 };

/* Statuses. */
enum {
  GASCOMP_OK = 0,
  GASCOMP_CASE_REJECTED = 1,  /* the case text cannot be used; see the message */
  GASCOMP_NULL_ARGUMENT = -1, /* a pointer argument that must not be null was */
  GASCOMP_UNKNOWN_CALCULATION = -2,
  GASCOMP_UNKNOWN_COPY = -3,
  GASCOMP_BUFFER_TOO_SMALL = -4,   /* the text did not fit; *length says how much is needed */
  GASCOMP_FAILED = -5,             /* no memory, or another failure inside */
  GASCOMP_INDEX_OUT_OF_RANGE = -6, /* a component (stage, cooler, finding) index past the last */
  GASCOMP_UNKNOWN_EFFICIENCY_KIND = -7,
  GASCOMP_UNKNOWN_METHOD = -8,
  /* Gas properties: the message says why. */
  GASCOMP_GAS_INVALID_INPUT = 2,  /* an unusable composition or number */
  GASCOMP_GAS_OUT_OF_RANGE = 3,   /* outside 60-700 K or above 70 MPa */
  GASCOMP_GAS_NO_GAS_PHASE = 4,   /* two-phase or liquid: no single gas state */
  GASCOMP_GAS_BEYOND_DENSITY = 5, /* beyond the densities the model covers */
  GASCOMP_GAS_NOT_CONVERGED = 6,  /* a solver ran out of iterations */
  /* Compressor stages and trains: the message says why. */
  GASCOMP_STAGE_INVALID_INPUT = 7, /* a number or an option that cannot be used */
  GASCOMP_STAGE_STATE_FAILED = 8,  /* the equation of state refused a state on the way */
  GASCOMP_STAGE_NO_SOLUTION = 9,   /* no discharge (or efficiency) in range meets the target */
  GASCOMP_STAGE_NOT_CONVERGED = 10 /* an iteration ran out of steps */
};

/* The nine inputs, in the units of the case file (lb/hr, psia, degrees F,
   lb/lb-mole, fractions). */
typedef struct gascomp_inputs {
  float gas_flow_rate;
  float inlet_pressure;
  float outlet_pressure;
  float inlet_temperature;
  float specific_heat_ratio;
  float molecular_weight;
  float inlet_compressibility;
  float outlet_compressibility;
  float efficiency;
} gascomp_inputs;

/* Every quantity of a computed case, as in the C++ CaseResults. */
typedef struct gascomp_results {
  float gas_flow_rate;
  float inlet_pressure;
  float outlet_pressure;
  float inlet_temperature;
  float specific_heat_ratio;
  float molecular_weight;
  float inlet_compressibility;
  float outlet_compressibility;
  float adiabatic_efficiency;
  float polytropic_efficiency;
  float compression_ratio;
  float average_compressibility;
  float polytropic_exponent;
  float inlet_density;
  float inlet_volumetric_flow;
  float outlet_density;
  float outlet_volumetric_flow;
  float polytropic_head;
  float adiabatic_head;
  float outlet_temperature;
  float work_done;
  float gas_horsepower;
  float mechanical_losses;
  float brake_horsepower;
  float calculated_adiabatic_efficiency;
} gascomp_results;

/* Runs the model of `calculation` on `inputs` into `results`. */
int gascomp_compute(int calculation, const gascomp_inputs* inputs, gascomp_results* results);

/* Writes the report of computed `results` into `buffer` (`*length` bytes
   available; on return the report's length, without a terminating zero,
   which is added when it fits). `type_of_service` may be null. */
int gascomp_render_report(int calculation, const gascomp_results* results, int copy,
                          const char* type_of_service, char* buffer, size_t* length);

/* Reads a case file's text (`size` bytes) by the program's rules into the
   calculation and the inputs. On GASCOMP_CASE_REJECTED, `message` (which
   may be null; `message_size` bytes, zero-terminated, cut to fit) gets the
   line saying why. */
int gascomp_read_case(const char* text, size_t size, int* calculation, gascomp_inputs* inputs,
                      char* message, size_t message_size);

/* ---- Gas properties (double precision, SI units) ---- */

/* A composition set up for states; opaque. */
typedef struct gascomp_gas gascomp_gas;

/* One state, as the C++ GasState. `extended_range` is 1 outside 90-450 K
   or above 35 MPa (the message then holds the warning), else 0. */
typedef struct gascomp_gas_state {
  int extended_range;
  double temperature_K;
  double pressure_Pa;
  double density_mol_per_m3;
  double density_kg_per_m3;
  double molar_mass_kg_per_mol;
  double compressibility;
  double internal_energy_J_per_mol;
  double enthalpy_J_per_mol;
  double entropy_J_per_mol_K;
  double gibbs_energy_J_per_mol;
  double cv_J_per_mol_K;
  double cp_J_per_mol_K;
  double internal_energy_J_per_kg;
  double enthalpy_J_per_kg;
  double entropy_J_per_kg_K;
  double gibbs_energy_J_per_kg;
  double cv_J_per_kg_K;
  double cp_J_per_kg_K;
  double speed_of_sound_m_per_s;
  double isentropic_exponent;
  double joule_thomson_K_per_Pa;
  double dp_drho_T_Pa_m3_per_mol;
  double d2p_drho2_T_Pa_m6_per_mol2;
  double dp_dT_rho_Pa_per_K;
} gascomp_gas_state;

/* Sets up the composition of `text` (`size` bytes: "methane=0.9,
   ethane=0.1", mole fractions or percent) into `*gas`, to be released with
   gascomp_gas_free. On GASCOMP_GAS_INVALID_INPUT `*gas` is null and
   `message` (which may be null; `message_size` bytes, zero-terminated, cut
   to fit) says why. */
int gascomp_gas_create(const char* text, size_t size, gascomp_gas** gas, char* message,
                       size_t message_size);
/* Releases a composition; null is ignored. */
void gascomp_gas_free(gascomp_gas* gas);

/* The molar mass, kg/mol, and the components present (in the order
   given): `*count` of them; component `index` by name (zero-terminated,
   valid while the handle is) and fractions. */
int gascomp_gas_molar_mass(const gascomp_gas* gas, double* kg_per_mol);
int gascomp_gas_component_count(const gascomp_gas* gas, size_t* count);
int gascomp_gas_component(const gascomp_gas* gas, size_t index, const char** name,
                          double* mole_fraction, double* mass_fraction);

/* A state at (T, p), at (T, molar density), or at p with a molar enthalpy
   or entropy. GASCOMP_OK fills `*state`; a refused state returns one of
   the GASCOMP_GAS_ statuses with `*state` zeroed. `message` as above: the
   reason, the warning of an extended-range state, or empty. */
int gascomp_gas_state_tp(const gascomp_gas* gas, double temperature_K, double pressure_Pa,
                         gascomp_gas_state* state, char* message, size_t message_size);
int gascomp_gas_state_trho(const gascomp_gas* gas, double temperature_K, double density_mol_per_m3,
                           gascomp_gas_state* state, char* message, size_t message_size);
int gascomp_gas_flash_ph(const gascomp_gas* gas, double pressure_Pa, double enthalpy_J_per_mol,
                         gascomp_gas_state* state, char* message, size_t message_size);
int gascomp_gas_flash_ps(const gascomp_gas* gas, double pressure_Pa, double entropy_J_per_mol_K,
                         gascomp_gas_state* state, char* message, size_t message_size);

/* ---- Compressor stages and trains (double precision, SI units) ---- */

/* Efficiency kinds and methods, as the C++ EfficiencyKind and
   CompressionMethod: an isentropic efficiency goes with
   GASCOMP_METHOD_ISENTROPIC, a polytropic one with any other method. */
enum { GASCOMP_EFFICIENCY_ISENTROPIC = 0, GASCOMP_EFFICIENCY_POLYTROPIC = 1 };
enum {
  GASCOMP_METHOD_ISENTROPIC = 0,
  GASCOMP_METHOD_REFERENCE = 1,
  GASCOMP_METHOD_SCHULTZ = 2,
  GASCOMP_METHOD_HUNTINGTON = 3,
  GASCOMP_METHOD_SANDBERG_COLBY = 4,
  GASCOMP_METHOD_MALLEN_SAVILLE = 5
};

/* The gas: the equation of state of `composition` (not owned; it may be
   freed once the run returns), or, when that is null, the textbook ideal
   gas of the other three. */
typedef struct gascomp_compressor_gas {
  const gascomp_gas* composition;
  double isentropic_exponent; /* k = cp/cv, above 1 */
  double molar_mass_kg_per_mol;
  double compressibility; /* Z, positive */
} gascomp_compressor_gas;

/* How each stage works. A limit of 0 is none; exceeding one is a
   finding, not an error. */
typedef struct gascomp_stage_settings {
  int efficiency_kind;
  double efficiency; /* a fraction in (0, 1]; not used by the measured stage */
  int method;
  double losses_fraction_of_gas_power;
  double losses_fixed_W;
  double discharge_temperature_limit_K;
} gascomp_stage_settings;

/* One stage, as the C++ StageInputs. `driver_power_W` (0: none) is compared
   with the shaft power. */
typedef struct gascomp_stage_input {
  gascomp_compressor_gas gas;
  double suction_pressure_Pa;
  double suction_temperature_K;
  double discharge_pressure_Pa;
  double mass_flow_kg_per_s;
  gascomp_stage_settings stage;
  double driver_power_W;
} gascomp_stage_input;

typedef struct gascomp_intercooler {
  double outlet_temperature_K;
  double pressure_drop_Pa;
} gascomp_intercooler;

/* A train, as the C++ TrainInputs: `stages` stages (1 to 1000) at a common
   pressure ratio, or, when `interstage_pressure_count` is not 0, ending at
   those pressures (`stages` then 0 or one more than them); an
   intercooler after each stage but the last, or none (each stage then
   starts where the one before ended). `driver_power_W` (0: none)
   is compared with the total shaft power. */
typedef struct gascomp_train_input {
  gascomp_compressor_gas gas;
  double suction_pressure_Pa;
  double suction_temperature_K;
  double discharge_pressure_Pa;
  double mass_flow_kg_per_s;
  size_t stages;
  const double* interstage_pressures_Pa;
  size_t interstage_pressure_count;
  const gascomp_intercooler* intercoolers;
  size_t intercooler_count;
  gascomp_stage_settings stage; /* each stage's */
  double driver_power_W;
} gascomp_train_input;

/* A state on the way, as the C++ CompressionPoint. */
typedef struct gascomp_point {
  double pressure_Pa;
  double temperature_K;
  double compressibility;
  double density_kg_per_m3;
  double isentropic_exponent;
  double enthalpy_J_per_kg;
  double entropy_J_per_kg_K;
} gascomp_point;

/* A computed stage's values, as the C++ StageResult. */
typedef struct gascomp_stage_values {
  gascomp_point suction;
  gascomp_point discharge;
  gascomp_point isentropic_discharge;
  double inlet_volume_flow_m3_per_s;
  double isentropic_head_J_per_kg;
  double polytropic_head_J_per_kg;
  double isentropic_efficiency;
  double polytropic_efficiency;
  double polytropic_exponent;
  double schultz_factor;
  double mass_flow_kg_per_s;
  double gas_power_W;
  double mechanical_losses_W;
  double shaft_power_W;
} gascomp_stage_values;

/* An intercooler's inlet and outlet, the heat it removes and the water
   dew point at its outlet (`has_water_dew_point` 0: none). */
typedef struct gascomp_intercooler_values {
  gascomp_point inlet;
  gascomp_point outlet;
  double duty_W;
  int has_water_dew_point;
  double water_dew_point_K;
  int water_condenses;
} gascomp_intercooler_values;

/* A computed train's totals, as the C++ TrainResult. */
typedef struct gascomp_train_totals {
  double stage_pressure_ratio;
  double isentropic_head_J_per_kg;
  double polytropic_head_J_per_kg;
  double isentropic_efficiency;
  double polytropic_efficiency;
  double gas_power_W;
  double mechanical_losses_W;
  double shaft_power_W;
} gascomp_train_totals;

/* Computed results; opaque. */
typedef struct gascomp_stage_result gascomp_stage_result;
typedef struct gascomp_train_result gascomp_train_result;

/* Runs a stage for its efficiency, or from a measured discharge
   temperature (both efficiencies, the polytropic one by the method), into
   `*result`, to be released with gascomp_stage_result_free. A refused
   stage returns a GASCOMP_STAGE_ status (or GASCOMP_FAILED) with `*result`
   null; `message` (which may be null; `message_size` bytes,
   zero-terminated, cut to fit) says why, and is empty on GASCOMP_OK. */
int gascomp_stage_run(const gascomp_stage_input* input, gascomp_stage_result** result,
                      char* message, size_t message_size);
int gascomp_stage_evaluate_measured(const gascomp_stage_input* input,
                                    double discharge_temperature_K, gascomp_stage_result** result,
                                    char* message, size_t message_size);
/* Releases a result; null is ignored. */
void gascomp_stage_result_free(gascomp_stage_result* result);

int gascomp_stage_values_of(const gascomp_stage_result* result, gascomp_stage_values* values);
/* The findings: `*count` of them; finding `index` by code and message
   (zero-terminated, valid while the handle is). */
int gascomp_stage_finding_count(const gascomp_stage_result* result, size_t* count);
int gascomp_stage_finding(const gascomp_stage_result* result, size_t index, const char** code,
                          const char** message);

/* Runs a train into `*result` (released with gascomp_train_result_free),
   as gascomp_stage_run; the message of a refused train names its stage
   or intercooler. */
int gascomp_train_run(const gascomp_train_input* input, gascomp_train_result** result,
                      char* message, size_t message_size);
void gascomp_train_result_free(gascomp_train_result* result);

int gascomp_train_stage_count(const gascomp_train_result* result, size_t* count);
int gascomp_train_stage_values(const gascomp_train_result* result, size_t index,
                               gascomp_stage_values* values);
/* Intercooler `index`: one fewer than the stages. */
int gascomp_train_intercooler_values(const gascomp_train_result* result, size_t index,
                                     gascomp_intercooler_values* values);
int gascomp_train_totals_of(const gascomp_train_result* result, gascomp_train_totals* totals);
/* The train's findings: its stages' (named by stage), its intercoolers'
   and the driver's. */
int gascomp_train_finding_count(const gascomp_train_result* result, size_t* count);
int gascomp_train_finding(const gascomp_train_result* result, size_t index, const char** code,
                          const char** message);

/* "MAJOR.MINOR.PATCH". */
const char* gascomp_version(void);

#ifdef __cplusplus
}
#endif

#endif
