/*
 * Builds a normalised composition from named amounts, or explains why it refuses them. The two
 * text parsers differ only in how they cut their input into items; from_items then splits each
 * item into name and number, and make_composition does the checks and arithmetic. The first bad
 * entry ends the work, and its message travels back in the result rather than as an exception.
 * Items and entry names are views into the caller's text, which must outlive the call.
 */
#include "thermo/composition.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "units/decimal.h"

namespace gascomp::thermo {
namespace {

// Relative to the expected total: a percent list may sum to roughly 99.99 to 100.01.
constexpr double kSumTolerance = 1e-4;

CompositionResult failure(std::string message) {
  CompositionResult result;
  result.status = Status::invalid_input;
  result.message = std::move(message);
  return result;
}

std::string number_text(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.10g", value);
  return buffer;
}

std::string_view trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && blank(text.back()))
    text.remove_suffix(1);
  return text;
}

std::optional<double> parse_number(std::string_view text) {
  return units::read_decimal(trim(text));
}

// Splits "name=value" or "name value" (the value the last blank-separated word).
struct Entry {
  std::string_view name;
  std::string_view value;
  // Set once a separator is found, even with nothing after it, so "methane=" and "=0.9" get
  // different messages in from_items.
  bool has_value;
};

// '=' is looked for first, so "methane = 0.9" is not cut at a blank. Otherwise the last blank
// separates, which lets a name contain blanks: "n butane 5" gives "n butane" and "5". The item is
// trimmed beforehand, so that last blank lies between two words.
Entry split_entry(std::string_view item, bool blank_separates) {
  item = trim(item);
  if (const auto at = item.find('='); at != std::string_view::npos) {
    return {trim(item.substr(0, at)), trim(item.substr(at + 1)), true};
  }
  if (blank_separates) {
    if (const auto at = item.find_last_of(" \t"); at != std::string_view::npos) {
      return {trim(item.substr(0, at)), trim(item.substr(at + 1)), true};
    }
  }
  return {item, {}, false};
}

CompositionResult from_items(const std::vector<std::string_view>& items, bool blank_separates,
                             AmountBasis basis) {
  std::vector<NamedAmount> entries;
  entries.reserve(items.size());
  for (std::string_view raw : items) {
    const Entry entry = split_entry(raw, blank_separates);
    if (entry.name.empty() && !entry.has_value) continue;
    if (entry.name.empty()) return failure("entry '" + std::string(trim(raw)) + "' has no name");
    if (!entry.has_value || entry.value.empty()) {
      return failure("entry '" + std::string(entry.name) + "' has no amount");
    }
    const std::optional<double> amount = parse_number(entry.value);
    if (!amount) {
      return failure("entry '" + std::string(entry.name) + "': '" + std::string(entry.value) +
                     "' is not a number");
    }
    entries.push_back({entry.name, *amount});
  }
  return make_composition(entries, basis);
}

}  // namespace

CompositionResult make_composition(std::span<const NamedAmount> entries, AmountBasis basis) {
  if (entries.empty()) return failure("the composition has no components");
  std::array<double, kComponentCount> amounts{};
  std::array<bool, kComponentCount> seen{};
  std::vector<ComponentIndex> order;
  double sum = 0;
  for (const NamedAmount& entry : entries) {
    const std::string name(entry.name);
    if (name.empty()) return failure("an entry has an empty name");
    const std::optional<ComponentIndex> index = find_component(entry.name);
    if (!index) {
      std::string message = "unknown component '" + name + "'";
      if (const std::string near = nearest_component_name(entry.name); !near.empty()) {
        message += " (did you mean '" + near + "'?)";
      }
      return failure(message);
    }
    // Duplicates are judged by index, not spelling: "c1" after "methane" is refused, and the
    // message adds the canonical name to show why.
    if (seen[*index]) {
      return failure("component '" + name + "' is given twice (as " +
                     std::string(component_name(*index)) + ")");
    }
    if (!std::isfinite(entry.amount)) return failure("the amount of '" + name + "' is not finite");
    if (entry.amount < 0) {
      return failure("the amount of '" + name + "' is negative (" + number_text(entry.amount) +
                     ")");
    }
    seen[*index] = true;
    amounts[*index] = entry.amount;
    order.push_back(*index);
    sum += entry.amount;
  }
  // An all-zero list gives |0 - 1| = 1 and an overflowed sum gives infinity; both fail here, so
  // the division by sum below gets a finite, non-zero divisor.
  const auto near = [&](double scale) { return std::fabs(sum / scale - 1) <= kSumTolerance; };
  bool fits = false;
  switch (basis) {
    case AmountBasis::fraction:
      fits = near(1);
      break;
    case AmountBasis::percent:
      fits = near(100);
      break;
    case AmountBasis::automatic:
      fits = near(1) || near(100);
      break;
  }
  if (!fits) {
    const char* wanted = basis == AmountBasis::fraction  ? "1"
                         : basis == AmountBasis::percent ? "100"
                                                         : "1 or 100";
    CompositionResult refused =
        failure("the amounts sum to " + number_text(sum) + ", not " + wanted);
    // failure() leaves sum at 0; here every entry was accepted, so the total is reported too.
    refused.sum = sum;
    return refused;
  }
  CompositionResult result;
  result.sum = sum;
  Composition& composition = result.composition;
  for (ComponentIndex i = 0; i < kComponentCount; ++i) {
    // With percents 90, 6 and 4.005 the sum is 100.005, off by 5e-5 and accepted; the first
    // fraction becomes 90 / 100.005 = 0.899955.
    composition.mole_fractions[i] = amounts[i] / sum;
    composition.molar_mass_g_per_mol +=
        composition.mole_fractions[i] * component_molar_mass_g_per_mol(i);
  }
  // A separate pass, because mass fractions need the finished molar mass. Components given as zero
  // pass the checks but get no share.
  for (ComponentIndex i : order) {
    const double x = composition.mole_fractions[i];
    if (x == 0) continue;
    composition.shares.push_back(
        {i, component_name(i), x,
         x * component_molar_mass_g_per_mol(i) / composition.molar_mass_g_per_mol});
  }
  return result;
}

CompositionResult parse_composition_text(std::string_view text, AmountBasis basis) {
  std::vector<std::string_view> items;
  // Wholly blank text goes on as an empty list, so it is reported as having no components rather
  // than as an empty first entry.
  if (trim(text).empty()) return from_items(items, false, basis);
  std::size_t start = 0;
  // Runs one past the last character so that the end of the text closes the final item. A trailing
  // separator therefore leaves an empty item: "methane=1," is refused at entry 2.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != ',' && text[i] != ';') continue;
    const std::string_view item = text.substr(start, i - start);
    if (trim(item).empty()) {
      return failure("entry " + std::to_string(items.size() + 1) + " of '" + std::string(text) +
                     "' is empty");
    }
    items.push_back(item);
    start = i + 1;
  }
  return from_items(items, false, basis);
}

CompositionResult parse_composition_lines(std::string_view body, AmountBasis basis) {
  std::vector<std::string_view> items;
  std::size_t start = 0;
  while (start <= body.size()) {
    std::size_t end = body.find('\n', start);
    if (end == std::string_view::npos) end = body.size();
    std::string_view line = body.substr(start, end - start);
    // The comment is cut off before the blank test, so a line holding only a comment is skipped
    // like an empty one.
    if (const auto hash = line.find('#'); hash != std::string_view::npos) {
      line = line.substr(0, hash);
    }
    if (!trim(line).empty()) items.push_back(line);
    start = end + 1;
  }
  // Blanks may separate name and value here but not in parse_composition_text, where "methane 0.9"
  // is read as a name without an amount.
  return from_items(items, true, basis);
}

}  // namespace gascomp::thermo
