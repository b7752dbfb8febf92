/*
 * Lays out a filled AuditTable as plain text at the end of the caller's string: the legend, a
 * heading, a line per row of audit_rows and the convention notes. Prose passes through
 * append_wrapped, which asks line_end where to break; numbers are formatted to fit and set flush
 * right. The GERG-2008 columns depend on whether a.gerg is present, which the heading and the rows
 * test separately, so the two must stay in step. The only figures calculated here are the percent
 * differences.
 */
#include "commands/audit_text.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "commands/audit_rows.h"
#include "formats/double_text.h"
#include "formats/number_text.h"
#include "textio/fixed_field.h"

namespace gascomp::commands {
namespace {

using Q = AuditQuantity;

// Bounds the wrapped prose only: a table row with GERG-2008 takes 26 + 13 + 12 + 8 + 12 + 8 = 79
// characters.
constexpr std::size_t kTextWidth = 78;

// Columns count from line_start because `out` already holds earlier lines. The comparison comes
// before the subtraction, which would wrap for a text past the column.
void pad_to(std::string& out, std::size_t line_start, std::size_t column) {
  const std::size_t used = out.size() - line_start;
  out.append(used < column ? column - used : 0, ' ');
}

// A text wider than the column is written whole and moves the rest of the line, so callers shorten
// numbers first.
void right_aligned(std::string& out, std::string_view text, std::size_t width) {
  out.append(text.size() < width ? width - text.size() : 0, ' ');
  out += text;
}

// Whether the blank at `at` stands before or after an operator of a
// formula ("T1 * (1 + x)" stays on one line).
bool beside_operator(std::string_view text, std::size_t at) {
  // A sign counts only between blanks or at an end of the text, so the hyphen of "GERG-2008" and
  // the slash of "ft-lbf/lbm" do not.
  const auto is_operator = [&text](std::size_t i) {
    return i < text.size() && std::string_view("*/+-=").find(text[i]) != std::string_view::npos &&
           (i + 1 == text.size() || text[i + 1] == ' ') && (i == 0 || text[i - 1] == ' ');
  };
  return is_operator(at + 1) || (at > 0 && is_operator(at - 1));
}

// Where to end a line of `text` that has `room` characters: at the last
// blank within them outside parentheses and not beside an operator, so
// that a formula stays whole; else at the last blank within them; else at
// the first blank.
std::size_t line_end(std::string_view text, std::size_t room) {
  // "T1 * (1 + x) is hot" with room for 14 is cut at 12, behind the parenthesis; with room for 10
  // each blank lies in the formula, and the cut falls at the last of them, 9.
  if (text.size() <= room) return text.size();
  std::size_t outside = std::string_view::npos, any = std::string_view::npos;
  int depth = 0;
  // Position `room` is included, since a blank there leaves exactly `room` characters before it;
  // it exists because the text is longer than that.
  for (std::size_t at = 0; at <= room; ++at) {
    if (text[at] == '(') ++depth;
    // An unmatched closing parenthesis must not take the depth below zero, or later blanks would
    // no longer count as outside.
    if (text[at] == ')' && depth > 0) --depth;
    // A cut at 0 would write a line with nothing but its lead.
    if (text[at] != ' ' || at == 0) continue;
    any = at;
    if (depth == 0 && !beside_operator(text, at)) outside = at;
  }
  if (outside != std::string_view::npos) return outside;
  if (any != std::string_view::npos) return any;
  // A word longer than the room is not split: the line runs over up to the next blank, or to the
  // end of the text.
  const std::size_t first = text.find(' ', room);
  return first == std::string_view::npos ? text.size() : first;
}

// `text` in lines of at most kTextWidth characters, broken at blanks: the
// first line after `first`, the others after `next`.
void append_wrapped(std::string& out, std::string_view text, std::string_view first,
                    std::string_view next) {
  std::string_view lead = first;
  // line_end gives at least 1 for a text that is not empty, so each pass shortens it and the loop
  // ends. An empty text writes nothing, not even its lead.
  while (!text.empty()) {
    // The sizes are unsigned, so a lead as wide as the line or wider needs the fallback; a room of
    // 1 still moves forward.
    const std::size_t room = kTextWidth > lead.size() ? kTextWidth - lead.size() : 1;
    const std::size_t cut = line_end(text, room);
    out += lead;
    out += text.substr(0, cut);
    out += '\n';
    text.remove_prefix(cut);
    while (!text.empty() && text.front() == ' ')
      text.remove_prefix(1);
    lead = next;
  }
}

// Six significant digits, in their shortest form.
std::string six_digits(double value) {
  if (!std::isfinite(value) || value == 0) return formats::double_text(value);
  char text[64];
  // Rounds by printing and reading back: 18.01528 becomes 1.80153e+01, which then shows as
  // 18.0153.
  std::snprintf(text, sizeof text, "%.5e", value);
  return formats::double_text(std::strtod(text, nullptr));
}

// A double in at most `room` characters: `decimals` decimals, fewer if it
// does not fit, else in exponent form; infinities and NaNs as the classic
// report shows them.
std::string fitted(double value, int decimals, std::size_t room, bool with_sign) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-INF" : with_sign ? "+INF" : "INF";
  char text[64];
  // With 3 decimals and room for 11, 12345678.912 needs 12 characters and loses one decimal:
  // 12345678.91. A text cut off at the buffer's end is still longer than the room, so the loop
  // goes on.
  for (int d = decimals; d >= 0; --d) {
    std::snprintf(text, sizeof text, with_sign ? "%+.*f" : "%.*f", d, value);
    if (std::strlen(text) <= room) return text;
  }
  // Reached when even the whole number is too long: 123456789012 in 11 characters becomes
  // 1.23457e+11.
  for (int digits = 6; digits > 1; --digits) {
    std::snprintf(text, sizeof text, with_sign ? "%+.*e" : "%.*e", digits - 1, value);
    if (std::strlen(text) <= room) return text;
  }
  return text;
}

// Offers the number one character less than the column, so that a blank separates it from its
// neighbour.
void append_value(std::string& out, const std::optional<double>& value, int decimals) {
  right_aligned(out, value ? fitted(*value, decimals, kAuditValueColumn - 1, false) : "-",
                kAuditValueColumn);
}

// The classic value exactly as its report's 12-wide field shows it.
void append_classic(std::string& out, const std::optional<double>& value, int decimals) {
  if (!value) {
    right_aligned(out, "-", kAuditClassicColumn);
    return;
  }
  std::array<char, kAuditClassicColumn - 1> field{};
  // The report prints single precision, so the double is narrowed first; the digits then match the
  // report's. The blank and the 12-wide field fill the same 13 columns as the "-" above.
  format_fixed_field(static_cast<float>(*value), decimals, field);
  out += ' ';
  out.append(field.data(), field.size());
}

void append_difference(std::string& out, const std::optional<double>& classic,
                       const std::optional<double>& other) {
  const std::optional<double> difference = percent_difference(classic, other);
  right_aligned(out, difference ? fitted(*difference, 2, kAuditDifferenceColumn - 1, true) : "-",
                kAuditDifferenceColumn);
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.back() == ' ')
    text.remove_suffix(1);
  return text;
}

std::string composition_text(const thermo::Composition& composition) {
  std::string text;
  for (const thermo::ComponentShare& share : composition.shares) {
    if (!text.empty()) text += ", ";
    text += share.name;
    text += ' ';
    formats::append_double(text, share.mole_fraction);
  }
  text += " (molar mass " + six_digits(composition.molar_mass_g_per_mol);
  return text + " g/mol)";
}

void append_legend(std::string& out, const AuditTable& a) {
  const bool adiabatic = a.type == CalculationType::adiabatic;
  out += "gascomp audit: ";
  out += a.case_file;
  out += adiabatic ? ", an adiabatic case (\"" : ", a polytropic case (\"";
  out += trimmed(a.keyword);
  out += "\")\n";
  // The second lead is as wide as the first, 13 characters, so that wrapped lines hang under the
  // text and not under the column's name.
  append_wrapped(out, "its own model in single precision, as its report prints it", "  classic    ",
                 "             ");
  append_wrapped(out,
                 "the textbook closed forms in double precision: k, MW and one Z = ZAV = (Z1 + "
                 "Z2) / 2 in the heads, Z1 and Z2 in the densities, T = degF + 459.67, R = "
                 "1545.35 / MW ft-lbf/(lb degR)",
                 "  ideal gas  ", "             ");
  // Without a composition only this paragraph is dropped; the GERG-2008 columns of the table
  // depend on a.gerg alone.
  if (a.gerg && a.composition != nullptr) {
    append_wrapped(out,
                   composition_text(*a.composition) +
                       "; k is its isentropic exponent at the inlet, Z1 and Z2 its own",
                   "  GERG-2008  ", "             ");
  }
  std::string efficiency = adiabatic ? "The adiabatic efficiency Ea = "
                                     : "The polytropic "
                                       "efficiency Ep = ";
  formats::append_float(efficiency, a.read[case_input_place("E")]);
  efficiency += adiabatic ? " is the isentropic efficiency of the other columns"
                          : " is the polytropic efficiency of the other columns";
  if (!adiabatic && a.gerg) efficiency += ", GERG-2008's by the Schultz method";
  efficiency +=
      ". Their work done is the work put into the gas, h2 - h1, their mechanical losses the "
      "classic bands of their gas horsepower. diff %: (value - classic) / |classic| * 100.";
  append_wrapped(out, efficiency, "  ", "  ");
  // A refusal does not take the column out of the table, so the reason stands here, ahead of it.
  if (a.ideal.refused())
    append_wrapped(out, "refused: " + a.ideal.refusal, "  ideal gas: ", "    ");
  if (a.gerg) {
    if (a.gerg->refused())
      append_wrapped(out, "refused: " + a.gerg->refusal, "  GERG-2008: ", "    ");
    for (const std::string& note : a.gerg->notes)
      append_wrapped(out, note, "  GERG-2008: ", "    ");
  }
}

// Takes its widths from the same constants as the rows; a column added here needs its counterpart
// in append_audit_text.
void append_heading(std::string& out, bool with_gerg) {
  const std::size_t start = out.size();
  out += "quantity";
  pad_to(out, start, kAuditLabelWidth);
  right_aligned(out, "classic", kAuditClassicColumn);
  right_aligned(out, "ideal gas", kAuditValueColumn);
  right_aligned(out, "diff %", kAuditDifferenceColumn);
  if (with_gerg) {
    right_aligned(out, "GERG-2008", kAuditValueColumn);
    right_aligned(out, "diff %", kAuditDifferenceColumn);
  }
  out += '\n';
}

}  // namespace

std::optional<double> percent_difference(const std::optional<double>& classic,
                                         const std::optional<double>& other) {
  if (!classic || !other || !std::isfinite(*classic) || !std::isfinite(*other) || *classic == 0)
    return std::nullopt;
  // Dividing by the magnitude keeps the sign meaning higher or lower for negative temperatures
  // too: classic -40 and other -50 give -25.
  return (*other - *classic) / std::fabs(*classic) * 100.0;
}

void append_audit_text(std::string& out, const AuditTable& a) {
  append_legend(out, a);
  out += '\n';
  append_heading(out, a.gerg.has_value());
  for (const AuditRow& row : audit_rows(a.type)) {
    const std::size_t start = out.size();
    out += row.label;
    pad_to(out, start, kAuditLabelWidth);
    const std::optional<double>& classic = a.classic[row.quantity];
    append_classic(out, classic, row.decimals);
    append_value(out, a.ideal[row.quantity], row.decimals);
    append_difference(out, classic, a.ideal[row.quantity]);
    if (a.gerg) {
      append_value(out, (*a.gerg)[row.quantity], row.decimals);
      append_difference(out, classic, (*a.gerg)[row.quantity]);
    }
    out += '\n';
  }
  // Without notes their heading is left out as well.
  if (a.notes.empty()) return;
  out += "\nWhy the classic values differ:\n";
  for (const ConventionNote& note : a.notes)
    append_wrapped(out, note.sentence, "- ", "  ");
}

}  // namespace gascomp::commands
