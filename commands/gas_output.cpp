/*
 * Turns the results for gas states into text, CSV or JSON Lines by appending to a string the
 * caller owns. append_gas_start goes first, once, and append_gas_state then adds one state at a
 * time; both switch on the format. The three state writers walk gas_quantities() in the same order
 * as the CSV header, which keeps header and rows in step. StateResult::message has two meanings
 * here: the reason for the refusal when the result is not ok, a warning when it is.
 */
#include "commands/gas_output.h"

#include <cmath>

#include "commands/gas_quantities.h"
#include "formats/double_text.h"
#include "formats/table.h"

namespace gascomp::commands {
namespace {

// Counts the two-space indent: the longest description, "(dp/dT) at constant density", takes 27 +
// 2 = 29 characters, so the values still start in one column.
constexpr std::size_t kLabelWidth = 31;
constexpr std::size_t kNameWidth = 18;
constexpr std::size_t kFractionWidth = 24;

// `line_start` is the offset in `out` where the current line began, so earlier lines don't count.
// Text that already fills the width still gets one space, or it would run into the next column.
void pad_to(std::string& out, std::size_t line_start, std::size_t width) {
  const std::size_t used = out.size() - line_start;
  out.append(used < width ? width - used : 1, ' ');
}

// thermo says "warning: ..." for a state outside the normal range.
std::string_view warning_text(std::string_view message) {
  constexpr std::string_view kPrefix = "warning: ";
  return message.starts_with(kPrefix) ? message.substr(kPrefix.size()) : message;
}

bool has_warning(const thermo::StateResult& result) {
  return result.ok() && !result.message.empty();
}

void append_text_state(std::string& out, std::size_t number, std::string_view file,
                       const GasStateInput& input, const thermo::StateResult& result) {
  out += "\nState";
  if (number != 0) out += " " + std::to_string(number);
  if (input.line != 0)
    out += " (" + std::string(file) + " line " + std::to_string(input.line) + ")";
  if (!result.ok()) {
    out += ": refused: " + result.message + "\n";
    return;
  }
  out += "\n";
  for (const GasQuantity& q : gas_quantities()) {
    const std::size_t start = out.size();
    out += "  ";
    out += q.quantity.description;
    pad_to(out, start, kLabelWidth);
    formats::append_double(out, q.value(result.state));
    if (!q.quantity.unit.empty()) {
      out += ' ';
      out += q.quantity.unit;
    }
    out += '\n';
  }
  if (has_warning(result)) out += "  warning: " + std::string(warning_text(result.message)) + "\n";
}

void append_csv_state(std::string& out, const thermo::StateResult& result) {
  for (const GasQuantity& q : gas_quantities()) {
    if (result.ok()) formats::append_double(out, q.value(result.state));
    // The comma is written for a refused state too, so that warnings and error keep their columns
    // after 19 empty fields.
    out += ',';
  }
  formats::append_csv_field(out, has_warning(result) ? warning_text(result.message) : "");
  out += ',';
  formats::append_csv_field(out, result.ok() ? "" : result.message);
  out += '\n';
}

void append_json_state(std::string& out, const thermo::StateResult& result) {
  // Starting with '{' lets the first key open the object; the later keys get a comma instead.
  char separator = '{';
  for (const GasQuantity& q : gas_quantities()) {
    out += separator;
    out += '"';
    out += q.quantity.symbol;
    out += "\":";
    if (result.ok()) {
      formats::append_json_double(out, q.value(result.state));
    } else {
      out += "null";
    }
    separator = ',';
  }
  out += ",\"warnings\":[";
  // The array holds one string or none, since a state carries a single message.
  if (has_warning(result)) formats::append_json_string(out, warning_text(result.message));
  out += "],\"error\":";
  if (result.ok()) {
    out += "null";
  } else {
    formats::append_json_string(out, result.message);
  }
  out += "}\n";
}

}  // namespace

void append_gas_start(std::string& out, GasFormat format, const thermo::Composition& composition) {
  switch (format) {
    case GasFormat::text: {
      out += "Composition: molar mass ";
      formats::append_double(out, composition.molar_mass_g_per_mol);
      out += " g/mol\n";
      std::size_t start = out.size();
      out += "  component";
      pad_to(out, start, kNameWidth + 2);
      out += "mole fraction";
      // Both widths are counted from the line's start: the fractions begin at offsets 20 and 44,
      // in the header and in the rows, unless a name is too long.
      pad_to(out, start, kNameWidth + 2 + kFractionWidth);
      out += "mass fraction\n";
      for (const thermo::ComponentShare& share : composition.shares) {
        start = out.size();
        out += "  ";
        out += share.name;
        pad_to(out, start, kNameWidth + 2);
        formats::append_double(out, share.mole_fraction);
        pad_to(out, start, kNameWidth + 2 + kFractionWidth);
        formats::append_double(out, share.mass_fraction);
        out += '\n';
      }
      break;
    }
    case GasFormat::csv:
      for (const GasQuantity& q : gas_quantities()) {
        out += q.quantity.symbol;
        out += ',';
      }
      out += "warnings,error\n";
      break;
    case GasFormat::json:
      break;
  }
}

void append_gas_state(std::string& out, GasFormat format, std::size_t number, std::string_view file,
                      const GasStateInput& input, const thermo::StateResult& result) {
  switch (format) {
    case GasFormat::text:
      append_text_state(out, number, file, input, result);
      break;
    case GasFormat::csv:
      append_csv_state(out, result);
      break;
    case GasFormat::json:
      append_json_state(out, result);
      break;
  }
}

}  // namespace gascomp::commands
