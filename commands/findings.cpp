/*
 * Judges whether a case's inputs and results are plausible and words a sentence for each doubt.
 * The find functions only set bits in a Findings mask, and the text functions turn those bits into
 * sentences, so the text functions must get the same values the bits came from: several sentences
 * rely on what the check has already established. `discharge_temperature` serves both sides, which
 * keeps the printed number equal to the one compared. `finding_input` maps a single finding back
 * to the input it concerns.
 */
#include "commands/findings.h"

#include <cmath>
#include <cstdint>

#include "formats/number_text.h"

namespace gascomp::commands {
namespace {

// Looked up by symbol at compile time, so the places follow the order of calc's input table and no
// index is written by hand.
constexpr std::size_t kW = case_input_place("W");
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
// A finding that compares two inputs is filed under one of them: kNoCompression and
// kStageRatioHigh both belong to P2. The findings for values that are not finite are absent, since
// their bits are computed from the place itself.
constexpr Concern kConcerns[] = {
    {kInletPressureLow, kP1},  {kOutletPressureLow, kP2},    {kNoCompression, kP2},
    {kEfficiencyPercent, kE},  {kRatioTooLow, kK},           {kRatioTooHigh, kK},
    {kWeightOutOfRange, kMW},  {kInletZOutOfRange, kZ1},     {kOutletZOutOfRange, kZ2},
    {kBelowAbsoluteZero, kT1}, {kEfficiencyNotPositive, kE}, {kEfficiencyLow, kE},
    {kEfficiencyOne, kE},      {kInletTemperatureHigh, kT1}, {kInletPressureMetric, kP1},
    {kFlowOutOfScale, kW},     {kStageRatioHigh, kP2},
};

bool outside(float value, float low, float high) {
  // Both limits count as inside. Not-a-number fails both comparisons and so is not outside either,
  // which is why callers test for finite values first.
  return value < low || value > high;
}

// "14.7 psia": a value with the unit of the input at `place`.
std::string with_unit(float value, std::size_t place) {
  std::string text;
  formats::append_float(text, value);
  // An input without a unit prints as the bare number, with no blank after it.
  if (const std::string_view unit = kCaseInputs[place]->unit; !unit.empty()) {
    text += ' ';
    text += unit;
  }
  return text;
}

// "P1 = 14.7 psia": the value at `place` as read, with its unit or without
// (the efficiency, a fraction, is named without one).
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
  // The unit appears once, after the upper limit.
  return text + " to " + with_unit(high, place);
}

// `value` rounded to `decimals` places, in the shortest text that reads
// back to it: 512.33 with one place is "512.3".
std::string rounded(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  std::string text;
  // The cast limits the text to single precision, about seven significant digits, so a large value
  // can show fewer decimals than asked for.
  formats::append_float(text, static_cast<float>(std::round(value * scale) / scale));
  return text;
}

// How many stages of at most kMaxStageRatio make the pressure ratio `ratio`.
int stages_for(double ratio) {
  // Finds the smallest n whose nth root of `ratio` is within the limit. With a limit of 4, a ratio
  // of 20 gives 20, then 4.47, then 2.71, so three stages. The ratio must be finite, because every
  // root of infinity is infinite and the loop would not end.
  int stages = 1;
  while (std::pow(ratio, 1.0 / stages) > kMaxStageRatio)
    ++stages;
  return stages;
}

std::string efficiency_name(CalculationType type) {
  return std::string(efficiency_quantity(type).description);
}

// A value as read, without its unit.
std::string plain(float value) {
  std::string text;
  formats::append_float(text, value);
  return text;
}

std::string flow_text(const CaseValues& in) {
  const double w = in[kW];
  // The finding is set only for a flow outside the limits, so once zero, negative and too large
  // values have returned, what remains is below kMinFlow.
  if (!(w > 0.0)) return named_value(in, kW) + " is not above 0: a flow rate is positive";
  if (w > kMaxFlow) {
    return named_value(in, kW) + " is above " + with_unit(kMaxFlow, kW) +
           ", more than any one compressor moves: probably a volume flow (scf/h or scf/d) or "
           "another unit; the field takes lb/hr";
  }
  // Both conversions are shown because the number alone cannot tell which unit was meant: 6.3
  // gives 22680 lb/hr if per second and 378 lb/hr if per minute.
  const std::string read = plain(in[kW]);
  return named_value(in, kW) + " is below " + with_unit(kMinFlow, kW) +
         ": probably a flow per second or per minute, or in t/h or MMSCFD (" + read + " lb/s is " +
         rounded(w * 3600.0, 0) + " lb/hr, " + read + " lb/min is " + rounded(w * 60.0, 0) +
         " lb/hr); the field takes lb/hr";
}

std::string efficiency_low_text(const CaseValues& in, CalculationType type) {
  std::string text = named_value(in, kE, false) + " is below " + plain(kMinEfficiency) +
                     ", lower than any working compressor's " + efficiency_name(type);
  // 0.078 and 0.0078 for 0.78: the point one or two places off.
  for (int places = 1; places <= 2; ++places) {
    // The first shift that lands between kMinEfficiency and 1 is suggested. Rounding to six places
    // in the text removes the residue of single precision, so 0.078 times 10 prints as 0.78.
    const double meant = in[kE] * std::pow(10.0, places);
    if (meant >= kMinEfficiency && meant < 1.0) {
      return text + ": probably " + rounded(meant, 6) + " with the decimal point " +
             (places == 1 ? "one place" : "two places") + " off";
    }
  }
  // Neither shift gave a plausible efficiency, so no value is suggested.
  return text + ": a real machine has 0.7 to 0.9";
}

std::string inlet_temperature_text(const CaseValues& in) {
  // A value of 540 would read as 80.3 F if it was Rankine and 512.3 F if it was Kelvin.
  // kAbsoluteZero is in degrees F and negative, so adding it takes the offset away.
  const double t = in[kT1];
  return named_value(in, kT1) + " is at or above " + with_unit(kMaxInletTemperature, kT1) +
         ", hot for a compressor inlet: a Rankine or Kelvin value? (" + plain(in[kT1]) + " R is " +
         rounded(t + kAbsoluteZero, 1) + " F, " + plain(in[kT1]) + " K is " +
         rounded(t * 1.8 - 459.67, 1) + " F); the field takes degrees F";
}

std::string metric_pressure_text(const CaseValues& in) {
  // A value of 1 is offered as 14.5 psia if it was bar and 145 psia if it was MPa.
  const double p = in[kP1];
  return named_value(in, kP1) + " is below " + with_unit(kMinInletPressure, kP1) +
         ": probably bar or MPa rather than psia (" + plain(in[kP1]) + " bar is " +
         rounded(p * 14.5038, 2) + " psia, " + plain(in[kP1]) + " MPa is " +
         rounded(p * 145.038, 1) +
         " psia), unless this is vacuum service; metric values elsewhere need converting "
         "too (kg/h x 2.2046 = lb/hr, C x 1.8 + 32 = F)";
}

std::string stage_ratio_text(const CaseValues& in) {
  // The stage ratio check has already required P1 to be at least kMinInletPressure and both
  // pressures to be finite, so the quotient is finite as stages_for needs.
  const double ratio = static_cast<double>(in[kP2]) / in[kP1];
  const int stages = stages_for(ratio);
  return "the pressure ratio P2/P1 = " + rounded(ratio, 2) + " is above " +
         rounded(kMaxStageRatio, 0) + ", too much for the one stage the case describes: probably " +
         std::to_string(stages) + " stages of " + rounded(std::pow(ratio, 1.0 / stages), 2) +
         " each, with intercooling, are meant";
}

}  // namespace

Findings find_suspect_inputs(const CaseValues& in) {
  Findings found = 0;
  // These bits must be set before anything else, since every later check asks `finite` about its
  // inputs.
  for (std::size_t place = 0; place < in.size(); ++place) {
    if (!std::isfinite(in[place])) found |= not_finite_bit(place);
  }
  // Copies `found` as it stands here, with only the bits for values that are not finite. Bits
  // added later are not seen and need not be, as none of them is of that kind.
  const auto finite = [found](std::size_t place) { return (found & not_finite_bit(place)) == 0; };
  if (finite(kP1) && in[kP1] < kMinPressure) found |= kInletPressureLow;
  if (finite(kP2) && in[kP2] < kMinPressure) found |= kOutletPressureLow;
  // The negated comparison also catches equal pressures, which `in[kP2] < in[kP1]` would let
  // through.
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
  if (finite(kE) && !(in[kE] > 0.0f)) found |= kEfficiencyNotPositive;
  // Efficiencies at or below 0, below kMinEfficiency, exactly 1 and above 1 each have their own
  // finding, because each suggests a different mistake. From kMinEfficiency up to just under 1
  // nothing is reported.
  if (finite(kE) && in[kE] > 0.0f && in[kE] < kMinEfficiency) found |= kEfficiencyLow;
  if (finite(kE) && in[kE] == 1.0f) found |= kEfficiencyOne;
  if (finite(kT1) && in[kT1] >= kMaxInletTemperature) found |= kInletTemperatureHigh;
  // The lower bound leaves a pressure under kMinPressure to kInletPressureLow, so one low value
  // does not get two explanations.
  if (finite(kP1) && in[kP1] >= kMinPressure && in[kP1] < kMinInletPressure) {
    found |= kInletPressureMetric;
  }
  if (finite(kW) && outside(in[kW], kMinFlow, kMaxFlow)) found |= kFlowOutOfScale;
  // A ratio from an inlet pressure already found too low says nothing new.
  // Four times P1 is exact, so a ratio written as 4 is not above it.
  if (finite(kP1) && finite(kP2) && in[kP1] >= kMinInletPressure &&
      in[kP2] > kMaxStageRatio * in[kP1]) {
    found |= kStageRatioHigh;
  }
  return found;
}

std::vector<std::string> finding_texts(Findings found, const CaseValues& in, CalculationType type) {
  // The sentences come in the order of the tests below, whatever the mask's bit order. Bits that
  // belong to results are ignored here; result_finding_texts words them.
  std::vector<std::string> texts;
  for (std::size_t place = 0; place < in.size(); ++place) {
    if ((found & not_finite_bit(place)) == 0) continue;
    texts.push_back(named_value(in, place, false) +
                    (std::isnan(in[place]) ? " is not a number" : " is infinite"));
  }
  // One ending serves both P1 and P2, with the limit shown in the unit of P1.
  const std::string gauge = " is below " + with_unit(kMinPressure, kP1) +
                            ": probably gauge rather than absolute pressure, or the wrong unit";
  if (found & kInletPressureLow) texts.push_back(named_value(in, kP1) + gauge);
  if (found & kOutletPressureLow) texts.push_back(named_value(in, kP2) + gauge);
  if (found & kNoCompression) {
    texts.push_back(named_value(in, kP2) + " is not above " + named_value(in, kP1) +
                    ": the outlet pressure must be the higher one");
  }
  if (found & kEfficiencyPercent) {
    texts.push_back(named_value(in, kE, false) + " is above 1: the " +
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
  if (found & kEfficiencyNotPositive) {
    texts.push_back(named_value(in, kE, false) + " is not above 0: the " + efficiency_name(type) +
                    " is a fraction between 0 and 1 (0.78 for 78 %)");
  }
  if (found & kEfficiencyLow) texts.push_back(efficiency_low_text(in, type));
  if (found & kEfficiencyOne) {
    texts.push_back(named_value(in, kE, false) + " is a machine without losses: the " +
                    efficiency_name(type) +
                    " of a real one is below 1 (0.7 to 0.9), so 1 is probably a placeholder");
  }
  if (found & kInletTemperatureHigh) texts.push_back(inlet_temperature_text(in));
  if (found & kInletPressureMetric) texts.push_back(metric_pressure_text(in));
  if (found & kFlowOutOfScale) texts.push_back(flow_text(in));
  if (found & kStageRatioHigh) texts.push_back(stage_ratio_text(in));
  return texts;
}

double discharge_temperature(const CaseData& c, const CaseValues& in, CalculationType type) {
  // The polytropic outlet temperature is used as it is, while the adiabatic one is isentropic and
  // still has to be corrected for the efficiency.
  if (type == CalculationType::polytropic) return c.outlet_temperature;
  const double e = in[kE];
  // Outside this range the division would give a meaningless temperature or divide by zero. The
  // NAN returned fails the isfinite test in find_suspect_results, so no temperature finding
  // follows.
  if (!(e > 0.0 && e <= 1.0)) return NAN;
  const double t1 = in[kT1];
  // The isentropic rise is divided by the efficiency: from 80 F to 314 F at 0.78 is 234 / 0.78 =
  // 300, so the gas leaves at 380 F.
  return t1 + (c.outlet_temperature - t1) / e;
}

Findings find_suspect_results(const CaseData& c, const CaseValues& in, CalculationType type,
                              double max_discharge_temperature) {
  Findings found = 0;
  const double t2 = discharge_temperature(c, in, type);
  // A temperature exactly at the limit passes.
  if (std::isfinite(t2) && t2 > max_discharge_temperature) found |= kDischargeTemperatureHigh;
  // Either horsepower below zero is enough. Zero is not reported, nor is not-a-number, which
  // compares false.
  if (c.gas_horsepower < 0.0f || c.brake_horsepower < 0.0f) found |= kNegativeHorsepower;
  return found;
}

std::vector<std::string> result_finding_texts(Findings found, const CaseData& c,
                                              const CaseValues& in, CalculationType type,
                                              double max_discharge_temperature) {
  std::vector<std::string> texts;
  if (found & kDischargeTemperatureHigh) {
    // Computed again from the arguments, so they must be those given to find_suspect_results;
    // otherwise the sentence could show a temperature that is not above the limit.
    const std::string t2 = rounded(discharge_temperature(c, in, type), 1) + " F";
    std::string text =
        type == CalculationType::adiabatic
            ? "the discharge temperature T1 + (T2s - T1)/E = " + t2 +
                  " (the report's outlet temperature T2s = " + rounded(c.outlet_temperature, 1) +
                  " F is the isentropic one; E = " + plain(in[kE]) + ")"
            : "the polytropic outlet temperature T2 = " + t2;
    text += " is above " + rounded(max_discharge_temperature, 3) +
            " F, hotter than a compressor should run: more stages with intercooling, or a "
            "cooler inlet, are probably needed (--max-discharge-temperature sets the limit)";
    texts.push_back(std::move(text));
  }
  if (found & kNegativeHorsepower) {
    std::string causes;
    // The first cause that holds opens with ": here " and later ones with a comma. When none
    // holds, `causes` stays empty and the sentence ends at "an input is wrong".
    const auto cause = [&causes](bool holds, const char* text) {
      if (!holds) return;
      causes += causes.empty() ? ": here " : ", ";
      causes += text;
    };
    // The causes are tested independently, so several can be named at once. Swapped pressures
    // together with a negative flow give ": here P2 is below P1 (the pressures swapped or
    // misread?), W is negative".
    cause(in[kP2] < in[kP1], "P2 is below P1 (the pressures swapped or misread?)");
    cause(in[kW] < 0.0f, "W is negative");
    cause(in[kE] < 0.0f, "E is negative");
    cause(in[kMW] < 0.0f, "MW is negative");
    cause(!(in[kT1] > kAbsoluteZero), "T1 is not above absolute zero");
    std::string text = "GHP = " + rounded(c.gas_horsepower, 3) +
                       " hp and BHP = " + rounded(c.brake_horsepower, 3) +
                       " hp: a compressor takes power in, so a negative horsepower means an "
                       "input is wrong" +
                       causes;
    texts.push_back(std::move(text));
  }
  return texts;
}

std::optional<std::size_t> finding_input(Finding finding) {
  // Expects a single bit: a mask of several equals no entry and returns nothing. The same happens
  // for findings about the case as a whole, such as kNegativeHorsepower, which have no row in
  // kConcerns.
  for (std::size_t place = 0; place < kCaseInputCount; ++place) {
    if (finding == not_finite_bit(place)) return place;
  }
  for (const Concern& concern : kConcerns) {
    if (concern.finding == finding) return concern.place;
  }
  return std::nullopt;
}

}  // namespace gascomp::commands
