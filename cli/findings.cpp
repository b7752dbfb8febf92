/*
 * Screens the nine inputs of a case for values that are probably mistakes. One function tests the
 * numbers and sets one bit per finding; the other turns the set bits into sentences and reads the
 * inputs again to quote their values. The bits and the inputs passed to it must therefore belong
 * to the same case. Nothing is corrected here, and what a finding means for the run is left to the
 * caller.
 */
#include "cli/findings.h"

#include <cmath>

#include "cli/number_text.h"

namespace gascomp::cli {
namespace {

// Places follow the case file, from W at 0 to E at 8, the same order as variable_inputs(), so one
// index gives both a value and its name. The index is not checked and must lie in 0 to 8.
float input_value(const CaseInputs& in, int index) {
  const float values[] = {in.gas_flow_rate,         in.inlet_pressure,         in.outlet_pressure,
                          in.inlet_temperature,     in.specific_heat_ratio,    in.molecular_weight,
                          in.inlet_compressibility, in.outlet_compressibility, in.efficiency};
  return values[index];
}

// Both bounds count as inside. A NaN fails both comparisons and would pass as inside, so callers
// test for finite values first.
bool outside(float value, float low, float high) {
  return value < low || value > high;
}

// "P1 = 14.7 psia"
std::string named_value(std::string_view name, float value, std::string_view unit) {
  std::string text(name);
  text += " = ";
  append_float(text, value);
  if (!unit.empty()) {
    text += ' ';
    text += unit;
  }
  return text;
}

}  // namespace

// Tests for NaN and infinity come first, because every later test applies only to finite values.
// Several bits can be set for one case.
Findings find_suspect_inputs(const CaseInputs& in) {
  Findings found = 0;
  for (int index = 0; index < 9; ++index) {
    if (!std::isfinite(input_value(in, index))) found |= not_finite_bit(index);
  }
  // The lambda copies the set as it stands here, so it has to follow the loop. An infinite P1 then
  // gets its not-finite bit only, and neither pressure test that uses P1 runs.
  const auto finite = [found](int index) { return (found & not_finite_bit(index)) == 0; };
  if (finite(1) && in.inlet_pressure < kMinPressure) found |= kInletPressureLow;
  if (finite(2) && in.outlet_pressure < kMinPressure) found |= kOutletPressureLow;
  // Equal pressures are flagged too: 14.7 against 14.7 is no compression.
  if (finite(1) && finite(2) && !(in.outlet_pressure > in.inlet_pressure)) found |= kNoCompression;
  if (finite(8) && in.efficiency > 1.0f) found |= kEfficiencyPercent;
  if (finite(4) && !(in.specific_heat_ratio > 1.0f)) found |= kRatioTooLow;
  if (finite(4) && in.specific_heat_ratio > kMaxSpecificHeatRatio) found |= kRatioTooHigh;
  if (finite(5) && outside(in.molecular_weight, kMinMolecularWeight, kMaxMolecularWeight)) {
    found |= kWeightOutOfRange;
  }
  if (finite(6) && outside(in.inlet_compressibility, kMinCompressibility, kMaxCompressibility)) {
    found |= kInletZOutOfRange;
  }
  if (finite(7) && outside(in.outlet_compressibility, kMinCompressibility, kMaxCompressibility)) {
    found |= kOutletZOutOfRange;
  }
  if (finite(3) && !(in.inlet_temperature > kAbsoluteZero)) found |= kBelowAbsoluteZero;
  return found;
}

// The order of the texts is fixed: values that are not finite in case-file order, then the other
// findings in the order below. An empty set gives an empty vector. The type only chooses how the
// efficiency is called.
std::vector<std::string> finding_texts(Findings found, const CaseInputs& in, CalculationType type) {
  std::vector<std::string> texts;
  const std::span<const Input> inputs = variable_inputs();
  for (int index = 0; index < 9; ++index) {
    if ((found & not_finite_bit(index)) == 0) continue;
    const float value = input_value(in, index);
    // The unit is left out, giving for example "P1 = INF is infinite".
    std::string text = named_value(inputs[index].name, value, "");
    text += std::isnan(value) ? " is not a number" : " is infinite";
    texts.push_back(std::move(text));
  }
  const char* efficiency =
      type == CalculationType::adiabatic ? "the adiabatic efficiency" : "the polytropic efficiency";
  // The limits in this and the following sentences are plain text, so a changed constant needs its
  // sentence changed as well.
  if (found & kInletPressureLow) {
    texts.push_back(named_value("P1", in.inlet_pressure, "psia") +
                    " is below 1 psia: probably gauge rather than absolute pressure, or the "
                    "wrong unit");
  }
  if (found & kOutletPressureLow) {
    texts.push_back(named_value("P2", in.outlet_pressure, "psia") +
                    " is below 1 psia: probably gauge rather than absolute pressure, or the "
                    "wrong unit");
  }
  if (found & kNoCompression) {
    texts.push_back(named_value("P2", in.outlet_pressure, "psia") + " is not above " +
                    named_value("P1", in.inlet_pressure, "psia") +
                    ": the outlet pressure must be the higher one");
  }
  if (found & kEfficiencyPercent) {
    texts.push_back(named_value("E", in.efficiency, "") + " is above 1: " + efficiency +
                    " is a fraction (0.78 for 78 %), probably entered in percent");
  }
  if (found & kRatioTooLow) {
    texts.push_back(named_value("k", in.specific_heat_ratio, "") +
                    " is not above 1: a ratio of specific heats is above 1");
  }
  if (found & kRatioTooHigh) {
    texts.push_back(named_value("k", in.specific_heat_ratio, "") +
                    " is above 1.67, the ratio of a monatomic gas");
  }
  if (found & kWeightOutOfRange) {
    texts.push_back(named_value("MW", in.molecular_weight, "lb/lb-mole") +
                    " is outside 2 to 300 lb/lb-mole");
  }
  if (found & kInletZOutOfRange) {
    texts.push_back(named_value("Z1", in.inlet_compressibility, "") + " is outside 0.2 to 1.5");
  }
  if (found & kOutletZOutOfRange) {
    texts.push_back(named_value("Z2", in.outlet_compressibility, "") + " is outside 0.2 to 1.5");
  }
  if (found & kBelowAbsoluteZero) {
    texts.push_back(named_value("T1", in.inlet_temperature, "F") +
                    " is not above absolute zero (-460 F)");
  }
  return texts;
}

}  // namespace gascomp::cli
