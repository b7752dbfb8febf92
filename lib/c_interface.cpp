// The C interface over the C++ one. Every argument is checked; nothing
// here throws or aborts across the boundary.
#include <cstring>
#include <new>
#include <string>

#include "gascomp/gascomp.h"
#include "gascomp/gascomp.hpp"
#include "lib/c_text.h"
#include "platform/bit_cast.h"

namespace {

using gascomp::copy_cut;

// The bit casts below need equal sizes. Size says nothing about field order, so a change to either
// struct of a pair must be mirrored in the other, at the same position.
static_assert(sizeof(gascomp_results) == sizeof(gascomp::CaseResults));
static_assert(sizeof(gascomp_inputs) == sizeof(gascomp::CaseInputs));

// Leaves `calculation` unassigned when it returns false. The callers pass an uninitialized
// variable, so they must test the result before reading it.
bool calculation_of(int code, gascomp::Calculation& calculation) {
  if (code == GASCOMP_ADIABATIC) {
    calculation = gascomp::Calculation::adiabatic;
  } else if (code == GASCOMP_POLYTROPIC) {
    calculation = gascomp::Calculation::polytropic;
  } else {
    return false;
  }
  return true;
}

}  // namespace

extern "C" {

int gascomp_compute(int calculation, const gascomp_inputs* inputs, gascomp_results* results) {
  if (inputs == nullptr || results == nullptr) return GASCOMP_NULL_ARGUMENT;
  gascomp::Calculation which;
  // `results` is written only once the code is known to be valid.
  if (!calculation_of(calculation, which)) return GASCOMP_UNKNOWN_CALCULATION;
  *results = gascomp::bit_cast<gascomp_results>(
      gascomp::compute(which, gascomp::bit_cast<gascomp::CaseInputs>(*inputs)));
  return GASCOMP_OK;
}

// `length` goes in as the room in the buffer and comes out as the report's size, without a
// terminator. For a 500-byte report, room 0 with a null buffer gives BUFFER_TOO_SMALL and 500;
// room 500 then takes the whole text.
int gascomp_render_report(int calculation, const gascomp_results* results, int copy,
                          const char* type_of_service, char* buffer, size_t* length) {
  if (results == nullptr || length == nullptr || (buffer == nullptr && *length != 0)) {
    return GASCOMP_NULL_ARGUMENT;
  }
  gascomp::Calculation which;
  if (!calculation_of(calculation, which)) return GASCOMP_UNKNOWN_CALCULATION;
  // Checked here because the choice further down treats every value but GASCOMP_CONSOLE as the
  // result file.
  if (copy != GASCOMP_RESULT_FILE && copy != GASCOMP_CONSOLE) return GASCOMP_UNKNOWN_COPY;
  const auto computed = gascomp::bit_cast<gascomp::CaseResults>(*results);
  try {
    const std::string report = gascomp::render_report(
        which, computed,
        copy == GASCOMP_CONSOLE ? gascomp::ReportCopy::console : gascomp::ReportCopy::result_file,
        type_of_service != nullptr ? type_of_service : "");
    // The room must be saved before the next line overwrites it with the report's size.
    const size_t room = *length;
    *length = report.size();
    // Nothing is copied when the report does not fit, so the buffer never holds a cut report.
    if (report.size() > room) return GASCOMP_BUFFER_TOO_SMALL;
    std::memcpy(buffer, report.data(), report.size());
    // The terminator is added only if a byte is left over: with 500 bytes of text, room 501 gets
    // one and room 500 does not.
    if (report.size() < room) buffer[report.size()] = '\0';
    return GASCOMP_OK;
  } catch (...) {
    return GASCOMP_FAILED;
  }
}

int gascomp_read_case(const char* text, size_t size, int* calculation, gascomp_inputs* inputs,
                      char* message, size_t message_size) {
  if ((text == nullptr && size != 0) || calculation == nullptr || inputs == nullptr) {
    return GASCOMP_NULL_ARGUMENT;
  }
  try {
    const gascomp::CaseText read =
        gascomp::read_case_text(std::string_view(text == nullptr ? "" : text, size));
    // On rejection only the message is written; `calculation` and `inputs` keep the caller's
    // values.
    if (!read.ok) {
      copy_cut(read.diagnostic, message, message_size);
      return GASCOMP_CASE_REJECTED;
    }
    *calculation = read.calculation == gascomp::Calculation::adiabatic ? GASCOMP_ADIABATIC
                                                                       : GASCOMP_POLYTROPIC;
    *inputs = gascomp::bit_cast<gascomp_inputs>(read.inputs);
    copy_cut("", message, message_size);
    return GASCOMP_OK;
  } catch (...) {
    return GASCOMP_FAILED;
  }
}

const char* gascomp_version(void) {
  return gascomp::version();
}

}  // extern "C"
