/* The C interface from C: an example case, every bad argument, and the
   program's report bytes (the expected RCOMP.RES is given as argv[2]);
   a gas state at the published verification point and the gas errors; a
   real-gas compressor stage and its errors. With --stage alone, prints
   that stage's discharge temperature for comparison with the program. */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "gascomp/gascomp.h"

/* Failed checks are counted here and do not stop the run, so one run reports them all. main turns
   a nonzero count into exit status 1. Because execution goes on after a failure, code that needs a
   handle tests it for NULL itself. */
static int failures = 0;
/* The calls under test stand inside the condition, so it is evaluated exactly once in every build;
   assert would drop them under NDEBUG. The do-while makes the macro a single statement that takes
   a semicolon. */
#define CHECK(condition)                                              \
  do {                                                                \
    if (!(condition)) {                                               \
      fprintf(stderr, "%s:%d: %s\n", __FILE__, __LINE__, #condition); \
      ++failures;                                                     \
    }                                                                 \
  } while (0)

/* Returns a buffer the caller frees and sets size to the bytes read, at most 65536. No terminating
   zero is added, so the text must be used with its size. A file that cannot be opened gives size
   0. */
static char* slurp(const char* path, size_t* size) {
  /* Binary mode keeps line endings as they are on disk; the report is later compared byte for
     byte. */
  FILE* in = fopen(path, "rb");
  char* text = malloc(1 << 16);
  *size = in != NULL ? fread(text, 1, 1 << 16, in) : 0;
  if (in != NULL) fclose(in);
  return text;
}

/* The published verification point: 21 components at 400 K and 50 MPa. */
static const char kVerificationGas[] =
    "methane=0.77824,nitrogen=0.02,carbon dioxide=0.06,ethane=0.08,propane=0.03,"
    "isobutane=0.0015,n-butane=0.003,isopentane=0.0005,n-pentane=0.00165,n-hexane=0.00215,"
    "n-heptane=0.00088,n-octane=0.00024,n-nonane=0.00015,n-decane=0.00009,hydrogen=0.004,"
    "oxygen=0.005,carbon monoxide=0.002,water=0.0001,hydrogen sulfide=0.0025,helium=0.007,"
    "argon=0.001";

/* Relative comparison: for a speed of sound of 714.42 it allows about 7e-8. The published value
   must not be zero. A wrong sign or a NaN makes the test false. */
static int near(double value, double published) {
  return fabs(value / published - 1) < 1e-10;
}

static void check_gas(void) {
  char message[256];
  gascomp_gas* gas = NULL;
  CHECK(gascomp_gas_create(kVerificationGas, strlen(kVerificationGas), &gas, message,
                           sizeof message) == GASCOMP_OK);
  /* The failure is already counted, and the calls below need the handle. */
  if (gas == NULL) return;
  double molar_mass = 0;
  CHECK(gascomp_gas_molar_mass(gas, &molar_mass) == GASCOMP_OK);
  /* In kg/mol, hence the e-3 on 20.54 g/mol. */
  CHECK(near(molar_mass, 20.5427445016e-3));

  gascomp_gas_state state;
  CHECK(gascomp_gas_state_tp(gas, 400, 50e6, &state, message, sizeof message) == GASCOMP_OK);
  /* Density and compressibility agree through p/(Z R T): 50e6 / (1.17469 * 8.314472 * 400) is
     about 12798 mol/m3. */
  CHECK(near(state.density_mol_per_m3, 12.79828626082062e3));
  CHECK(near(state.compressibility, 1.174690666383717));
  CHECK(near(state.enthalpy_J_per_mol, 1160.280160510973));
  CHECK(near(state.cp_J_per_mol_K, 58.45522051000366));
  CHECK(near(state.speed_of_sound_m_per_s, 714.4248840596024));
  CHECK(near(state.joule_thomson_K_per_Pa, 7.155629581480913e-08));
  /* A successful call can still write a message: this state is accepted but flagged as lying
     outside the normal range. */
  CHECK(state.extended_range == 1 && strstr(message, "normal range") != NULL);

  /* Refusals and bad arguments: a status and a message, never a crash. */
  CHECK(gascomp_gas_state_tp(gas, 800, 1e6, &state, message, sizeof message) ==
        GASCOMP_GAS_OUT_OF_RANGE);
  /* state still held the density of about 12798 from the call before, so a zero shows that the
     refused call cleared it. */
  CHECK(strstr(message, "extended range") != NULL && state.density_mol_per_m3 == 0);
  CHECK(gascomp_gas_state_tp(NULL, 400, 1e6, &state, NULL, 0) == GASCOMP_NULL_ARGUMENT);
  /* The gas, pressure and enthalpy are those of the point above, which leaves the missing output
     pointer as the cause. */
  CHECK(gascomp_gas_flash_ph(gas, 50e6, 1160.280160510973, NULL, NULL, 0) == GASCOMP_NULL_ARGUMENT);
  gascomp_gas_free(gas);

  gascomp_gas* bad = NULL;
  /* The length is passed separately: "metane=1" is 8 bytes without its terminator. */
  CHECK(gascomp_gas_create("metane=1", 8, &bad, message, sizeof message) ==
        GASCOMP_GAS_INVALID_INPUT);
  CHECK(bad == NULL && strstr(message, "did you mean 'methane'") != NULL);
}

/* A pipeline gas from 5 to 10 MPa at 300 K, 2 kg/s, polytropic
   efficiency 0.8 by Schultz's method. */
static const char kPipelineGas[] =
    "methane=0.9,ethane=0.05,propane=0.02,nitrogen=0.01,carbon dioxide=0.02";

/* The input keeps a pointer to the caller's gas, so the gas must stay alive until the stage has
   been run. */
static gascomp_stage_input pipeline_stage(const gascomp_gas* gas) {
  gascomp_stage_input in;
  /* Clears the members not set below, which would otherwise hold whatever was on the stack. */
  memset(&in, 0, sizeof in);
  in.gas.composition = gas;
  in.suction_pressure_Pa = 5e6;
  in.suction_temperature_K = 300;
  in.discharge_pressure_Pa = 10e6;
  in.mass_flow_kg_per_s = 2;
  in.stage.efficiency_kind = GASCOMP_EFFICIENCY_POLYTROPIC;
  in.stage.efficiency = 0.8;
  in.stage.method = GASCOMP_METHOD_SCHULTZ;
  return in;
}

/* The stage's values, or a negative temperature if it was refused. */
static gascomp_stage_values run_pipeline_stage(void) {
  gascomp_stage_values values;
  char message[256];
  gascomp_gas* gas = NULL;
  gascomp_stage_result* result = NULL;
  memset(&values, 0, sizeof values);
  /* No temperature in kelvin is negative, so -1 marks a stage that gave no values. It stays in
     place on both early returns. */
  values.discharge.temperature_K = -1;
  CHECK(gascomp_gas_create(kPipelineGas, strlen(kPipelineGas), &gas, message, sizeof message) ==
        GASCOMP_OK);
  if (gas == NULL) return values;
  {
    const gascomp_stage_input in = pipeline_stage(gas);
    CHECK(gascomp_stage_run(&in, &result, message, sizeof message) == GASCOMP_OK);
    gascomp_gas_free(gas); /* the result holds what it needs */
    if (result == NULL) return values;
    /* Read after the gas is freed, to show that the result does not depend on the handle. */
    CHECK(gascomp_stage_values_of(result, &values) == GASCOMP_OK);
    gascomp_stage_result_free(result);
  }
  return values;
}

/* Predicts the discharge first, then feeds that temperature to the measured stage, which must
   return the efficiency of 0.8. The same input is then spoiled for the refusals. */
static void check_stage(void) {
  char message[256];
  gascomp_gas* gas = NULL;
  gascomp_stage_result* result = NULL;
  const gascomp_stage_values values = run_pipeline_stage();
  /* Compression must warm the gas above its 300 K suction; the -1 of a refused stage fails here
     too. */
  CHECK(values.discharge.temperature_K > 300 && values.discharge.temperature_K < 400);
  CHECK(values.polytropic_efficiency == 0.8);
  /* In compression the isentropic efficiency lies below the polytropic one. For an ideal gas with
     k = 1.4 and ratio 2 it would be 0.219 / 0.281, about 0.78. */
  CHECK(values.isentropic_efficiency > 0.7 && values.isentropic_efficiency < 0.8);
  /* Gas power is the mass flow of 2 kg/s times the enthalpy rise. */
  CHECK(near(values.gas_power_W,
             2 * (values.discharge.enthalpy_J_per_kg - values.suction.enthalpy_J_per_kg)));

  /* A new handle, because run_pipeline_stage freed its own. */
  CHECK(gascomp_gas_create(kPipelineGas, strlen(kPipelineGas), &gas, message, sizeof message) ==
        GASCOMP_OK);
  {
    gascomp_stage_input in = pipeline_stage(gas);
    /* The measured stage gives the efficiency back. */
    CHECK(gascomp_stage_evaluate_measured(&in, values.discharge.temperature_K, &result, message,
                                          sizeof message) == GASCOMP_OK);
    if (result != NULL) {
      gascomp_stage_values measured;
      CHECK(gascomp_stage_values_of(result, &measured) == GASCOMP_OK);
      CHECK(fabs(measured.polytropic_efficiency - 0.8) < 1e-9);
      gascomp_stage_result_free(result);
    }
    /* Refusals and bad arguments: a status and a message, never a crash. */
    in.suction_pressure_Pa = NAN;
    /* The old result has been freed; starting from NULL lets the check below show that a refusal
       hands nothing back. */
    result = NULL;
    CHECK(gascomp_stage_run(&in, &result, message, sizeof message) == GASCOMP_STAGE_INVALID_INPUT);
    CHECK(result == NULL && strstr(message, "suction pressure") != NULL);
    in = pipeline_stage(gas);
    /* 800 K is a positive, finite temperature, so it passes as input and fails when the state is
       computed. That gives a different status from the NaN above. */
    in.suction_temperature_K = 800;
    CHECK(gascomp_stage_run(&in, &result, message, sizeof message) == GASCOMP_STAGE_STATE_FAILED);
    CHECK(strstr(message, "the suction state") != NULL);
    /* The suction is still at 800 K, so this status also shows that the method is checked before
       the state. */
    in.stage.method = 42;
    CHECK(gascomp_stage_run(&in, &result, message, sizeof message) == GASCOMP_UNKNOWN_METHOD);
    CHECK(gascomp_stage_run(NULL, &result, message, sizeof message) == GASCOMP_NULL_ARGUMENT);
    CHECK(gascomp_stage_values_of(NULL, NULL) == GASCOMP_NULL_ARGUMENT);
  }
  gascomp_gas_free(gas);
}

/* Exit status 0 means the checks passed, 1 that some failed and 2 that the arguments were wrong. */
int main(int argc, char** argv) {
  if (argc == 2 && strcmp(argv[1], "--stage") == 0) {
    const gascomp_stage_values values = run_pipeline_stage();
    /* Seventeen significant digits let a double be read back exactly. */
    printf("%.17g\n", values.discharge.temperature_K);
    return failures == 0 ? 0 : 1;
  }
  if (argc != 3) {
    fprintf(stderr, "usage: %s DCOMP.DAT RCOMP.RES, or %s --stage\n", argv[0], argv[0]);
    return 2;
  }
  size_t case_size = 0;
  size_t report_size = 0;
  char* case_text = slurp(argv[1], &case_size);
  char* expected = slurp(argv[2], &report_size);

  /* Not a valid calculation, so the check for GASCOMP_ADIABATIC passes only if the reader set it. */
  int calculation = -1;
  gascomp_inputs inputs;
  char message[256];
  CHECK(gascomp_read_case(case_text, case_size, &calculation, &inputs, message, sizeof message) ==
        GASCOMP_OK);
  CHECK(calculation == GASCOMP_ADIABATIC);
  CHECK(message[0] == '\0');

  gascomp_results results;
  CHECK(gascomp_compute(calculation, &inputs, &results) == GASCOMP_OK);
  /* 58.8 is four times 14.7, and a factor of 4 does not alter binary rounding, so the quotient is
     exactly 4 and can be compared with ==. */
  CHECK(results.compression_ratio == 58.8f / 14.7f);

  char report[4096];
  /* Holds the buffer's capacity going in and the report's length coming out. */
  size_t length = sizeof report;
  CHECK(gascomp_render_report(calculation, &results, GASCOMP_RESULT_FILE, NULL, report, &length) ==
        GASCOMP_OK);
  /* The lengths are compared first, so memcmp does not run past the shorter text. */
  CHECK(length == report_size && memcmp(report, expected, length) == 0);

  /* Too small a buffer says how much is needed. */
  size_t small = 100;
  CHECK(gascomp_render_report(calculation, &results, GASCOMP_CONSOLE, NULL, report, &small) ==
        GASCOMP_BUFFER_TOO_SMALL);
  CHECK(small == 1575);

  /* Bad arguments give an error code, never a crash. */
  CHECK(gascomp_compute(calculation, NULL, &results) == GASCOMP_NULL_ARGUMENT);
  CHECK(gascomp_compute(calculation, &inputs, NULL) == GASCOMP_NULL_ARGUMENT);
  CHECK(gascomp_compute(7, &inputs, &results) == GASCOMP_UNKNOWN_CALCULATION);
  CHECK(gascomp_compute(-1, &inputs, &results) == GASCOMP_UNKNOWN_CALCULATION);
  CHECK(gascomp_render_report(calculation, NULL, GASCOMP_CONSOLE, NULL, report, &length) ==
        GASCOMP_NULL_ARGUMENT);
  CHECK(gascomp_render_report(calculation, &results, GASCOMP_CONSOLE, NULL, report, NULL) ==
        GASCOMP_NULL_ARGUMENT);
  length = 10;
  CHECK(gascomp_render_report(calculation, &results, GASCOMP_CONSOLE, NULL, NULL, &length) ==
        GASCOMP_NULL_ARGUMENT);
  length = sizeof report;
  CHECK(gascomp_render_report(calculation, &results, 9, NULL, report, &length) ==
        GASCOMP_UNKNOWN_COPY);
  CHECK(gascomp_render_report(5, &results, GASCOMP_CONSOLE, NULL, report, &length) ==
        GASCOMP_UNKNOWN_CALCULATION);
  /* No text but a length of 5 is a bad argument; NULL with length 0, further down, counts as an
     empty case and is rejected as a case. */
  CHECK(gascomp_read_case(NULL, 5, &calculation, &inputs, message, sizeof message) ==
        GASCOMP_NULL_ARGUMENT);
  CHECK(gascomp_read_case(case_text, case_size, NULL, &inputs, message, sizeof message) ==
        GASCOMP_NULL_ARGUMENT);

  /* A rejected case: its diagnostic, cut to the buffer. */
  const char bad[] = "ADIABATIC\n1 1.2.3 3\n";
  CHECK(gascomp_read_case(bad, sizeof bad - 1, &calculation, &inputs, message, sizeof message) ==
        GASCOMP_CASE_REJECTED);
  CHECK(strstr(message, "\"1.2.3\" is not a valid number") != NULL);
  char tiny[8];
  CHECK(gascomp_read_case(bad, sizeof bad - 1, &calculation, &inputs, tiny, sizeof tiny) ==
        GASCOMP_CASE_REJECTED);
  /* Seven characters and the terminator fill the 8 bytes, so a cut message is still a valid
     string. */
  CHECK(strlen(tiny) == 7);
  CHECK(gascomp_read_case(NULL, 0, &calculation, &inputs, NULL, 0) == GASCOMP_CASE_REJECTED);

  /* Infinities and NaNs go through as the program computes them. */
  inputs.molecular_weight = 0.0f;
  CHECK(gascomp_compute(GASCOMP_ADIABATIC, &inputs, &results) == GASCOMP_OK);
  CHECK(isinf(results.adiabatic_head));

  CHECK(strcmp(gascomp_version(), GASCOMP_EXPECTED_VERSION) == 0);
  check_gas();
  check_stage();
  free(case_text);
  free(expected);
  if (failures == 0) printf("C interface: all checks passed\n");
  return failures == 0 ? 0 : 1;
}
