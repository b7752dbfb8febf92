#include "commands/sweep_grid.h"

#include <cmath>

#include "formats/number_text.h"

namespace gascomp::commands {
namespace {

// A finite number, written as from_chars reads it, with an optional plus sign.
bool parse_number(std::string_view text, double& value) {
  // parse_decimal accepts no plus sign, so one is taken off first.
  if (text.starts_with('+')) text.remove_prefix(1);
  const std::optional<double> number = formats::number_text::parse_decimal<double>(text);
  if (number) value = *number;
  return number.has_value();
}

}  // namespace

std::optional<std::string> parse_range(std::string_view rest, const std::string& quoted,
                                       Vary& vary) {
  double* const numbers[] = {&vary.start, &vary.stop, &vary.step};
  const char* const what[] = {"START", "STOP", "STEP"};
  std::string_view texts[3];
  for (int n = 0; n < 3; ++n) {
    const std::size_t colon = n < 2 ? rest.find(':') : rest.size();
    if (colon == std::string_view::npos) return quoted + "expected NAME=START:STOP:STEP";
    const std::string_view number = rest.substr(0, colon);
    texts[n] = number;
    if (n == 2 && number.find(':') != std::string_view::npos) {
      return quoted + "expected NAME=START:STOP:STEP";
    }
    if (!parse_number(number, *numbers[n])) {
      return quoted + what[n] + " \"" + std::string(number) + "\" is not a finite number";
    }
    rest = n < 2 ? rest.substr(colon + 1) : std::string_view();
  }
  if (vary.step == 0.0) return quoted + "the step is zero";
  const double steps = (vary.stop - vary.start) / vary.step;
  if (steps < 0.0) {
    return quoted + "the step must be " + (vary.step > 0.0 ? "negative" : "positive") +
           " to go from " + std::string(texts[0]) + " to " + std::string(texts[1]);
  }
  if (!(steps + 1e-9 < kMaxCountable)) return quoted + "too many points to count";
  vary.count = static_cast<std::uint64_t>(std::floor(steps + 1e-9)) + 1;
  return std::nullopt;
}

std::variant<Vary, std::string> parse_vary(std::string_view text,
                                           std::span<const formats::Quantity> inputs) {
  const std::string quoted = "--vary " + std::string(text) + ": ";
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return quoted + "expected NAME=START:STOP:STEP";
  const std::string_view name = text.substr(0, equals);
  const std::optional<std::size_t> input = formats::find_quantity(inputs, name);
  if (!input) {
    const std::string likely = formats::did_you_mean(inputs, name);
    return quoted + "\"" + std::string(name) + "\" is not an input a sweep can vary" +
           (likely.empty() ? " (" + formats::symbol_list(inputs) + ")" : "; " + likely);
  }
  Vary vary;
  vary.input = *input;
  if (auto error = parse_range(text.substr(equals + 1), quoted, vary)) return *error;
  return vary;
}

std::variant<std::uint64_t, std::string> grid_points(std::span<const Vary> varies,
                                                     std::span<const formats::Quantity> inputs,
                                                     bool allow_large) {
  double points = 1.0;
  for (std::size_t n = 0; n < varies.size(); ++n) {
    for (std::size_t m = 0; m < n; ++m) {
      if (varies[m].input == varies[n].input) {
        return "--vary " + std::string(inputs[varies[n].input].symbol) + " is given twice";
      }
    }
    // Multiplied in double because a 64-bit integer could wrap: two counts of 2^40 would give 0
    // there, but here 2^80, which the next test refuses. Below 2^53 the product is exact.
    points *= static_cast<double>(varies[n].count);
  }
  if (points >= kMaxCountable) return std::string("the grid has too many points to count");
  const auto count = static_cast<std::uint64_t>(points);
  // Exactly kMaxGridPoints still passes, and allow_large lifts only this limit, not the one above.
  if (count > kMaxGridPoints && !allow_large) {
    return "the grid has " + std::to_string(count) + " points, more than " +
           std::to_string(kMaxGridPoints) + "; give --allow-large to run it";
  }
  return count;
}

}  // namespace gascomp::commands
