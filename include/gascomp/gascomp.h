/* gascomp's calculation for callers in other languages: plain structs and
   functions that return a status, never abort on bad arguments. The same
   single-precision bits as the gascomp program and the C++ interface
   <gascomp/gascomp.hpp>. */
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
  GASCOMP_CASE_REJECTED = 1,      /* the case text cannot be used; see the message */
  GASCOMP_NULL_ARGUMENT = -1,     /* a pointer argument that must not be null was */
  GASCOMP_UNKNOWN_CALCULATION = -2,
  GASCOMP_UNKNOWN_COPY = -3,
  GASCOMP_BUFFER_TOO_SMALL = -4,  /* the text did not fit; *length says how much is needed */
  GASCOMP_FAILED = -5             /* no memory, or another failure inside */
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

/* "MAJOR.MINOR.PATCH". */
const char* gascomp_version(void);

#ifdef __cplusplus
}
#endif

#endif
