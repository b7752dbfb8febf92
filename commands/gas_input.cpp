/*
 * Reads the composition and the states of a gas calculation, giving back either the parsed value
 * or an error text. Composition text goes to the thermo parsers, directly or after read_text_file
 * has loaded it. A states body is cut into lines and split_fields cuts those into fields that
 * remember their columns; header_column settles what the two fields of the first non-blank line
 * mean, and later lines are converted under that header. Parsing stops at the first error, so a
 * caller gets the full list of states or none.
 */
#include "commands/gas_input.h"

#include <array>
#include <optional>

#include "commands/system.h"
#include "platform/file_handle.h"
#include "units/unit_text.h"

namespace gascomp::commands {
namespace {

// More than a states file of a million rows needs.
constexpr std::size_t kMaxInputBytes = std::size_t{64} << 20;

// The carriage return counts as blank because lines are cut at the newline alone, which leaves one
// at the end of each line of a CRLF file. The result views the same characters as `text`; text
// that is all blanks gives an empty view.
std::string_view trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && blank(text.back()))
    text.remove_suffix(1);
  return text;
}

std::string quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// One field of a CSV line: its text (blanks and enclosing quotes off) and
// the column (from 1) where it starts.
struct Field {
  // A view into the line, so the states body must stay alive while fields are in use.
  std::string_view text;
  std::size_t column;
};

// Fields are separated by commas; a field in double quotes may hold
// commas of its own ("300,5" is one field, which then fails as a number).
std::vector<Field> split_fields(std::string_view line) {
  std::vector<Field> fields;
  std::size_t at = 0;
  for (;;) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    const std::size_t column = at + 1;
    const std::size_t close = at < line.size() && line[at] == '"' ? line.find('"', at + 1)
                                                                 : std::string_view::npos;
    const std::size_t comma = line.find(',', close == std::string_view::npos ? at : close);
    const std::size_t end = comma == std::string_view::npos ? line.size() : comma;
    std::string_view raw = trim(line.substr(at, end - at));
    // Only blanks may follow the closing quote; otherwise the field is
    // taken as written, quotes and all, and refused as a value.
    if (close != std::string_view::npos && trim(line.substr(close + 1, end - close - 1)).empty()) {
      raw = trim(line.substr(at + 1, close - at - 1));
    }
    fields.push_back({raw, column});
    if (comma == std::string_view::npos) return fields;
    at = comma + 1;
  }
}

enum class Column { temperature, pressure };

struct HeaderColumn {
  Column column;
  // An own copy rather than a view, as the header is kept for all the lines that follow.
  std::string unit;  // empty: the default unit
};

std::string located(std::string_view file, std::size_t line, std::size_t column,
                    std::string_view what) {
  return std::string(file) + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " +
         std::string(what);
}

// The units room's message about `text`, without its leading quote of it.
std::string without_quoted_head(const std::string& message, std::string_view text) {
  // A unit is tested inside a made-up sample such as "1 foo". Dropping the quoted sample from the
  // front of the message lets the caller put the header text there instead, which is what the user
  // wrote. A message that starts otherwise is passed on whole.
  const std::string head = quoted(text) + ": ";
  return message.starts_with(head) ? message.substr(head.size()) : message;
}

// "T", "T [K]", "p (psig)": the column and its unit, or an error.
std::variant<HeaderColumn, std::string> header_column(std::string_view text,
                                                      units::Pressure atmosphere) {
  std::string_view name = text;
  std::string_view unit;
  if (const auto open = text.find_first_of("[("); open != std::string_view::npos) {
    const char close = text[open] == '[' ? ']' : ')';
    // An opening bracket was found, so `text` is not empty and back() is valid. Passing this test
    // also means at least two characters from `open` on, so the length below can't wrap: "T [K]"
    // has size 5 and `open` 2, which leaves 1 character, K.
    if (text.back() != close) {
      return quoted(text) + ": write the unit in brackets after the name, as \"T [K]\"";
    }
    name = trim(text.substr(0, open));
    unit = trim(text.substr(open + 1, text.size() - open - 2));
    if (unit.empty()) return quoted(text) + ": the brackets hold no unit";
  }
  std::optional<Column> column;
  if (name == "T" || name == "t") column = Column::temperature;
  if (name == "p" || name == "P") column = Column::pressure;
  if (!column) {
    return quoted(text) + ": expected the column T (temperature) or p (pressure)";
  }
  if (!unit.empty()) {
    // Reading the value 1 in this unit checks the unit once, at the header, so a bad one is
    // reported there and not at the first state. The column's kind picks the reader, so a pressure
    // unit has to be one the pressure reader accepts.
    const std::string sample = "1 " + std::string(unit);
    const units::UnitError error =
        *column == Column::temperature
            ? units::read_temperature(sample).error
            : units::read_pressure(sample, {.default_unit = {}, .atmosphere = atmosphere}).error;
    if (error.status != units::UnitStatus::ok) {
      return quoted(text) + ": " + without_quoted_head(error.message, sample);
    }
  }
  return HeaderColumn{*column, std::string(unit)};
}

}  // namespace

std::variant<std::string, std::string> read_text_file(const std::string& path) {
  using Result = std::variant<std::string, std::string>;
  const auto failed = [&path](int error) {
    // Both alternatives are strings, so the index alone tells text from error; it has to be given
    // explicitly here, and callers must test index() and not the type.
    return Result(std::in_place_index<1>,
                  "cannot read " + quoted(path) + ": " + system_reason(error));
  };
  int error = 0;
  const FileHandle file = open_for_reading(path.c_str(), error);
  if (!file.is_open()) return failed(error);
  std::string text;
  std::array<unsigned char, 1 << 16> block;
  for (;;) {
    const ReadResult read = read_some(file.get(), block.data(), block.size());
    if (read.error != 0) return failed(read.error);
    if (read.got == 0) break;
    // Tested before the block is appended, so `text` never grows past the limit; a file of exactly
    // 64 MiB is still accepted.
    if (text.size() + read.got > kMaxInputBytes) {
      return Result(std::in_place_index<1>, quoted(path) + " is larger than " +
                                                std::to_string(kMaxInputBytes >> 20) + " MiB");
    }
    text.append(reinterpret_cast<const char*>(block.data()), read.got);
  }
  return Result(std::in_place_index<0>, std::move(text));
}

std::variant<thermo::Composition, std::string> read_gas_composition(std::string_view composition) {
  const std::string head = "--composition: ";
  thermo::CompositionResult result;
  if (composition.starts_with('@')) {
    const std::string path(composition.substr(1));
    if (path.empty()) return head + "@ names no file (write @FILE)";
    auto text = read_text_file(path);
    if (text.index() == 1) return head + std::get<1>(text);
    result = thermo::parse_composition_lines(std::get<0>(text));
    if (!result.ok()) return head + path + ": " + result.message;
  } else {
    result = thermo::parse_composition_text(composition);
    if (!result.ok()) return head + result.message;
  }
  // A member is not moved by a plain return, so without std::move the composition would be copied.
  return std::move(result.composition);
}

std::variant<std::vector<GasStateInput>, std::string> parse_gas_states(std::string_view file,
                                                                       std::string_view body,
                                                                       units::Pressure atmosphere) {
  // Left in place, the mark would become part of the first column's name, and a header starting
  // with T would not be recognised.
  if (body.starts_with("\xEF\xBB\xBF")) body.remove_prefix(3);  // a byte order mark
  std::vector<GasStateInput> states;
  std::optional<std::array<HeaderColumn, 2>> header;
  std::size_t number = 0;
  for (std::size_t start = 0; start < body.size();) {
    std::size_t end = body.find('\n', start);
    if (end == std::string_view::npos) end = body.size();
    const std::string_view line = body.substr(start, end - start);
    // May land one past the end of `body`, which ends the loop; a final newline therefore adds no
    // empty last line.
    start = end + 1;
    ++number;
    if (trim(line).empty()) continue;
    const std::vector<Field> fields = split_fields(line);
    if (!header) {
      if (fields.size() != 2) {
        return located(file, number, 1,
                       "the header names " + std::to_string(fields.size()) +
                           " columns; expected two, T and p (\"T [K],p [kPa]\")");
      }
      std::array<HeaderColumn, 2> columns;
      for (std::size_t n = 0; n < 2; ++n) {
        auto column = header_column(fields[n].text, atmosphere);
        if (column.index() == 1)
          return located(file, number, fields[n].column, std::get<1>(column));
        columns[n] = std::get<0>(column);
      }
      // With exactly two columns of two possible kinds, refusing a repeat guarantees one
      // temperature and one pressure, so the loop over the fields below sets both members of each
      // state.
      if (columns[0].column == columns[1].column) {
        return located(file, number, fields[1].column, "the header names the same column twice");
      }
      header = columns;
      continue;
    }
    if (fields.size() != 2) {
      // Points at the first surplus field, or just past the end of the line when a value is
      // missing: "300,500,7" is reported at column 9, "300" at column 4.
      const std::size_t column = fields.size() > 2 ? fields[2].column : line.size() + 1;
      return located(file, number, column,
                     "expected two values, T and p; found " + std::to_string(fields.size()));
    }
    GasStateInput state;
    state.line = number;
    for (std::size_t n = 0; n < 2; ++n) {
      const HeaderColumn& column = (*header)[n];
      const Field& field = fields[n];
      units::UnitError error;
      if (column.column == Column::temperature) {
        const std::string_view unit =
            column.unit.empty() ? std::string_view("K") : std::string_view(column.unit);
        auto read = units::read_temperature(field.text, {.default_unit = unit});
        // Stored before the error is looked at; that does no harm, since a failed field returns
        // below before the state is added to the list.
        state.temperature_K = read.value.kelvin;
        error = std::move(read.error);
      } else {
        const std::string_view unit =
            column.unit.empty() ? std::string_view("kPa") : std::string_view(column.unit);
        auto read =
            units::read_pressure(field.text, {.default_unit = unit, .atmosphere = atmosphere});
        state.pressure_Pa = read.value.pascals;
        error = std::move(read.error);
      }
      if (error.status != units::UnitStatus::ok) {
        return located(file, number, field.column, error.message);
      }
    }
    states.push_back(state);
  }
  // Reached when the body is empty or holds only blank lines; no line can be blamed, so the
  // message names just the file.
  if (!header) return std::string(file) + ": no header; expected T and p (\"T [K],p [kPa]\")";
  if (states.empty()) return std::string(file) + ": no states after the header";
  return states;
}

}  // namespace gascomp::commands
