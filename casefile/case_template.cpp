/*
 * Parses a case file into a tree once, then reads that tree again for each set of replaced values.
 * parse_case keeps the tree with a map from value paths to file positions; swept_key checks a
 * requested path and unit against them; read_replaced writes new values into the tree, runs the
 * section readers through read_root and puts the old values back. Paths tie these together:
 * resolve spells a target's path just as find_positions does, so it can be looked up in the map.
 */
#include "casefile/case_template.h"

#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include "casefile/case_sections.h"
#include "units/nearest_name.h"
#include "units/unit_table.h"

namespace gascomp::casefile {

struct ParsedCase {
  std::string file;
  toml::table root;
  // Where each value is in the file (a value replaced by a new node loses
  // its own).
  std::map<std::string, std::pair<int, int>> positions;
  GuardedText guarded;  // its columns, to give errors the file's
};

// The header only declares ParsedCase, so the delete has to stand here, where the type is
// complete.
void ParsedCaseDeleter::operator()(ParsedCase* parsed) const {
  delete parsed;
}

namespace {

// One step of a path: a key, and for an array of tables the element (or
// every element, when no index is given).
struct PathStep {
  std::string key;
  std::optional<std::size_t> index;
};

// "a.b[1].\"c d\"" -> a, b[1], "c d"; nullopt when it is not such a path.
std::optional<std::vector<PathStep>> split_path(std::string_view path) {
  std::vector<PathStep> steps;
  std::size_t at = 0;
  while (true) {
    PathStep step;
    // A quoted key is taken literally up to the next quote, so it may hold dots and brackets
    // without being split there.
    if (at < path.size() && path[at] == '"') {
      const std::size_t close = path.find('"', at + 1);
      if (close == std::string_view::npos) return std::nullopt;
      step.key = std::string(path.substr(at + 1, close - at - 1));
      at = close + 1;
    } else {
      const std::size_t end = path.find_first_of(".[", at);
      step.key = std::string(path.substr(at, end == std::string_view::npos ? end : end - at));
      // An empty path, "a..b" and a trailing dot all end here, each leaving an empty bare key.
      if (step.key.empty()) return std::nullopt;
      at = end == std::string_view::npos ? path.size() : end;
    }
    if (at < path.size() && path[at] == '[') {
      const std::size_t close = path.find(']', at);
      if (close == std::string_view::npos || close == at + 1) return std::nullopt;
      std::size_t index = 0;
      for (std::size_t i = at + 1; i < close; ++i) {
        // The bound is tested before each further digit is added, so the index cannot overflow
        // however long the number is: "[12]" goes 1, then 12.
        if (path[i] < '0' || path[i] > '9' || index > 1'000'000) return std::nullopt;
        index = index * 10 + static_cast<std::size_t>(path[i] - '0');
      }
      step.index = index;
      at = close + 1;
    }
    steps.push_back(std::move(step));
    if (at == path.size()) return steps;
    // After a key and its one optional index only a dot may follow, so "a[0][1]" and "a[0]b" are
    // refused.
    if (path[at] != '.') return std::nullopt;
    ++at;
  }
}

// A value a path leads to: the table holding it and its key, or the array
// holding it and its place there; and its path as the case's errors name it.
struct Target {
  toml::table* table = nullptr;
  std::string key;
  toml::array* array = nullptr;
  std::size_t index = 0;
  std::string path;

  // Looks the node up at each call instead of storing a pointer, because replace() puts another
  // node in the slot and a stored pointer would dangle.
  toml::node* node() const { return table ? table->get(key) : array->get(index); }
};

// Every value `steps` leads to in `root`, or the path so far where it
// leads nowhere (in `missing`).
std::vector<Target> resolve(toml::table& root, const std::vector<PathStep>& steps,
                            std::string& missing) {
  std::vector<Target> found;
  // The tables reached so far, each with its path. For "cooler.outlet_temperature" and two coolers
  // this goes from the root to cooler[0] and cooler[1], and the last step then yields two targets.
  std::vector<std::pair<toml::table*, std::string>> tables{{&root, ""}};
  for (std::size_t s = 0; s < steps.size(); ++s) {
    const PathStep& step = steps[s];
    std::vector<std::pair<toml::table*, std::string>> next;
    for (auto& [table, prefix] : tables) {
      const std::string here = prefix.empty() ? step.key : prefix + "." + step.key;
      toml::node* node = table->get(step.key);
      // One branch without the key fails the whole lookup, and targets already found are dropped:
      // a key that only some coolers give counts as missing.
      if (!node) {
        missing = here;
        return {};
      }
      // The last key without an index is a target whatever it holds, even a table or an array;
      // swept_key turns those away.
      if (s + 1 == steps.size() && !step.index) {
        found.push_back({table, step.key, nullptr, 0, here});
        continue;
      }
      if (toml::array* array = node->as_array()) {
        // Index 1 gives the range 1 to 2, no index the whole array. An empty array fails the next
        // test with first = 0 and is reported as missing "[0]".
        const std::size_t first = step.index.value_or(0);
        const std::size_t last = step.index ? first + 1 : array->size();
        if (first >= array->size()) {
          missing = here + "[" + std::to_string(first) + "]";
          return {};
        }
        if (s + 1 == steps.size()) {  // an element itself: "interstage_pressures[0]"
          found.push_back({nullptr, "", array, first, here + "[" + std::to_string(first) + "]"});
          continue;
        }
        for (std::size_t i = first; i < last; ++i) {
          toml::table* element = array->get(i)->as_table();
          if (!element) {
            missing = here + "[" + std::to_string(i) + "]";
            return {};
          }
          next.emplace_back(element, here + "[" + std::to_string(i) + "]");
        }
      } else if (toml::table* inner = node->as_table(); inner && !step.index) {
        next.emplace_back(inner, here);
      } else {
        // Reached by an index on something that is not an array, or by a further step through a
        // plain value.
        missing = here;
        return {};
      }
    }
    tables = std::move(next);
  }
  return found;
}

// The unit after the number of a quantity's text: "300 psia" -> "psia".
std::string_view unit_of(std::string_view text) {
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  while (at < text.size() && ((text[at] >= '0' && text[at] <= '9') || text[at] == '.'))
    ++at;
  // An "e" belongs to the number only if a digit follows it, after an optional sign: "1e5 Pa"
  // leaves "Pa", but in "5eV" the unit is "eV".
  if (at + 1 < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    std::size_t exponent = at + 1;
    if (text[exponent] == '+' || text[exponent] == '-') ++exponent;
    if (exponent < text.size() && text[exponent] >= '0' && text[exponent] <= '9') {
      at = exponent;
      while (at < text.size() && text[at] >= '0' && text[at] <= '9')
        ++at;
    }
  }
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
    ++at;
  std::string_view unit = text.substr(at);
  while (!unit.empty() && (unit.back() == ' ' || unit.back() == '\t'))
    unit.remove_suffix(1);
  return unit;
}

// The kind of quantity a unit measures, the three kinds of flow taken as
// one (a flow may be given any way).
std::optional<units::Kind> kind_of(std::string_view symbol) {
  for (const units::UnitEntry& unit : units::kUnits) {
    if (unit.symbol != symbol) continue;
    // With the flow kinds folded into one, swept_key accepts a volume flow unit for a flow the
    // file gives by mass, and the reverse.
    switch (unit.kind) {
      case units::Kind::standard_volume_flow:
      case units::Kind::actual_volume_flow:
        return units::Kind::mass_flow;
      default:
        return unit.kind;
    }
  }
  return std::nullopt;
}

std::pair<int, int> position_of(const toml::node& node) {
  const toml::source_position& at = node.source().begin;
  // toml++ counts from 1 and uses 0 for a node that was not parsed from a source.
  return {at.line == 0 ? 1 : static_cast<int>(at.line),
          at.column == 0 ? 1 : static_cast<int>(at.column)};
}

// Where every value of the file is, by its path, arrays of tables by
// element.
void find_positions(const toml::table& table, const std::string& prefix,
                    std::map<std::string, std::pair<int, int>>& positions) {
  for (auto&& [key, node] : table) {
    const std::string name(key.str());
    const std::string here = prefix.empty() ? name : prefix + "." + name;
    if (const toml::table* inner = node.as_table()) {
      // A table gets no entry of its own, only the values inside it, so the names swept_key
      // suggests lead to values.
      find_positions(*inner, here, positions);
    } else if (const toml::array* array = node.as_array(); array && array->is_array_of_tables()) {
      for (std::size_t i = 0; i < array->size(); ++i)
        find_positions(*array->get(i)->as_table(), here + "[" + std::to_string(i) + "]", positions);
    } else {
      positions[here] = position_of(node);
      if (const toml::array* array = node.as_array()) {
        // A plain array is entered as a whole and by element, so that "interstage_pressures[0]"
        // has a position too.
        for (std::size_t i = 0; i < array->size(); ++i)
          positions[here + "[" + std::to_string(i) + "]"] = position_of(*array->get(i));
      }
    }
  }
}

std::string in_quotes(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

}  // namespace

ParseOutcome parse_case(std::string_view text, std::string_view file_name) {
  ParseOutcome outcome;
  try {
    GuardedText guarded = guard_toml(text, file_name);
    if (guarded.error) {
      outcome.errors.push_back(std::move(*guarded.error));
      return outcome;
    }
    toml::parse_result parsed = toml::parse(guarded.text, file_name);
    if (!parsed) {
      Reader reader{file_name, outcome.errors, {}};
      report(reader, parsed.error().source(), "", std::string(parsed.error().description()));
      to_file_columns(guarded, outcome.errors);
      return outcome;
    }
    // The tree owns its strings, so the text can go; guarded is kept on for its column mapping.
    guarded.text.clear();
    outcome.parsed.reset(
        new ParsedCase{std::string(file_name), std::move(parsed).table(), {}, std::move(guarded)});
    find_positions(outcome.parsed->root, "", outcome.parsed->positions);
    // Converted here once for all readings: read_replaced copies these places into errors whose
    // columns have already been converted.
    for (auto& [path, place] : outcome.parsed->positions)
      place.second = outcome.parsed->guarded.file_column(place.first, place.second);
  } catch (...) {
    report_failure(file_name, outcome.errors);
    // After a failure the caller gets a null case with the errors, not a half-filled one.
    outcome.parsed.reset();
  }
  return outcome;
}

std::variant<SweptKey, std::string> swept_key(const ParsedCase& parsed, std::string_view path,
                                              std::string_view unit) {
  const auto steps = split_path(path);
  if (!steps) {
    return in_quotes(path) + " is not a key's path (write it as the errors do: section.key, " +
           "cooler[0].key)";
  }
  std::string missing;
  // resolve() only finds; nothing is changed through the pointers.
  const std::vector<Target> targets =
      resolve(const_cast<toml::table&>(parsed.root), *steps, missing);
  // resolve() finds all or nothing, so an empty result means that missing is set. The suggestion
  // is sought for the whole path asked for, not just the part that failed.
  if (targets.empty()) {
    std::vector<std::string_view> names;
    for (const auto& [known, where] : parsed.positions)
      names.push_back(known);
    const std::string_view near = units::nearest_name(path, names);
    return in_quotes(missing) + " is not in " + parsed.file +
           (near.empty() ? "" : "; did you mean " + std::string(near) + "?");
  }
  SweptKey key{std::string(path), "", false};
  const toml::node& first = *targets.front().node();
  for (const Target& target : targets) {
    const toml::node& node = *target.node();
    // With one type for all targets, the first can stand for the rest when key.whole is set below.
    if (node.type() != first.type()) {
      return in_quotes(path) + ": the files' values there differ in type; name one, as " +
             targets.front().path;
    }
    if (node.is_table() || node.is_array()) {
      return in_quotes(target.path) + " holds more than one value; name one of them";
    }
    if (const auto* text = node.as_string()) {
      const std::string_view file_unit = unit_of(text->get());
      if (file_unit.empty() || !kind_of(file_unit)) {
        return in_quotes(target.path) + " = " + in_quotes(text->get()) +
               " is not a quantity a sweep " + "can vary";
      }
      // The first target's unit becomes the key's. The others need only be of the same kind, and a
      // sweep then writes them in the first one's unit as well.
      if (target.path == targets.front().path) key.unit = std::string(file_unit);
      if (kind_of(file_unit) != kind_of(key.unit)) {
        return in_quotes(path) + ": the file's values there are of different kinds";
      }
    } else if (!node.is_number()) {
      return in_quotes(target.path) + " is not a number or a quantity";
    }
  }
  key.whole = first.is_integer();
  if (!unit.empty()) {
    if (key.unit.empty()) {
      return in_quotes(path) + " is a plain number in " + parsed.file + "; give no unit";
    }
    // Tested before the kinds are compared, so that an unknown unit gets its own message and not
    // one about a mismatch.
    if (!kind_of(unit)) return in_quotes(unit) + " is not a unit";
    if (kind_of(unit) != kind_of(key.unit)) {
      return in_quotes(unit) + " does not measure what " + in_quotes(path) +
             " is (the file gives " + key.unit + ")";
    }
    key.unit = std::string(unit);
  }
  return key;
}

namespace {

using Value = std::variant<std::string, double, std::int64_t>;

// A value put in place of the file's, and what to put back.
struct Swap {
  Target target;
  int line = 1;
  int column = 1;
  Value original;
};

// Integers are asked for before the fallback to double, so that a 3 is put back as an integer and
// not as 3.0.
Value value_of(const toml::node& node) {
  if (const auto* text = node.as_string()) return text->get();
  if (const auto* integer = node.as_integer()) return integer->get();
  return node.value_or(0.0);
}

// A new node in the target's place.
template <class T>
void replace(const Target& target, T value) {
  if (target.table) {
    target.table->insert_or_assign(target.key, std::move(value));
  } else {
    target.array->replace(target.array->cbegin() + static_cast<std::ptrdiff_t>(target.index),
                          std::move(value));
  }
}

// Sets the target to `value`, in place where its type allows (so that it
// keeps its place in the file), else as a new node.
void put(const Target& target, const Value& value) {
  // The value's type decides whether the node survives. Putting 2.5 over an integer 3 makes a new
  // floating-point node, and putting the 3 back makes another new one: value and type return, the
  // source position does not.
  toml::node* node = target.node();
  if (const auto* text = std::get_if<std::string>(&value)) {
    if (auto* here = node->as_string()) {
      here->get() = *text;
    } else {
      replace(target, *text);
    }
  } else if (const auto* integer = std::get_if<std::int64_t>(&value)) {
    if (auto* here = node->as_integer()) {
      here->get() = *integer;
    } else {
      replace(target, *integer);
    }
  } else if (auto* here = node->as_floating_point()) {
    here->get() = std::get<double>(value);
  } else {
    replace(target, std::get<double>(value));
  }
}

Value replacement_value(const SweptKey& key, const Replacement& value) {
  // A quantity goes in as the text a file would hold, "310" and "psia" giving "310 psia", so the
  // readers parse it like any other.
  if (!key.unit.empty()) return std::string(value.text) + " " + key.unit;
  const double x = value.value;
  // The range is tested before the cast, since converting a double that does not fit in 64 bits is
  // undefined. For a whole key 3.0 becomes the integer 3, while 2.5 stays a double and is not cut
  // to 2.
  if (key.whole && x > -1e15 && x < 1e15 && x == static_cast<double>(static_cast<std::int64_t>(x)))
    return static_cast<std::int64_t>(x);
  return x;
}

}  // namespace

CaseRead read_replaced(ParsedCase& parsed, std::span<const SweptKey> keys,
                       std::span<const Replacement> values) {
  CaseRead read;
  std::vector<Swap> swaps;
  try {
    for (std::size_t k = 0; k < keys.size() && k < values.size(); ++k) {
      const auto steps = split_path(keys[k].path);
      if (!steps) continue;
      std::string missing;
      for (const Target& target : resolve(parsed.root, *steps, missing)) {
        const auto& [line, column] = parsed.positions[target.path];
        // Recorded before the value is changed, so that an exception from put() still leaves
        // everything needed to undo it.
        swaps.push_back({target, line, column, value_of(*target.node())});
        put(target, replacement_value(keys[k], values[k]));
      }
    }
    Reader reader{parsed.file, read.errors, {}};
    read_root(reader, parsed.root, read.input);
    to_file_columns(parsed.guarded, read.errors);
  } catch (...) {
    report_failure(parsed.file, read.errors);
  }
  // Undone last to first, after a failed reading too, because two keys may reach the same value.
  // If the file's 30 became 35 and then 40, the swaps hold 30 and 35; putting back 35 and then 30
  // ends on the file's value.
  for (auto swap = swaps.rbegin(); swap != swaps.rend(); ++swap)
    put(swap->target, swap->original);
  // A value put in as a new node has no place in the file: its errors
  // take the place of the value it replaced.
  for (CaseError& error : read.errors) {
    if (error.line != 1 || error.column != 1 || error.key.empty()) continue;
    for (const Swap& swap : swaps) {
      const std::string& path = swap.target.path;
      // An error may name a table or array around the replaced value: "cooler" matches
      // "cooler[0].outlet_temperature". Requiring the "." or "[" keeps it from matching a longer
      // name such as "coolers".
      if (path == error.key || path.starts_with(error.key + ".") ||
          path.starts_with(error.key + "[")) {
        error.line = swap.line;
        error.column = swap.column;
        break;
      }
    }
  }
  // Sorted only now, as the loop above may have moved errors to other lines.
  sort_errors(read.errors);
  return read;
}

}  // namespace gascomp::casefile
