#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "calc/case_run.h"
#include "commands/findings.h"
#include "commands/sweep_grid.h"

namespace gascomp::web {

// The input checks of one varied input: the findings about the value at
// `input` (its place in the case file), and for either pressure the check
// that compares the two.
commands::Findings findings_of_input(std::size_t input);

// What the input checks say about the points of a sweep of `vary` from
// `start`: how many points have a finding about the varied input, and the
// first such point with its findings (only those about the varied input).
struct RangeFindings {
  std::uint64_t suspect_points = 0;
  CaseValues first_point{};
  commands::Findings first_findings = 0;
  bool first_end = false;  // the range's first point has one
  bool last_end = false;   // its last point has one
};
RangeFindings check_range(const CaseValues& start, const commands::Vary& vary);

// A sweep range as START:STOP:STEP texts.
struct RangeText {
  std::string from;
  std::string to;
  std::string step;
};

// A range for `input` around its value in `start`: from about half to
// about twice the value (the temperature, which may be zero or negative,
// 100 F or half its value either side), about 20 points on round numbers,
// without the ends the input checks object to. When the value gives no
// such range (zero, infinite, or itself suspect), around a typical value
// instead; when that gives none either, the range around the value as it
// is, which the checks then refuse with their reason.
RangeText default_range(const CaseValues& start, std::size_t input);

}  // namespace gascomp::web
