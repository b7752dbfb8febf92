/* The C interface from C: an example case, every bad argument, and the
   program's report bytes (the expected RCOMP.RES is given as argv[1]). */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "gascomp/gascomp.h"

static int failures = 0;
/* Reports a failure and carries on, so one run shows them all; main turns the count into the exit
   status. The do-while makes the macro a single statement, usable in an unbraced if. */
#define CHECK(condition)                                      \
  do {                                                        \
    if (!(condition)) {                                       \
      fprintf(stderr, "%s:%d: %s\n", __FILE__, __LINE__, #condition); \
      ++failures;                                             \
    }                                                         \
  } while (0)

/* Reads at most 65536 bytes and adds no terminator, so the size must travel with the text. A file
   that cannot be opened gives size 0 and still a buffer, which the caller frees. */
static char* slurp(const char* path, size_t* size) {
  FILE* in = fopen(path, "rb");
  char* text = malloc(1 << 16);
  *size = in != NULL ? fread(text, 1, 1 << 16, in) : 0;
  if (in != NULL) fclose(in);
  return text;
}

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: %s DCOMP.DAT RCOMP.RES\n", argv[0]);
    return 2;
  }
  size_t case_size = 0;
  size_t report_size = 0;
  char* case_text = slurp(argv[1], &case_size);
  char* expected = slurp(argv[2], &report_size);

  /* Starts at a value that is no calculation, so a read that failed to set it would be noticed
     below. */
  int calculation = -1;
  gascomp_inputs inputs;
  char message[256];
  CHECK(gascomp_read_case(case_text, case_size, &calculation, &inputs, message, sizeof message) ==
        GASCOMP_OK);
  CHECK(calculation == GASCOMP_ADIABATIC);
  CHECK(message[0] == '\0');

  gascomp_results results;
  CHECK(gascomp_compute(calculation, &inputs, &results) == GASCOMP_OK);
  /* Compared exactly, without a tolerance: the result must be the single-precision quotient
     itself. */
  CHECK(results.compression_ratio == 58.8f / 14.7f);

  char report[4096];
  /* `length` works both ways: the buffer's capacity going in, the report's length coming out. */
  size_t length = sizeof report;
  CHECK(gascomp_render_report(calculation, &results, GASCOMP_RESULT_FILE, NULL, report, &length) ==
        GASCOMP_OK);
  CHECK(length == report_size && memcmp(report, expected, length) == 0);

  /* Too small a buffer says how much is needed. */
  size_t small = 100;
  CHECK(gascomp_render_report(calculation, &results, GASCOMP_CONSOLE, NULL, report, &small) ==
        GASCOMP_BUFFER_TOO_SMALL);
  /* The same variable went in as 100 and comes back as the size required. */
  CHECK(small == 1575);

  /* Bad arguments give an error code, never a crash. */
  CHECK(gascomp_compute(calculation, NULL, &results) == GASCOMP_NULL_ARGUMENT);
  CHECK(gascomp_compute(calculation, &inputs, NULL) == GASCOMP_NULL_ARGUMENT);
  /* Values on both sides of the valid range, including a negative one. */
  CHECK(gascomp_compute(7, &inputs, &results) == GASCOMP_UNKNOWN_CALCULATION);
  CHECK(gascomp_compute(-1, &inputs, &results) == GASCOMP_UNKNOWN_CALCULATION);
  CHECK(gascomp_render_report(calculation, NULL, GASCOMP_CONSOLE, NULL, report, &length) ==
        GASCOMP_NULL_ARGUMENT);
  CHECK(gascomp_render_report(calculation, &results, GASCOMP_CONSOLE, NULL, report, NULL) ==
        GASCOMP_NULL_ARGUMENT);
  /* Set again before each of these calls, so that the capacity passed does not depend on what an
     earlier call stored. */
  length = 10;
  CHECK(gascomp_render_report(calculation, &results, GASCOMP_CONSOLE, NULL, NULL, &length) ==
        GASCOMP_NULL_ARGUMENT);
  length = sizeof report;
  CHECK(gascomp_render_report(calculation, &results, 9, NULL, report, &length) ==
        GASCOMP_UNKNOWN_COPY);
  CHECK(gascomp_render_report(5, &results, GASCOMP_CONSOLE, NULL, report, &length) ==
        GASCOMP_UNKNOWN_CALCULATION);
  /* A null text is an error when its size is not 0; with size 0 it is an empty case, tested
     further down. */
  CHECK(gascomp_read_case(NULL, 5, &calculation, &inputs, message, sizeof message) ==
        GASCOMP_NULL_ARGUMENT);
  CHECK(gascomp_read_case(case_text, case_size, NULL, &inputs, message, sizeof message) ==
        GASCOMP_NULL_ARGUMENT);

  /* A rejected case: its diagnostic, cut to the buffer. */
  const char bad[] = "ADIABATIC\n1 1.2.3 3\n";
  /* The size leaves out the string's terminating zero, which is not part of the case. */
  CHECK(gascomp_read_case(bad, sizeof bad - 1, &calculation, &inputs, message, sizeof message) ==
        GASCOMP_CASE_REJECTED);
  CHECK(strstr(message, "\"1.2.3\" is not a valid number") != NULL);
  char tiny[8];
  CHECK(gascomp_read_case(bad, sizeof bad - 1, &calculation, &inputs, tiny, sizeof tiny) ==
        GASCOMP_CASE_REJECTED);
  /* Eight bytes hold seven characters and the terminator, so a cut message is still a proper
     string. */
  CHECK(strlen(tiny) == 7);
  /* No message buffer is needed when its size is 0; the empty case is rejected as a case, not as a
     bad argument. */
  CHECK(gascomp_read_case(NULL, 0, &calculation, &inputs, NULL, 0) == GASCOMP_CASE_REJECTED);

  /* Infinities and NaNs go through as the program computes them. */
  inputs.molecular_weight = 0.0f;
  /* Success here means the call was carried out, not that the results are finite. */
  CHECK(gascomp_compute(GASCOMP_ADIABATIC, &inputs, &results) == GASCOMP_OK);
  CHECK(isinf(results.adiabatic_head));

  CHECK(strcmp(gascomp_version(), GASCOMP_EXPECTED_VERSION) == 0);
  free(case_text);
  free(expected);
  if (failures == 0) printf("C interface: all checks passed\n");
  return failures == 0 ? 0 : 1;
}
