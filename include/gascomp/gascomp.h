/* gascomp's calculation for callers in other languages: plain structs and
   functions that return a status, never abort on bad arguments. The same
   single-precision bits as the gascomp program and the C++ interface
   <gascomp/gascomp.hpp>; and the gas properties of the C++ GasComposition
   and GasState through an opaque handle. */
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
  GASCOMP_INDEX_OUT_OF_RANGE = -6, /* a component index past the last */
  /* Gas properties: the message says why. */
  GASCOMP_GAS_INVALID_INPUT = 2,  /* an unusable composition or number */
  GASCOMP_GAS_OUT_OF_RANGE = 3,   /* outside 60-700 K or above 70 MPa */
  GASCOMP_GAS_NO_GAS_PHASE = 4,   /* two-phase or liquid: no single gas state */
  GASCOMP_GAS_BEYOND_DENSITY = 5, /* beyond the densities the model covers */
  GASCOMP_GAS_NOT_CONVERGED = 6   /* a solver ran out of iterations */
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

/* "MAJOR.MINOR.PATCH". */
const char* gascomp_version(void);

#ifdef __cplusplus
}
#endif

#endif
