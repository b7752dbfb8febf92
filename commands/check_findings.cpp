/*
 * Gathers what `check` says about one case. It runs the model on a copy of the record, collects
 * the findings of the inputs and of the results bit by bit, then searches the file's bytes for
 * decimal commas. The decimal comma findings go to the front of the list, yet they are worded
 * last, because their text depends on whether there are others.
 */
#include "commands/check_findings.h"

#include <cstdint>

#include "commands/decimal_comma.h"
#include "formats/number_text.h"

namespace gascomp::commands {
namespace {

// "a, b and c".
std::string listed(const std::vector<std::string>& parts) {
  // Two parts give "a and b", one part stands alone, and no parts give an empty text.
  std::string text;
  for (std::size_t n = 0; n < parts.size(); ++n) {
    if (n > 0) text += n + 1 == parts.size() ? " and " : ", ";
    text += parts[n];
  }
  return text;
}

// What "14,7" was probably meant as: 14.7; with three digits after the
// comma it may also have been a thousands separator.
std::string meant(const std::string& number) {
  // `number` must hold a comma, which find_decimal_commas puts into each one. "1,250" has three
  // digits after it and becomes "1.250 (or 1250 with a thousands separator)".
  const std::size_t comma = number.find(',');
  std::string text = number.substr(0, comma) + "." + number.substr(comma + 1);
  if (number.size() - comma - 1 == 3) {
    text += " (or " + number.substr(0, comma) + number.substr(comma + 1) +
            " with a thousands separator)";
  }
  return text;
}

// "record 2: 14,7 looks like 14.7 written with a decimal comma; ...": what
// the record holds, what it meant, and what the reader made of it.
std::string decimal_comma_text(const DecimalCommaRecord& found, const CaseValues& read,
                               bool others_follow) {
  std::vector<std::string> meanings;
  for (const std::string& number : found.numbers)
    meanings.push_back(meant(number));
  const bool one = found.numbers.size() == 1;
  std::string text = "record " + std::to_string(found.record) + ": " + listed(found.numbers) +
                     (one ? " looks like " : " look like ") + listed(meanings) +
                     (one ? " written with a decimal comma" : " written with decimal commas") +
                     "; a case file needs a decimal point, and a comma separates values";
  // For "22680, 14,7, 101,3" as the first group, three inputs were read as 22680, 14 and 7, and
  // the surplus 101 and 3 not at all.
  if (found.count > 0) {
    std::vector<std::string> symbols;
    std::vector<std::string> values;
    for (std::size_t place = found.first; place < found.first + found.count; ++place) {
      symbols.emplace_back(kCaseInputs[place]->symbol);
      formats::append_float(values.emplace_back(), read[place]);
    }
    text += ": " + listed(symbols) + (found.count == 1 ? " was" : " were") + " read as " +
            listed(values);
    if (found.surplus) text += ", and the rest of the record not at all";
  }
  if (others_follow) text += " (likely the cause of the other findings)";
  return text;
}

}  // namespace

std::vector<ListedFinding> check_findings(std::string_view bytes, const CaseData& record,
                                          CalculationType type, double max_discharge_temperature) {
  const CaseValues read = case_values(record, type);
  // The model works on a copy, so `record` keeps the inputs as they were read.
  CaseData computed = record;
  compute_case(type, computed);
  const Findings of_inputs = find_suspect_inputs(read);
  const Findings of_results = find_suspect_results(computed, read, type, max_discharge_temperature);

  std::vector<ListedFinding> others;
  for (unsigned bit = 0; bit < 32; ++bit) {
    // Each bit is passed on alone, so that every sentence can be stored with its own finding and
    // input.
    const auto one = static_cast<Finding>(Findings{1} << bit);
    if (of_inputs & one) {
      for (std::string& text : finding_texts(one, read, type))
        others.push_back({one, finding_input(one), std::move(text)});
    }
    if (of_results & one) {
      for (std::string& text :
           result_finding_texts(one, computed, read, type, max_discharge_temperature))
        others.push_back({one, std::nullopt, std::move(text)});
    }
  }

  std::vector<ListedFinding> listed_findings;
  const bool negative = (of_results & kNegativeHorsepower) != 0;
  for (const DecimalCommaRecord& found : find_decimal_commas(bytes)) {
    // Commas alone prove little: "22680,14,7" fills a group exactly and has no blanks, so it is
    // not listed.
    if (!found.surplus && !(negative && found.separated_by_blanks)) continue;
    listed_findings.push_back(
        {kDecimalComma, std::nullopt, decimal_comma_text(found, read, !others.empty())});
  }
  for (ListedFinding& finding : others)
    listed_findings.push_back(std::move(finding));
  return listed_findings;
}

}  // namespace gascomp::commands
