/*
 * Completes a test's partial case file: `case_text` keeps the given text first and appends, in the
 * order of `kMinimal`, each section that `writes` does not find in it.
 */
#include "tests/casefile/case_text.h"

namespace gascomp::casefile::testing {
namespace {

struct Section {
  std::string_view name;
  std::string_view body;
};

constexpr Section kMinimal[] = {
    {"gas", "composition = { methane = 0.9, ethane = 0.1 }\n"},
    {"inlet", "pressure = \"300 psia\"\ntemperature = \"80 degF\"\nflow = \"50000 lb/h\"\n"},
    {"discharge", "pressure = \"900 psia\"\n"},
    {"compressor", "efficiency = { polytropic = 0.78 }\nstages = 2\n"},
};

// Whether `first` writes the section, as [name] or as a key at the top.
bool writes(std::string_view first, std::string_view name) {
  const std::string header = "[" + std::string(name) + "]";
  // The key form counts only at the very start: `inlet = "300 psia"` holds back the default
  // [inlet], which would define the same name twice.
  const std::string key = std::string(name) + " =";
  return first.find(header) != std::string_view::npos || first.starts_with(key);
}

}  // namespace

std::string case_text(std::string_view first) {
  std::string text(first);
  for (const Section& section : kMinimal) {
    if (writes(first, section.name)) continue;
    text += "\n[" + std::string(section.name) + "]\n" + std::string(section.body);
  }
  return text;
}

}  // namespace gascomp::casefile::testing
