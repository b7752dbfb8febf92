#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calc/case_run.h"
#include "calc/report_layouts.h"

namespace gascomp::commands {

// The inputs an engineer most often gets wrong, and the results and the
// text of a case file that show them, each one bit of a Findings mask.
// Nothing here changes what the model computes.
enum Finding : std::uint32_t {
  kNotFinite = 1u << 0,               // a value is infinite or NaN (bits 0-8 by place: see below)
  kInletPressureLow = 1u << 9,        // P1 below 1 psia: gauge, or the wrong unit
  kOutletPressureLow = 1u << 10,      // P2 below 1 psia
  kNoCompression = 1u << 11,          // P2 not above P1
  kEfficiencyPercent = 1u << 12,      // efficiency above 1: entered in percent
  kRatioTooLow = 1u << 13,            // k not above 1
  kRatioTooHigh = 1u << 14,           // k above 1.67
  kWeightOutOfRange = 1u << 15,       // MW outside 2 to 300
  kInletZOutOfRange = 1u << 16,       // Z1 outside 0.2 to 1.5
  kOutletZOutOfRange = 1u << 17,      // Z2 outside 0.2 to 1.5
  kBelowAbsoluteZero = 1u << 18,      // T1 at or below -460 F
  kEfficiencyNotPositive = 1u << 19,  // E at or below 0
  kEfficiencyLow = 1u << 20,          // E below 0.5: the point one place off?
  kEfficiencyOne = 1u << 21,          // E exactly 1: a machine without losses
  kInletTemperatureHigh = 1u << 22,   // T1 at or above 400 F: Rankine or Kelvin
  kInletPressureMetric = 1u << 23,    // P1 from 1 to below 3 psia: bar or MPa
  kFlowOutOfScale = 1u << 24,         // W below 100 or above 1e7 lb/hr
  kStageRatioHigh = 1u << 25,         // P2/P1 above 4 in one stage
  // Of the model's results and the file's text (check_findings only).
  kDischargeTemperatureHigh = 1u << 26,  // the actual discharge temperature above the limit
  kNegativeHorsepower = 1u << 27,        // GHP or BHP below 0
  kDecimalComma = 1u << 28,              // "14,7" in the file: read as two values
};
using Findings = std::uint32_t;

// Bit `place` (0 to 8, the value's place in the case file) marks a value
// that is infinite or NaN; such a value is not checked otherwise.
constexpr Findings not_finite_bit(std::size_t place) {
  return kNotFinite << place;
}

// The physical ranges checked.
constexpr float kMinPressure = 1.0f;            // psia
constexpr float kMaxSpecificHeatRatio = 1.67f;  // a monatomic gas
constexpr float kMinMolecularWeight = 2.0f;     // hydrogen, 2.016
constexpr float kMaxMolecularWeight = 300.0f;
constexpr float kMinCompressibility = 0.2f;
constexpr float kMaxCompressibility = 1.5f;
constexpr float kAbsoluteZero = -460.0f;        // degrees F, as the models take it
constexpr float kMinEfficiency = 0.5f;          // no working compressor is below it
constexpr float kMaxInletTemperature = 400.0f;  // degrees F
constexpr float kMinInletPressure = 3.0f;       // psia: below it, probably bar or MPa
constexpr float kMinFlow = 100.0f;              // lb/hr: below it, a flow per second?
constexpr float kMaxFlow = 1.0e7f;              // lb/hr: more than any one machine moves
constexpr float kMaxStageRatio = 4.0f;          // of one stage

// What is suspect in the values of a case file, as read.
Findings find_suspect_inputs(const CaseValues& values);

// The temperature the gas leaves the machine with, degrees F, from a case
// the model ran on: for the adiabatic calculation T1 + (T2s - T1) / E,
// whose isentropic T2s is the report's outlet temperature (NaN unless
// 0 < E <= 1), for the polytropic one the report's outlet temperature,
// which the polytropic exponent has made the actual one.
double discharge_temperature(const CaseData& computed, const CaseValues& read,
                             CalculationType type);

// What is suspect in the results of a case the model ran on: a discharge
// temperature above `max_discharge_temperature` (degrees F), a negative
// horsepower.
Findings find_suspect_results(const CaseData& computed, const CaseValues& read,
                              CalculationType type, double max_discharge_temperature);
std::vector<std::string> result_finding_texts(Findings findings, const CaseData& computed,
                                              const CaseValues& read, CalculationType type,
                                              double max_discharge_temperature);

// One sentence per finding, in the order of the bits, naming the value as
// read: "P1 = 0 psia is below 1 psia: probably gauge rather than absolute
// pressure, or the wrong unit".
std::vector<std::string> finding_texts(Findings findings, const CaseValues& values,
                                       CalculationType type);

// The place (0 to 8) of the value that the one finding `finding` is about,
// which the page shows it beside; nothing for a finding of no one value.
std::optional<std::size_t> finding_input(Finding finding);

}  // namespace gascomp::commands
