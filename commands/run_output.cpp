/*
 * Turns a computed run into text, appended to the caller's string. The report converts figures to
 * the chosen units through in_unit and rounds them; the table writes the values of
 * run_quantities() unconverted. Both walk that one list, so its order sets the report's lines, the
 * CSV columns and the JSON members alike. A refused train holds fewer stages than the run's stage
 * count: the report stops after the computed ones and gives the reason, while the table still
 * writes a row for each stage and the total. For CSV tables of several runs, append_run_header
 * goes first, then append_run_rows for each run with matching leads.
 */
#include "commands/run_output.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "formats/double_text.h"
#include "formats/table.h"
#include "thermo/composition.h"
#include "units/unit_table.h"

namespace gascomp::commands {
namespace {

using compression::StageResult;

// The column where a report value starts, counting the two-space indent.
constexpr std::size_t kLabelWidth = 36;
constexpr int kReportDigits = 6;

// A report's number: rounded to six significant digits, then the
// shortest text of that.
std::string shown(double value) {
  return formats::rounded_text(value, kReportDigits);
}

// `key_value` must be in the unit the table of report units converts from: kPa, K, kW, J/kg, kg/s,
// m3/h, or a plain fraction. The factor applies before the offset, and rounding comes last, on the
// converted figure: 300 K gives 300 x 1 - 273.15 = 26.85 °C.
std::string in_unit(double key_value, RunDimension dimension, RunUnits units) {
  const ReportUnit unit = report_unit(dimension, units);
  std::string text = shown(key_value * unit.factor + unit.offset);
  // Plain numbers such as a pressure ratio have no symbol, and skipping the space keeps their
  // lines free of trailing blanks.
  if (!unit.symbol.empty()) {
    text += ' ';
    text += unit.symbol;
  }
  return text;
}

// Case and stage pressures are held in Pa, but the conversion starts from kPa, hence the division.
std::string pressure(double Pa, RunUnits units) {
  return in_unit(Pa / 1e3, RunDimension::pressure, units);
}
// For absolute temperatures only: the offset to °C or °F would falsify a temperature difference.
std::string temperature(double K, RunUnits units) {
  return in_unit(K, RunDimension::temperature, units);
}
std::string power(double W, RunUnits units) {
  return in_unit(W / 1e3, RunDimension::power, units);
}
std::string percent(double fraction) {
  return in_unit(fraction, RunDimension::efficiency, RunUnits::si);
}

void append_line(std::string& out, std::string_view label, std::string_view value) {
  const std::size_t start = out.size();
  out += "  ";
  out += label;
  const std::size_t used = out.size() - start;
  // Pads to the value column by bytes, so labels need to be ASCII to line up. "suction pressure"
  // takes 2 + 16 = 18 bytes and gets 18 spaces; a label that reaches the column still gets one
  // space, so it never runs into its value.
  out.append(used < kLabelWidth ? kLabelWidth - used : 1, ' ');
  out += value;
  out += '\n';
}

std::string_view method_name(casefile::Method method) {
  switch (method) {
    case casefile::Method::isentropic:
      return "isentropic stages (the polytropic figures by Schultz's method)";
    case casefile::Method::textbook_ideal_gas:
      return "the textbook ideal-gas formulas";
    case casefile::Method::reference:
      return "the polytropic path integrated (reference method)";
    case casefile::Method::schultz:
      return "Schultz's method";
    case casefile::Method::huntington:
      return "Huntington's method";
    case casefile::Method::sandberg_colby:
      return "the Sandberg-Colby method";
    case casefile::Method::mallen_saville:
      return "the Mallen-Saville method";
  }
  // Reached only by a value outside the enumerators above; a new method needs its own case, or the
  // report names none.
  return "";
}

void append_gas(std::string& out, const casefile::Gas& gas) {
  if (gas.model == casefile::GasModel::ideal_gas) {
    const casefile::IdealGas& g = gas.ideal_gas;
    // The ideal gas stores its molar mass in kg/mol, so 0.018 prints as 18 g/mol; the composition
    // below already holds g/mol and is not scaled.
    out += "Gas: ideal gas, k " + shown(g.k) + ", molar mass " +
           shown(g.molar_mass_kg_per_mol * 1e3) + " g/mol, Z " + shown(g.z) + "\n";
    return;
  }
  out += "Gas: GERG-2008, molar mass " + shown(gas.composition.molar_mass_g_per_mol) +
         " g/mol; mole fractions";
  const char* separator = " ";
  for (const thermo::ComponentShare& share : gas.composition.shares) {
    out += separator;
    out += share.name;
    out += ' ';
    out += shown(share.mole_fraction);
    separator = ", ";
  }
  out += '\n';
}

void append_flow(std::string& out, const casefile::CaseInput& in, const RunCalculation& run,
                 RunUnits units) {
  const FlowConversion& f = run.flow;
  const casefile::Flow& flow = in.inlet.flow;
  out += "Mass flow: " + in_unit(f.mass_flow_kg_per_s, RunDimension::mass_flow, units);
  const ReportUnit volume = report_unit(RunDimension::volume_flow, units);
  // The given volume flow is per second, while the report's factor starts from m3/h. One m3/s is
  // thus 3600 m3/h, or about 2118.88 cubic feet a minute. The mass case below does not use this
  // text.
  const std::string volume_value = shown(flow.value * units::kHour * volume.factor);
  switch (flow.kind) {
    case casefile::FlowKind::mass:
      out += ", as given\n";
      break;
    case casefile::FlowKind::standard_volume:
      // The unit is spelled out here because the US volume symbol, acfm, denotes an actual flow,
      // not one at standard conditions.
      out += ", from the standard volume flow " + volume_value +
             (units == RunUnits::us ? " scfm" : " m\xC2\xB3/h") + " at " +
             temperature(flow.standard_temperature_K, units) + " and " +
             pressure(flow.standard_pressure_Pa, units);
      if (f.standard_Z_from_gas) {
        out += ", with the gas's Z = " + shown(f.standard_Z) + " there (GERG-2008)\n";
      } else {
        out += ", with the ideal-gas molar volume there (Z = 1)";
        // A note is the equation of state's reason for refusing the standard state; without one,
        // the ideal-gas volume is stated with no reason.
        out += f.note.empty() ? "\n" : "; GERG-2008 refused the state: " + f.note + "\n";
      }
      break;
    case casefile::FlowKind::actual_volume:
      out += ", from the actual inlet volume flow " + volume_value + " " +
             std::string(volume.symbol) + "\n";
      break;
  }
}

void append_compressor(std::string& out, const casefile::CaseInput& in, const RunCalculation& run,
                       RunUnits units) {
  out += "Compressor: " + std::to_string(in.stages) + (in.stages == 1 ? " stage" : " stages");
  out += in.efficiency.kind == casefile::EfficiencyKind::isentropic ? ", isentropic efficiency "
                                                                    : ", polytropic efficiency ";
  out += percent(in.efficiency.fraction) + ", " + std::string(method_name(in.method)) + "\n";
  if (in.stages > 1) {
    // Given interstage pressures take the place of the common ratio. The ratio is printed only
    // when positive, so a train that carries none gets neither line.
    if (!in.interstage_pressures_Pa.empty()) {
      out += "Interstage pressures:";
      const char* separator = " ";
      for (const double p : in.interstage_pressures_Pa) {
        out += separator + pressure(p, units);
        separator = ", ";
      }
      out += '\n';
    } else if (run.train.stage_pressure_ratio > 0) {
      out += "Stage pressure ratio: " + shown(run.train.stage_pressure_ratio) +
             ", the same for every stage\n";
    }
    if (in.coolers.empty())
      out += "Intercoolers: none; the gas goes from stage to stage uncooled\n";
  }
  const casefile::MechanicalLosses& losses = in.mechanical_losses;
  if (losses.kind == casefile::LossKind::fixed) {
    out += "Mechanical losses: " + power(losses.power_W, units) + " for the machine";
    // A fixed loss is for the whole machine and is shown shared equally: 30 kW over 3 stages is 10
    // kW a stage.
    if (in.stages > 1) out += ", " + power(losses.power_W / in.stages, units) + " a stage";
    out += '\n';
  } else {
    out += "Mechanical losses: " + percent(losses.fraction) + " of the shaft power\n";
  }
  if (in.limits.discharge_temperature_K || in.limits.driver_power_W) {
    out += "Limits:";
    if (in.limits.discharge_temperature_K) {
      out += " discharge temperature " + temperature(*in.limits.discharge_temperature_K, units);
    }
    if (in.limits.driver_power_W) {
      // The comma is needed only when a temperature limit stands before the driver power on the
      // same line.
      out += in.limits.discharge_temperature_K ? "," : "";
      out += " driver power " + power(*in.limits.driver_power_W, units);
    }
    out += '\n';
  }
  // The measured temperature belongs to the last stage, so the case's stage count serves as that
  // stage's number.
  if (in.measured.discharge_temperature_K) {
    out += "Measured discharge temperature: " +
           temperature(*in.measured.discharge_temperature_K, units) + "; stage " +
           std::to_string(in.stages) + " is evaluated from it, its efficiencies found\n";
  }
}

// With `total` set, quantities not marked in_total are skipped: the polytropic exponent and the
// Schultz factor appear for stages only.
void append_quantities(std::string& out, const StageResult& row, bool total, RunUnits units) {
  for (const RunQuantity& q : run_quantities()) {
    if (total && !q.in_total) continue;
    append_line(out, q.quantity.description, in_unit(q.value(row), q.dimension, units));
  }
}

// `n` is the cooler's index from 0; index 0 prints as "Intercooler 1", the one after stage 1. The
// dew point line appears only when the result carries one.
void append_cooler(std::string& out, std::size_t n, const compression::CoolerResult& c,
                   RunUnits units) {
  out += "\nIntercooler " + std::to_string(n + 1) + "\n";
  append_line(out, "outlet pressure", pressure(c.outlet.pressure_Pa, units));
  append_line(out, "outlet temperature", temperature(c.outlet.temperature_K, units));
  append_line(out, "heat removed", power(c.duty_W, units));
  if (c.water_dew_point_K) {
    append_line(out, "water dew point", temperature(*c.water_dew_point_K, units));
  }
}

// A finding's value and limit in the report's units, where they are not
// those of its message (K, kW): " (96.2 °C; its limit 93.3 °C)".
std::string in_report_units(const compression::Finding& f, RunUnits units) {
  // A finding without a finite value and limit has nothing to convert, so its message stands
  // alone.
  if (!std::isfinite(f.value) || !std::isfinite(f.limit)) return "";
  if (f.code == "driver_power_limit") {
    // The message already gives kW, which is also the SI report's unit. Temperatures get no such
    // exit, as the message's K differs from both °C and °F.
    if (units == RunUnits::si) return "";
    return " (" + in_unit(f.value / 1e3, RunDimension::power, units) + "; the rating " +
           in_unit(f.limit / 1e3, RunDimension::power, units) + ")";
  }
  // Every other code with finite figures is taken as a pair of temperatures in K, so a finding
  // about another dimension needs its own branch above.
  const std::string limit = f.code == "water_condensation" ? "; the dew point " : "; its limit ";
  return " (" + temperature(f.value, units) + limit + temperature(f.limit, units) + ")";
}

void append_findings(std::string& out, const std::vector<compression::Finding>& findings,
                     RunUnits units) {
  if (findings.empty()) {
    out += "\nFindings: none\n";
    return;
  }
  out += "\nFindings\n";
  for (const compression::Finding& f : findings)
    out += "  " + f.message + in_report_units(f, units) + " (" + f.code + ")\n";
}

// One row: a stage's (`number` from 1) or the total's (0); `row` is null
// for a stage not computed or a total not reached, and `error` says why.
void append_table_row(std::string& out, RunFormat format, std::string_view lead, std::size_t number,
                      bool measured, const StageResult* row, std::string_view error) {
  const bool total = number == 0;
  if (format == RunFormat::csv) {
    out += lead;
    out += total ? "total" : std::to_string(number);
    out += measured ? ",true" : ",false";
    // The comma is written even when the cell stays empty, so each row keeps as many columns as
    // the header.
    for (const RunQuantity& q : run_quantities()) {
      out += ',';
      if (row != nullptr && (q.in_total || !total)) formats::append_double(out, q.value(*row));
    }
    out += ',';
    // All the findings of a row share one cell as "code: message" pairs joined by "; ". They are
    // the row's own, whereas the report prints the train's list.
    std::string findings;
    if (row != nullptr) {
      for (const compression::Finding& f : row->findings)
        findings += (findings.empty() ? "" : "; ") + f.code + ": " + f.message;
    }
    formats::append_csv_field(out, findings);
    out += ',';
    formats::append_csv_field(out, error);
    out += '\n';
    return;
  }
  out += '{';
  out += lead;
  out += total ? "\"stage\":\"total\"" : "\"stage\":" + std::to_string(number);
  out += measured ? ",\"measured\":true" : ",\"measured\":false";
  // Missing quantities are written as null rather than left out, so the objects have the same
  // members whether or not the stage was computed. Symbols go out unescaped and must need no JSON
  // escaping.
  for (const RunQuantity& q : run_quantities()) {
    out += ",\"";
    out += q.quantity.symbol;
    out += "\":";
    if (row != nullptr && (q.in_total || !total)) {
      formats::append_json_double(out, q.value(*row));
    } else {
      out += "null";
    }
  }
  out += ",\"findings\":[";
  if (row != nullptr) {
    const char* separator = "";
    for (const compression::Finding& f : row->findings) {
      out += separator;
      out += "{\"code\":";
      formats::append_json_string(out, f.code);
      out += ",\"message\":";
      formats::append_json_string(out, f.message);
      out += '}';
      separator = ",";
    }
  }
  out += "],\"error\":";
  // No error is null in JSON, where CSV leaves the field empty.
  if (error.empty()) {
    out += "null";
  } else {
    formats::append_json_string(out, error);
  }
  out += "}\n";
}

}  // namespace

void append_run_report(std::string& out, std::string_view file, const casefile::CaseInput& input,
                       const RunCalculation& run, RunUnits units) {
  out += "Case: " + std::string(file) + "\n";
  append_gas(out, input.gas);
  out += "Inlet: " + pressure(input.inlet.pressure_Pa, units) + ", " +
         temperature(input.inlet.temperature_K, units) + "; discharge " +
         pressure(input.discharge_pressure_Pa, units) + "\n";
  append_flow(out, input, run, units);
  append_compressor(out, input, run, units);
  const compression::TrainResult& train = run.train;
  // The last stage of the case, not the last one computed: if a measured run is refused earlier,
  // no stage is marked as measured.
  const std::size_t last = run.stage_count - 1;
  // Walks the computed stages only, so a refused run still shows what was reached before the
  // refusal. Cooler i follows stage i, and the bound check covers stages with no cooler after
  // them.
  for (std::size_t i = 0; i < train.stages.size(); ++i) {
    out += "\nStage " + std::to_string(i + 1);
    out += run.measured && i == last ? " (from the measured discharge temperature)\n" : "\n";
    append_quantities(out, train.stages[i], false, units);
    if (i < train.coolers.size()) append_cooler(out, i, train.coolers[i], units);
  }
  // A refused train has no total to print, so the report ends with the reason and the findings so
  // far.
  if (!train.ok()) {
    out += "\nRefused: " + train.message + "\n";
    append_findings(out, train.findings, units);
    return;
  }
  out += "\nTotal (";
  out += run.stage_count == 1 ? "the one stage" : "the train, intercoolers between";
  out += "; efficiencies: the heads over the enthalpy rise)\n";
  append_quantities(out, run.total, true, units);
  append_findings(out, train.findings, units);
}

// JSON Lines needs no header. The row writer treats any format other than csv as JSON, so
// RunFormat::report must not be passed.
void append_run_table(std::string& out, RunFormat format, const RunCalculation& run) {
  if (format == RunFormat::csv) append_run_header(out, "");
  append_run_rows(out, format, run, "");
}

// The column order must match the CSV branch of append_table_row: lead, stage, measured, the
// quantities, findings, error. `lead` is copied as it stands, so the caller does any quoting and
// ends it with a comma.
void append_run_header(std::string& out, std::string_view lead) {
  out += lead;
  out += "stage,measured";
  for (const RunQuantity& q : run_quantities()) {
    out += ',';
    out += q.quantity.symbol;
  }
  out += ",findings,error\n";
}

// Writes stage_count + 1 rows whatever the outcome. For three stages with only the first computed,
// row 1 has figures, and rows 2, 3 and the total carry the train's message as their error.
void append_run_rows(std::string& out, RunFormat format, const RunCalculation& run,
                     std::string_view lead) {
  const compression::TrainResult& train = run.train;
  const std::size_t last = run.stage_count - 1;
  for (std::size_t i = 0; i < run.stage_count; ++i) {
    const bool computed = i < train.stages.size();
    append_table_row(out, format, lead, i + 1, run.measured && i == last,
                     computed ? &train.stages[i] : nullptr, computed ? "" : train.message);
  }
  // Number 0 selects the total. Its measured flag is set when the run used a measured temperature,
  // though that bears on the last stage alone.
  append_table_row(out, format, lead, 0, run.measured, train.ok() ? &run.total : nullptr,
                   train.ok() ? "" : train.message);
}

}  // namespace gascomp::commands
