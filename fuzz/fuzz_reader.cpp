// Arbitrary bytes as a case data file: a text-field read, then free-form
// statements of varying length until the data ends, once with the default
// input limit and once with a limit inside the data. Each value text of the
// data is also read alone and its status checked against the number form,
// written out here independently of the reader.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

#include "textio/value_list_reader.h"

namespace {

using gascomp::ReadStatus;
using gascomp::ValueListReader;

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}
bool is_sign(char c) {
  return c == '+' || c == '-';
}
bool is_exponent_letter(char c) {
  return c == 'E' || c == 'e' || c == 'D' || c == 'd' || c == 'Q' || c == 'q';
}

std::size_t skip_digits(std::string_view t, std::size_t at) {
  while (at < t.size() && is_digit(t[at]))
    ++at;
  return at;
}

// sign? (I|N) anything | sign? digits [. digits] [exponent], where the
// exponent is a sign and digits, or a letter, an optional sign and digits,
// and then (with no sign after the letter but some digits) a sign and
// digits that are ignored. Every run of digits may be empty.
bool is_number(std::string_view t) {
  std::size_t at = 0;
  if (at < t.size() && is_sign(t[at])) ++at;
  if (at < t.size() && (t[at] == 'I' || t[at] == 'i' || t[at] == 'N' || t[at] == 'n')) return true;
  at = skip_digits(t, at);
  if (at < t.size() && t[at] == '.') at = skip_digits(t, at + 1);
  if (at == t.size()) return true;
  if (is_sign(t[at])) return skip_digits(t, at + 1) == t.size();
  if (!is_exponent_letter(t[at])) return false;
  ++at;
  const bool signed_exponent = at < t.size() && is_sign(t[at]);
  if (signed_exponent) ++at;
  const std::size_t digits = at;
  at = skip_digits(t, at);
  if (at < t.size() && is_sign(t[at]) && !signed_exponent && at > digits) {
    at = skip_digits(t, at + 1);
  }
  return at == t.size();
}

// What one statement of one item gives for a value text alone on a record.
ReadStatus expected_status(std::string_view t) {
  const std::size_t star = t.find('*');
  if (star == std::string_view::npos) return is_number(t) ? ReadStatus::ok : ReadStatus::bad_value;
  const std::string_view count = t.substr(0, star);
  const std::string_view value = t.substr(star + 1);
  if (count.empty() || skip_digits(count, 0) != count.size()) return ReadStatus::bad_value;
  if (value.find('*') != std::string_view::npos) return ReadStatus::bad_value;  // a second count
  if (value.empty()) return ReadStatus::end_of_file;  // the value is looked for on later records
  return is_number(value) ? ReadStatus::ok : ReadStatus::bad_value;
}

void check_value_text(const std::string& text) {
  // A blank first, so that the reader does not take a leading EF BB BF
  // for a byte-order mark.
  const std::string record = " " + text + "\n";
  ValueListReader reader(record);
  float item = 0.0f;
  const ReadStatus status = reader.read_values({item});
  if (status != expected_status(text)) std::abort();
  if (status == ReadStatus::bad_value) {
    const gascomp::ReadDiagnostic& d = reader.diagnostic();
    if (d.record != 1 || d.column != 2 || d.text != text.substr(0, 40) || d.limit_reached) {
      std::abort();
    }
  }
}

// Every value text of the data, as the reader splits records: CR dropped,
// blanks, tabs, commas, slashes and line feeds end a text.
void check_value_texts(std::string_view data) {
  std::string text;
  for (std::size_t n = 0; n <= data.size(); ++n) {
    const char c = n < data.size() ? data[n] : '\n';
    if (c == '\r') continue;
    if (c == ' ' || c == '\t' || c == ',' || c == '/' || c == '\n') {
      if (!text.empty()) check_value_text(text);
      text.clear();
    } else {
      text += c;
    }
  }
}

// Past the limit every statement fails the same way.
void check_limit_reached(ValueListReader& reader, std::string_view data, std::size_t limit) {
  if (data.size() <= limit) std::abort();
  float item = 0.0f;
  if (reader.read_values({item}) != ReadStatus::bad_value) std::abort();
  if (!reader.diagnostic().limit_reached) std::abort();
}

void read_statements(std::string_view data, std::size_t limit) {
  ValueListReader reader(data, limit);
  std::array<char, 14> field;
  const ReadStatus field_status = reader.read_text_field(field);
  if (field_status == ReadStatus::end_of_file) return;
  if (field_status != ReadStatus::ok) {
    if (field_status != ReadStatus::bad_value || !reader.diagnostic().limit_reached) std::abort();
    return check_limit_reached(reader, data, limit);
  }

  std::array<float, 9> items{};
  const std::array<std::reference_wrapper<float>, 9> refs{
      items[0], items[1], items[2], items[3], items[4], items[5], items[6], items[7], items[8]};
  // Every statement takes at least one record, so this ends within size + 1 statements.
  for (std::size_t statement = 0; statement <= data.size(); ++statement) {
    const std::size_t count = 1 + statement % refs.size();
    const ReadStatus status = reader.read_values(std::span(refs.data(), count));
    if (status == ReadStatus::ok) continue;
    const gascomp::ReadDiagnostic& d = reader.diagnostic();
    // Only the limit can fail a statement after its last item, on the rest of its record.
    if (d.values_read > count || d.text.size() > 40) std::abort();
    if (d.values_read == count && !d.limit_reached) std::abort();
    if (status == ReadStatus::end_of_file) {
      if (d.limit_reached || !d.text.empty() || d.column != 0) std::abort();
      return;
    }
    if (status != ReadStatus::bad_value) std::abort();
    if (d.limit_reached) return check_limit_reached(reader, data, limit);
    if (d.record == 0 || d.column == 0 || d.text.empty()) std::abort();
  }
  std::abort();  // the reader kept producing statements beyond its data
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  check_value_texts(bytes);
  read_statements(bytes, ValueListReader::kMaxInputBytes);
  read_statements(bytes, size / 2);
  return 0;
}
