/*
 * Writes the sentences that explain, for one case, where the classic values part from the textbook
 * ones. classic_conventions decides which conventions bear on the case and calls one helper for
 * each, in the order in which the notes are later shown. The helpers only format: they cite the
 * values read and the two columns, so both columns must be filled before the call. Inside a
 * helper, a missing figure drops the clause that would cite it, not the whole sentence.
 */
#include "commands/audit_notes.h"

#include <cmath>
#include <cstdio>

#include "formats/number_text.h"

namespace gascomp::commands {
namespace {

using Q = AuditQuantity;

std::string fixed(double value, int decimals) {
  char text[64];
  // snprintf keeps the text within 63 characters and its terminator, whatever the magnitude of the
  // value.
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string signed_percent(double value, int decimals) {
  char text[64];
  // The value is already in percent; the + flag writes the sign of a positive one too, so 0.0717
  // with 3 decimals gives "+0.072 %".
  std::snprintf(text, sizeof text, "%+.*f %%", decimals, value);
  return text;
}

// A value as read from the case file, in its shortest form.
std::string as_read(float value) {
  std::string text;
  formats::append_float(text, value);
  return text;
}

// calc/*.cpp: RT = ((1545 * ZAV) * T1R) / MW, and each head is
// (... * RT) * ZAV.
std::string zav_twice(CalculationType type, float zav) {
  // An adiabatic case shows one head and a polytropic case two, hence the paired singular and
  // plural wordings below; a change to one of a pair needs the same change in the other.
  const bool adiabatic = type == CalculationType::adiabatic;
  std::string s = "The classic ";
  s += adiabatic ? "head carries" : "heads carry";
  s += " ZAV twice: RT = 1545 * ZAV * T1R / MW holds it and ";
  s += adiabatic ? "the head is" : "each head is";
  s += " multiplied by ZAV once more, so ";
  s += adiabatic ? "it is" : "they are";
  s += " proportional to ZAV squared: ZAV = " + as_read(zav) + " times ";
  s += adiabatic ? "a head" : "heads";
  // A head with ZAV squared over a head with ZAV once is ZAV itself, so the deviation is ZAV - 1:
  // 0.95 gives "-5.00 %".
  s += " with Z = ZAV applied once (" + signed_percent((zav - 1.0) * 100.0, 2) + "); the gas ";
  s += adiabatic ? "horsepower, losses and brake horsepower follow it."
                 : "horsepower, losses and brake horsepower follow the polytropic head.";
  return s;
}

// calc/adiabatic.cpp: T2 = (T1R * Pk) - 460.
std::string isentropic_outlet(float efficiency, const AuditColumn& ideal) {
  std::string s =
      "The classic outlet temperature is the isentropic one, T1R * Pk - 460: the efficiency "
      "does not enter it";
  const std::optional<double>& actual = ideal[Q::outlet_temperature];
  const std::optional<double>& isentropic = ideal[Q::isentropic_outlet_temperature];
  // The clause compares two temperatures, so it needs both; with either missing the sentence ends
  // after its first statement.
  if (actual && isentropic) {
    s += "; the ideal gas's actual outlet temperature, T1 * (1 + (Pk - 1) / Ea) with Ea = " +
         as_read(efficiency) + ", is " + fixed(*actual, 1) + " degF, its isentropic one " +
         fixed(*isentropic, 1) + " degF";
  }
  // The full stop is added here so that it closes the sentence with or without the figures.
  return s + ".";
}

// calc/*.cpp: WD = ((144 * (10.732 / MW)) * (m / (m - 1))) * ((r * T2R) * (Pm - 1)), with
// m = k and T2R = T1R * Pk in an adiabatic case, m = n and T2R = T1R * Pn in a
// polytropic one.
std::string work_done(CalculationType type, const AuditColumn& classic) {
  const bool adiabatic = type == CalculationType::adiabatic;
  const std::string m = adiabatic ? "k" : "n";
  const std::string P = adiabatic ? "Pk" : "Pn";
  std::string s = "The classic work done is (144 * 10.732 / MW) * " + m + " / (" + m +
                  " - 1) * r * T2R * (" + P + " - 1) with T2R = T1R * " + P + ": ";
  if (adiabatic) s += "the polytropic work with k for n, and ";
  s += "the compression ratio times the absolute outlet temperature where the textbook "
       "polytropic work has T1R";
  // r * T2R / T1R, from the classic values themselves.
  const double r = classic[Q::compression_ratio].value_or(NAN);
  // 460 and not 459.67, because this repeats the classic model's own conversion.
  const double t1r = classic[Q::inlet_temperature].value_or(NAN) + 460.0;
  const double t2r = classic[Q::outlet_temperature].value_or(NAN) + 460.0;
  // T2R / T1R is Pk or Pn again, so this is r * P: r = 3, T1 = 80 and T2 = 290 degF give 3 * 750 /
  // 540, shown as 4.17.
  const double factor = r * t2r / t1r;
  if (std::isfinite(factor))
    s += ", which makes it r * " + P + " = " + fixed(factor, 2) + " times that";
  s += adiabatic ? "; neither Z nor the efficiency enters it" : "; no Z enters it";
  s += ". The other columns give the work put into the gas, h2 - h1, the head over the "
       "efficiency.";
  return s;
}

// calc/*.cpp: T1R = 460 + T1, 1545 in RT, 10.73 in D1, 10.732 in D2 and WD.
std::string rounded_constants(CalculationType type, float inlet_temperature) {
  std::string s = "The classic model takes absolute temperatures as degF + 460, not 459.67";
  const double t1r = static_cast<double>(inlet_temperature) + 459.67;
  // At or below absolute zero a percentage of T1R has no meaning, so the parenthesis is left out.
  if (std::isfinite(t1r) && t1r > 0) {
    // 0.33 is 460 - 459.67, taken relative to the absolute temperature: at 80 degF, 0.33 / 539.67
    // gives "+0.061 %".
    s += " (T1R " + signed_percent(0.33 / t1r * 100.0, 3) + " at " + as_read(inlet_temperature) +
         " degF)";
  }
  s += ", and the gas constant as 1545 ft-lbf/(lb-mole degR) in the ";
  s += type == CalculationType::adiabatic ? "head" : "heads";
  s += ", not 1545.35 (" + signed_percent((1545.0 / 1545.35 - 1.0) * 100.0, 3) + "), ";
  // The adiabatic report has no density lines, so there only the work done brings in a second
  // rounding of the gas constant.
  if (type == CalculationType::polytropic) {
    s += "10.73 psia ft^3/(lb-mole degR) in the inlet density and 10.732 in the outlet "
         "density and the work done, not 10.7316.";
  } else {
    s += "and 144 * 10.732 = 1545.4 in the work done.";
  }
  return s;
}

// calc/adiabatic.cpp: Ep = 0.75, then Ec = (Pk - 1) / (Pn - 1).
std::string fixed_polytropic_efficiency() {
  return "The classic adiabatic efficiency at Ep = 0.75 is that of a polytropic efficiency of "
         "0.75, a constant of the model rather than an input, and shows as a fraction; the "
         "other columns compute it for the same 0.75.";
}

}  // namespace

std::vector<ConventionNote> classic_conventions(CalculationType type, const CaseValues& read,
                                                const AuditColumn& classic,
                                                const AuditColumn& ideal) {
  std::vector<ConventionNote> notes;
  // Back in single precision, ZAV compares exactly with 1.0f and as_read gives its short form. A
  // missing ZAV becomes NaN and gets no note.
  const auto zav = static_cast<float>(classic[Q::average_compressibility].value_or(NAN));
  if (std::isfinite(zav) && zav != 1.0f) {
    notes.push_back({ClassicConvention::average_compressibility_twice, zav_twice(type, zav)});
  }
  const float efficiency = read[case_input_place("E")];
  // At an efficiency of 1 the actual outlet temperature T1 * (1 + (Pk - 1) / Ea) is T1 * Pk, the
  // isentropic one, and there is nothing to explain. A NaN efficiency compares unequal to 1 and
  // keeps the note.
  if (type == CalculationType::adiabatic && efficiency != 1.0f) {
    notes.push_back(
        {ClassicConvention::isentropic_outlet_temperature, isentropic_outlet(efficiency, ideal)});
  }
  // This note and the next hold for both types of case, so the result is never empty.
  notes.push_back({ClassicConvention::work_done, work_done(type, classic)});
  notes.push_back({ClassicConvention::rounded_constants,
                   rounded_constants(type, read[case_input_place("T1")])});
  if (type == CalculationType::adiabatic) {
    notes.push_back(
        {ClassicConvention::fixed_polytropic_efficiency, fixed_polytropic_efficiency()});
  }
  return notes;
}

}  // namespace gascomp::commands
