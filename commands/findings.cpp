/*
 * Marks implausible inputs of a case as bits in a mask, then turns that mask into sentences for
 * the reader. find_suspect_inputs makes the mask, finding_texts words it, and finding_input maps a
 * single bit back to the input it concerns. The mask holds no values, so finding_texts must be
 * given the same values the mask was made from, or its sentences would quote the wrong numbers. A
 * value that is infinite or NaN gets only its own bit and takes no part in the range checks.
 */
#include "commands/findings.h"

#include <cmath>

#include "formats/number_text.h"

namespace gascomp::commands {
namespace {

// Looked up by symbol at compile time, so these follow the order of the case inputs. The places
// must stay within 0 to 8: not_finite_bit(9) would equal kInletPressureLow.
constexpr std::size_t kP1 = case_input_place("P1");
constexpr std::size_t kP2 = case_input_place("P2");
constexpr std::size_t kT1 = case_input_place("T1");
constexpr std::size_t kK = case_input_place("k");
constexpr std::size_t kMW = case_input_place("MW");
constexpr std::size_t kZ1 = case_input_place("Z1");
constexpr std::size_t kZ2 = case_input_place("Z2");
constexpr std::size_t kE = case_input_place("E");

// The value each check is about.
struct Concern {
  Finding finding;
  std::size_t place;
};
// A finding above the non-finite bits needs an entry here, or finding_input returns nothing for
// it. kNoCompression compares two pressures and is filed under P2.
constexpr Concern kConcerns[] = {
    {kInletPressureLow, kP1},  {kOutletPressureLow, kP2}, {kNoCompression, kP2},
    {kEfficiencyPercent, kE},  {kRatioTooLow, kK},        {kRatioTooHigh, kK},
    {kWeightOutOfRange, kMW},  {kInletZOutOfRange, kZ1},  {kOutletZOutOfRange, kZ2},
    {kBelowAbsoluteZero, kT1},
};

bool outside(float value, float low, float high) {
  // Both limits count as inside: a Z of exactly 0.2 or 1.5 passes.
  return value < low || value > high;
}

// "14.7 psia": a value with the unit of the input at `place`.
std::string with_unit(float value, std::size_t place) {
  std::string text;
  formats::append_float(text, value);
  if (const std::string_view unit = kCaseInputs[place]->unit; !unit.empty()) {
    text += ' ';
    text += unit;
  }
  return text;
}

// "P1 = 14.7 psia": the value at `place` as read, with its unit or without.
std::string named_value(const CaseValues& values, std::size_t place, bool unit = true) {
  std::string text(kCaseInputs[place]->symbol);
  text += " = ";
  if (unit) {
    text += with_unit(values[place], place);
  } else {
    formats::append_float(text, values[place]);
  }
  return text;
}

// " is outside 0.2 to 1.5": the range of the input at `place`.
std::string outside_text(float low, float high, std::size_t place) {
  std::string text = " is outside ";
  formats::append_float(text, low);
  return text + " to " + with_unit(high, place);
}

}  // namespace

Findings find_suspect_inputs(const CaseValues& in) {
  Findings found = 0;
  for (std::size_t place = 0; place < in.size(); ++place) {
    if (!std::isfinite(in[place])) found |= not_finite_bit(place);
  }
  // found is captured by value here, so this must come after the loop above; made earlier, it
  // would see no bits and take every value for finite.
  const auto finite = [found](std::size_t place) { return (found & not_finite_bit(place)) == 0; };
  if (finite(kP1) && in[kP1] < kMinPressure) found |= kInletPressureLow;
  if (finite(kP2) && in[kP2] < kMinPressure) found |= kOutletPressureLow;
  // The negated comparison flags equal pressures too: 100 against 100 is no compression.
  if (finite(kP1) && finite(kP2) && !(in[kP2] > in[kP1])) found |= kNoCompression;
  if (finite(kE) && in[kE] > 1.0f) found |= kEfficiencyPercent;
  if (finite(kK) && !(in[kK] > 1.0f)) found |= kRatioTooLow;
  if (finite(kK) && in[kK] > kMaxSpecificHeatRatio) found |= kRatioTooHigh;
  if (finite(kMW) && outside(in[kMW], kMinMolecularWeight, kMaxMolecularWeight)) {
    found |= kWeightOutOfRange;
  }
  if (finite(kZ1) && outside(in[kZ1], kMinCompressibility, kMaxCompressibility)) {
    found |= kInletZOutOfRange;
  }
  if (finite(kZ2) && outside(in[kZ2], kMinCompressibility, kMaxCompressibility)) {
    found |= kOutletZOutOfRange;
  }
  if (finite(kT1) && !(in[kT1] > kAbsoluteZero)) found |= kBelowAbsoluteZero;
  return found;
}

// The tests are independent, so one case can yield several sentences: P1 = 0 and P2 = 0 give both
// low-pressure findings and the missing compression.
std::vector<std::string> finding_texts(Findings found, const CaseValues& in, CalculationType type) {
  std::vector<std::string> texts;
  for (std::size_t place = 0; place < in.size(); ++place) {
    if ((found & not_finite_bit(place)) == 0) continue;
    // The unit is left out, giving "P1 = INF is infinite".
    texts.push_back(named_value(in, place, false) +
                    (std::isnan(in[place]) ? " is not a number" : " is infinite"));
  }
  // Shared by both pressure findings, so the limit carries P1's unit in either sentence.
  const std::string gauge = " is below " + with_unit(kMinPressure, kP1) +
                            ": probably gauge rather than absolute pressure, or the wrong unit";
  if (found & kInletPressureLow) texts.push_back(named_value(in, kP1) + gauge);
  if (found & kOutletPressureLow) texts.push_back(named_value(in, kP2) + gauge);
  if (found & kNoCompression) {
    texts.push_back(named_value(in, kP2) + " is not above " + named_value(in, kP1) +
                    ": the outlet pressure must be the higher one");
  }
  if (found & kEfficiencyPercent) {
    // type is needed only here, to name the efficiency in the words of the calculation in use.
    texts.push_back(named_value(in, kE) + " is above 1: the " +
                    std::string(efficiency_quantity(type).description) +
                    " is a fraction (0.78 for 78 %), probably entered in percent");
  }
  if (found & kRatioTooLow) {
    texts.push_back(named_value(in, kK) + " is not above 1: a ratio of specific heats is above 1");
  }
  if (found & kRatioTooHigh) {
    texts.push_back(named_value(in, kK) + " is above " + with_unit(kMaxSpecificHeatRatio, kK) +
                    ", the ratio of a monatomic gas");
  }
  if (found & kWeightOutOfRange) {
    texts.push_back(named_value(in, kMW) +
                    outside_text(kMinMolecularWeight, kMaxMolecularWeight, kMW));
  }
  if (found & kInletZOutOfRange) {
    texts.push_back(named_value(in, kZ1) +
                    outside_text(kMinCompressibility, kMaxCompressibility, kZ1));
  }
  if (found & kOutletZOutOfRange) {
    texts.push_back(named_value(in, kZ2) +
                    outside_text(kMinCompressibility, kMaxCompressibility, kZ2));
  }
  if (found & kBelowAbsoluteZero) {
    texts.push_back(named_value(in, kT1) + " is not above absolute zero (" +
                    with_unit(kAbsoluteZero, kT1) + ")");
  }
  return texts;
}

// Expects a single bit: a mask of several bits equals none of the values compared and gives
// nullopt.
std::optional<std::size_t> finding_input(Finding finding) {
  for (std::size_t place = 0; place < kCaseInputCount; ++place) {
    if (finding == not_finite_bit(place)) return place;
  }
  for (const Concern& concern : kConcerns) {
    if (concern.finding == finding) return concern.place;
  }
  return std::nullopt;
}

}  // namespace gascomp::commands
