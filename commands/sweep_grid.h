#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "formats/quantity.h"

namespace gascomp::commands {

// One varied input: START + i x STEP for i = 0 to count - 1, with
// count = floor((STOP - START) / STEP + 1e-9) + 1, so STOP itself is the
// last point when it lies a whole number of steps from START.
struct Vary {
  std::size_t input = 0;  // its place among the inputs it was named from
  double start = 0.0;
  double stop = 0.0;
  double step = 0.0;
  std::uint64_t count = 0;
};

// The i-th value: computed in double, then rounded once to single precision.
inline float grid_value(const Vary& vary, std::uint64_t i) {
  return static_cast<float>(vary.start + static_cast<double>(i) * vary.step);
}

// The i-th value in double precision, for the real-gas program.
inline double grid_point(const Vary& vary, std::uint64_t i) {
  return vary.start + static_cast<double>(i) * vary.step;
}

// A grid larger than this is refused unless the caller allows it.
constexpr std::uint64_t kMaxGridPoints = 5'000'000;
// No grid can have more points than a double counts exactly.
constexpr double kMaxCountable = 9007199254740992.0;  // 2^53

// Parses "START:STOP:STEP" into `vary`'s range and count, or says in one
// line, starting with `quoted`, what is wrong with it.
std::optional<std::string> parse_range(std::string_view text, const std::string& quoted,
                                       Vary& vary);

// Parses "NAME=START:STOP:STEP", NAME one of `inputs`, or says in one line
// what is wrong with it.
std::variant<Vary, std::string> parse_vary(std::string_view text,
                                           std::span<const formats::Quantity> inputs);

// The number of points of the cartesian product of `varies` (the first
// varies fastest) of `inputs`, or what is wrong with it: an input varied
// twice, or a grid beyond kMaxGridPoints when `allow_large` is false.
std::variant<std::uint64_t, std::string> grid_points(std::span<const Vary> varies,
                                                     std::span<const formats::Quantity> inputs,
                                                     bool allow_large);

}  // namespace gascomp::commands
