#include "commands/decimal_comma.h"

#include <algorithm>

#include "calc/case_data.h"

namespace gascomp::commands {
namespace {

constexpr std::size_t kGroupSize = 3;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

bool all_digits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), is_digit);
}

// Digits with an optional sign: the part of a number before a decimal comma.
bool is_whole_number(std::string_view text) {
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  return all_digits(text);
}

// Infinity or not-a-number to the reader: "INF", "-nan".
bool looks_special(std::string_view text) {
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  return !text.empty() && std::string_view("IiNn").find(text.front()) != std::string_view::npos;
}

// A number or a repeat count ("2*5"), rather than a remark's word.
bool looks_numeric(std::string_view text) {
  constexpr std::string_view kStarts = "0123456789+-.";
  constexpr std::string_view kChars = "0123456789+-.EeDdQq*";
  return !text.empty() && kStarts.find(text.front()) != std::string_view::npos &&
         text.find_first_not_of(kChars) == std::string_view::npos &&
         std::any_of(text.begin(), text.end(), is_digit);
}

// How many values a value's text stands for: r of "r*v", else 1.
std::size_t values_in(std::string_view text) {
  const std::size_t star = text.find('*');
  if (star == std::string_view::npos || !all_digits(text.substr(0, star))) return 1;
  std::size_t count = 0;
  for (const char c : text.substr(0, star))
    count = std::min<std::size_t>(count * 10 + static_cast<std::size_t>(c - '0'), kCaseInputCount);
  return std::max<std::size_t>(count, 1);
}

struct Item {
  std::string_view text;  // empty: a null value
  // Right after a comma that stands right after the previous value.
  bool glued = false;
};

// The values of one record up to whatever ends them there: the record end,
// a slash, or a word. Until the group has the `wanted` values, a word
// beginning with I or N is a value (infinity, not-a-number); after them,
// it begins a remark.
struct RecordValues {
  std::vector<Item> items;
  std::size_t count = 0;
  bool slash = false;
  bool separated_by_blanks = false;
};

RecordValues record_values(std::string_view record, std::size_t wanted) {
  RecordValues out;
  std::size_t at = 0;
  bool after_value = false;  // a value ended, and no comma since
  for (;;) {
    while (at < record.size() && record[at] == ' ')
      ++at;
    if (at == record.size()) break;
    if (record[at] == '/') {
      out.slash = true;
      break;
    }
    if (record[at] == ',') {
      if (!after_value) {
        out.items.push_back({});
        ++out.count;
      }
      after_value = false;
      ++at;
      continue;
    }
    const std::size_t start = at;
    while (at < record.size() && record[at] != ' ' && record[at] != ',' && record[at] != '/')
      ++at;
    const std::string_view text = record.substr(start, at - start);
    if (!looks_numeric(text) && !(out.count < wanted && looks_special(text))) break;
    const bool glued = start >= 2 && record[start - 1] == ',' && record[start - 2] != ' ' &&
                       record[start - 2] != ',';
    if (!out.items.empty() && record[start - 1] == ' ') out.separated_by_blanks = true;
    out.items.push_back({text, glued});
    out.count += values_in(text);
    after_value = true;
  }
  return out;
}

// "14,7": a whole number that does not itself follow a comma directly,
// then one glued to it of one to three digits.
std::vector<std::string> comma_numbers(const std::vector<Item>& items) {
  std::vector<std::string> numbers;
  for (std::size_t n = 1; n < items.size(); ++n) {
    const Item& whole = items[n - 1];
    const Item& fraction = items[n];
    if (!fraction.glued || whole.glued || !is_whole_number(whole.text)) continue;
    if (fraction.text.size() > 3 || !all_digits(fraction.text)) continue;
    numbers.push_back(std::string(whole.text) + "," + std::string(fraction.text));
  }
  return numbers;
}

// A record as the reader sees it: carriage returns dropped, tabs as blanks
// (columns do not matter here).
std::string record_text(std::string_view raw) {
  std::string text;
  text.reserve(raw.size());
  for (const char c : raw) {
    if (c == '\r') continue;
    text += c == '\t' ? ' ' : c;
  }
  return text;
}

}  // namespace

std::vector<DecimalCommaRecord> find_decimal_commas(std::string_view bytes) {
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  std::vector<DecimalCommaRecord> found;
  std::size_t place = 0;
  std::size_t group_end = kGroupSize;
  std::uint64_t record = 0;
  while (!bytes.empty() && place < kCaseInputCount) {
    const std::size_t end = std::min(bytes.find('\n'), bytes.size());
    const std::string text = record_text(bytes.substr(0, end));
    bytes.remove_prefix(std::min(end + 1, bytes.size()));
    if (++record == 1) continue;  // the keyword
    const std::size_t wanted = group_end - place;
    const RecordValues values = record_values(text, wanted);
    if (values.count == 0 && !values.slash) continue;
    const std::size_t taken = std::min(values.count, wanted);
    std::vector<std::string> numbers = comma_numbers(values.items);
    if (!numbers.empty()) {
      found.push_back({record, std::move(numbers), place, taken, values.count > wanted,
                       values.separated_by_blanks});
    }
    place += taken;
    if (values.slash || place == group_end) {
      place = group_end;
      group_end += kGroupSize;
    }
  }
  return found;
}

}  // namespace gascomp::commands
