#include "sweep_range.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "commands/case_quantities.h"
#include "formats/number_text.h"

namespace gascomp::web {
namespace {

constexpr std::size_t kP1 = case_input_place("P1");
constexpr std::size_t kP2 = case_input_place("P2");
constexpr std::size_t kT1 = case_input_place("T1");

// Where a range goes when the case's own value gives none: the adiabatic
// example's values, compressibilities of an ideal gas.
constexpr std::string_view kTypical[kCaseInputCount] = {"25000", "14.7", "58.8", "60",  "1.3",
                                                        "16.04", "1",    "1",    "0.76"};
constexpr double kTemperatureWidth = 100.0;  // F either side of T1
constexpr double kPointsAimed = 20.0;
constexpr std::int64_t kFewestPoints = 10;  // fewer, and the step is made finer
constexpr std::int64_t kFewestAccepted = 3;

// A round step: 1, 2 or 5 times 10^exponent.
struct Step {
  std::int64_t digit = 1;
  int exponent = 0;
};

// The round step at or above `x` (> 0).
Step round_step(double x) {
  int exponent = static_cast<int>(std::floor(std::log10(x)));
  const double leading = x / std::pow(10.0, exponent);
  std::int64_t digit = 10;
  for (const std::int64_t d : {1, 2, 5}) {
    if (leading <= static_cast<double>(d) * (1 + 1e-12)) {
      digit = d;
      break;
    }
  }
  if (digit == 10) {
    digit = 1;
    ++exponent;
  }
  return {digit, exponent};
}

// units x 10^exponent as a decimal number a sweep reads: "0.35", "12000",
// "1.5e30".
std::string decimal_text(std::int64_t units, int exponent) {
  if (units == 0) return "0";
  std::string digits = std::to_string(units < 0 ? -units : units);
  while (digits.size() > 1 && digits.back() == '0') {
    digits.pop_back();
    ++exponent;
  }
  const std::string sign = units < 0 ? "-" : "";
  const int count = static_cast<int>(digits.size());
  const int leading = exponent + count - 1;  // the first digit's power of ten
  if (leading < -6 || leading > 8) {
    std::string text = sign + digits.substr(0, 1);
    if (count > 1) text += "." + digits.substr(1);
    return text + "e" + std::to_string(leading);
  }
  if (exponent >= 0) return sign + digits + std::string(static_cast<std::size_t>(exponent), '0');
  if (leading < 0) {
    return sign + "0." + std::string(static_cast<std::size_t>(-leading - 1), '0') + digits;
  }
  const auto whole = static_cast<std::size_t>(leading + 1);
  return sign + digits.substr(0, whole) + "." + digits.substr(whole);
}

double decimal_value(std::int64_t units, int exponent) {
  return formats::number_text::parse_decimal<double>(decimal_text(units, exponent)).value_or(0.0);
}

std::int64_t floor_div(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

std::int64_t ceil_div(std::int64_t a, std::int64_t b) {
  return -floor_div(-a, b);
}

// A range in units of 10^exponent: from, to and step.
struct Units {
  std::int64_t from = 0;
  std::int64_t to = 0;
  std::int64_t step = 1;
  int exponent = 0;
};

RangeText text_of(const Units& range) {
  return {decimal_text(range.from, range.exponent), decimal_text(range.to, range.exponent),
          decimal_text(range.step, range.exponent)};
}

// The range about `centre` on round numbers, its ends outside half to twice
// the centre (T1: the temperature width either side).
Units range_about(double centre, std::size_t input) {
  double low = centre / 2;
  double high = centre * 2;
  if (input == kT1) {
    const double width = std::fmax(kTemperatureWidth, std::fabs(centre) / 2);
    low = centre - width;
    high = centre + width;
  }
  if (low > high) std::swap(low, high);
  const Step step = round_step((high - low) / kPointsAimed);
  const double size = static_cast<double>(step.digit) * std::pow(10.0, step.exponent);
  return {static_cast<std::int64_t>(std::floor(low / size)) * step.digit,
          static_cast<std::int64_t>(std::ceil(high / size)) * step.digit, step.digit,
          step.exponent};
}

// The findings about the varied input at one of its values.
bool suspect(const CaseValues& start, std::size_t input, double value) {
  CaseValues point = start;
  point[input] = static_cast<float>(value);
  return (commands::find_suspect_inputs(point) & findings_of_input(input)) != 0;
}

// The range without the ends the checks object to, a step at a time, and
// with a finer step when few points are left; nothing when none are.
std::optional<Units> without_suspect_ends(Units range, const CaseValues& start, std::size_t input) {
  while (range.from <= range.to && suspect(start, input, decimal_value(range.from, range.exponent)))
    range.from += range.step;
  while (range.to >= range.from && suspect(start, input, decimal_value(range.to, range.exponent)))
    range.to -= range.step;
  if (range.to <= range.from) return std::nullopt;
  if ((range.to - range.from) / range.step + 1 < kFewestPoints) {
    const double span = decimal_value(range.to - range.from, range.exponent);
    const Step finer = round_step(span / kPointsAimed);
    if (finer.exponent < range.exponent) {
      std::int64_t scale = 1;
      for (int e = finer.exponent; e < range.exponent; ++e)
        scale *= 10;
      range.from = ceil_div(range.from * scale, finer.digit) * finer.digit;
      range.to = floor_div(range.to * scale, finer.digit) * finer.digit;
      range.step = finer.digit;
      range.exponent = finer.exponent;
    }
  }
  return range;
}

std::int64_t power_of_ten(int exponent) {
  std::int64_t power = 1;
  for (int e = 0; e < exponent; ++e)
    power *= 10;
  return power;
}

// The range moved onto a grid through `value` (finite, not 0) when it
// stops short of it, the near end made the value itself: a sweep of an
// input whose case sits at the edge of what the checks accept (P2 at four
// times P1) still has the case's own point.
Units reaching(Units range, float value) {
  const formats::number_text::Decimal decimal =
      value == 0 ? formats::number_text::Decimal{0, range.exponent}
                 : formats::number_text::shortest_decimal(std::fabs(value));
  const int exponent = std::min(range.exponent, decimal.exponent);
  // Nine digits at most, scaled by at most 10^9: within 64 bits.
  constexpr int kMostScale = 9;
  if (range.exponent - exponent > kMostScale || decimal.exponent - exponent > kMostScale) {
    return range;
  }
  const std::int64_t scale = power_of_ten(range.exponent - exponent);
  std::int64_t at =
      static_cast<std::int64_t>(decimal.digits) * power_of_ten(decimal.exponent - exponent);
  if (value < 0) at = -at;
  range = {range.from * scale, range.to * scale, range.step * scale, exponent};
  if (at > range.to) {
    range.from = at - (at - range.from) / range.step * range.step;
    range.to = at;
  } else if (at < range.from) {
    range.to = at + (range.to - at) / range.step * range.step;
    range.from = at;
  }
  return range;
}

// The sweep of `range` as the page runs it, if the checks find nothing in
// it and it has enough points.
bool accepted(const RangeText& range, const CaseValues& start, std::size_t input) {
  const std::string text = std::string(commands::case_inputs()[input].symbol) + "=" + range.from +
                           ":" + range.to + ":" + range.step;
  const auto parsed = commands::parse_vary(text, commands::case_inputs());
  const auto* vary = std::get_if<commands::Vary>(&parsed);
  return vary != nullptr && vary->count >= kFewestAccepted &&
         check_range(start, *vary).suspect_points == 0;
}

}  // namespace

commands::Findings findings_of_input(std::size_t input) {
  commands::Findings mask = commands::not_finite_bit(input);
  for (unsigned bit = 0; bit < 32; ++bit) {
    const auto one = static_cast<commands::Finding>(commands::Findings{1} << bit);
    if (commands::finding_input(one) == input) mask |= one;
  }
  if (input == kP1 || input == kP2) mask |= commands::kNoCompression;
  return mask;
}

RangeFindings check_range(const CaseValues& start, const commands::Vary& vary) {
  const commands::Findings mask = findings_of_input(vary.input);
  RangeFindings found;
  CaseValues point = start;
  for (std::uint64_t i = 0; i < vary.count; ++i) {
    point[vary.input] = commands::grid_value(vary, i);
    const commands::Findings findings = commands::find_suspect_inputs(point) & mask;
    if (findings == 0) continue;
    if (found.suspect_points++ == 0) {
      found.first_point = point;
      found.first_findings = findings;
    }
    if (i == 0) found.first_end = true;
    if (i + 1 == vary.count) found.last_end = true;
  }
  return found;
}

RangeText default_range(const CaseValues& start, std::size_t input) {
  const double value = start[input];
  const double typical = formats::number_text::parse_decimal<double>(kTypical[input]).value_or(1.0);
  // A value the checks object to (a flow of 0, an efficiency of 76) is
  // a poor centre: the typical one comes first then.
  const bool usable = std::isfinite(value) && (value != 0 || input == kT1);
  const bool first = usable && !suspect(start, input, value);
  const double centres[] = {first ? value : typical, usable ? value : typical};
  for (const double centre : centres) {
    std::optional<Units> range = without_suspect_ends(range_about(centre, input), start, input);
    if (!range) continue;
    if (first && centre == value) range = reaching(*range, start[input]);
    const RangeText text = text_of(*range);
    if (accepted(text, start, input)) return text;
  }
  return text_of(range_about(usable ? value : typical, input));
}

}  // namespace gascomp::web
