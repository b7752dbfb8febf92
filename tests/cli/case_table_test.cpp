// The table rows, in process: every quantity a calculation's report shows,
// exactly, in CSV and JSON, every efficiency as a fraction, the others
// empty; rounded as the report rounds them, the report's digits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "calc/case_run.h"
#include "calc/report.h"
#include "commands/case_quantities.h"
#include "commands/findings.h"
#include "formats/number_text.h"
#include "formats/table.h"
#include "tests/cli/table_reader.h"
#include "tests/cli/table_record.h"

namespace gascomp::commands {
namespace {

using formats::append_float;
using formats::append_row;
using formats::append_table_header;
using formats::parse_float;
using formats::row_start;
using formats::TableFormat;
using formats::TableValue;
using testing::JsonParser;
using testing::JsonValue;
using testing::record_from;

// Reads the bytes as they stand: binary mode leaves the file's line ends alone, so the reader
// under test meets what is on disk. A file that cannot be opened gives an empty string, which
// shows up later in the test that uses it.
std::string example(const std::string& name) {
  std::ifstream in(std::string(GASCOMP_EXAMPLES) + "/" + name + "/DCOMP.DAT", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Cases whose values cover every print form: plain, large, tiny, infinite
// and not a number.
std::vector<std::string> case_texts() {
  // Each text here has to be a case that completes, since compute() expects it; rejected cases
  // have a test of their own below. Blanks, commas and a lower-case keyword all occur, so the
  // reader is exercised along with the table.
  return {
      example("adiabatic"),
      example("polytropic"),
      "ADIABATIC\n50000 100 300\n80 1.3 18.5\n0.98 0.95 0.78\n",
      "POLYTROPIC\n50000 100 300\n80 1.3 18.5\n0.98 0.95 0.78\n",
      "ADIABATIC\n25000 14.7 58.8\n60 1.3 16.04\n0.998 0.985 0\n",  // no efficiency: INF
      "POLYTROPIC\n0 0 0\n0 0 0\n0 0 0\n",                          // 0/0: NaN
      "ADIABATIC\n1E30 14.7 58.8\n60 1.3 16.04\n0.998 0.985 0.76\n",
      "POLYTROPIC\n1E-30 1E-3 2E-3\n-459.5 1.001 2.016\n0.2 1.5 0.01\n",
      "polytropic\n123456.78, 14.7, 1234.5\n-40.25, 1.67, 299.9\n1.02 1.003 0.999\n",
      "ADIABATIC\n25000 14.7 58.8\n60 1 16.04\n0.998 0.985 0.76\n",  // k = 1
  };
}

// One case run through the library: what reading it gave, the record after the calculation, and
// the input values as they stood before it. The inputs are kept apart because the record's
// efficiencies after the calculation are not taken to be the fraction that was read.
struct Computed {
  CaseOutcome outcome;
  CaseData record;
  CaseValues inputs;
};

// Reads, saves the inputs, then calculates, in that order. A non-void function cannot use gtest's
// ASSERT macros, so a case that does not complete is reported by an EXPECT that carries its
// diagnostic.
Computed compute(const std::string& text) {
  Computed c;
  ValueListReader reader(text);
  c.outcome = read_case(reader, "case.dat", c.record);
  EXPECT_TRUE(c.outcome.completed()) << c.outcome.diagnostic;
  // Must come before compute_case, which works on the same record: taken afterwards, these would
  // be the calculation's values and not the file's.
  c.inputs = case_values(c.record, *c.outcome.type);
  compute_case(*c.outcome.type, c.record);
  return c;
}

// The findings judge the values as read, so they come from the saved inputs and not from the
// calculated record. Rows and expectations both get their warnings here, so the tests compare how
// warnings are laid out, not which ones are found.
std::vector<std::string> warnings_of(const Computed& c) {
  return finding_texts(find_suspect_inputs(c.inputs), c.inputs, *c.outcome.type);
}

// A header and one completed row: the message and diagnostic are passed empty. In CSV this is two
// records, the header at index 0 and the row at index 1; in JSON the header adds nothing and one
// line comes back.
std::string row_of(TableFormat format, const Computed& c, std::string_view file = "case.dat") {
  std::string out;
  append_table_header(out, format, case_table_columns());
  append_row(out, format, case_table_columns(),
             row_start(format, file, type_name(c.outcome.type), {}, {}),
             case_row(*c.outcome.type, c.record, c.inputs), warnings_of(c));
  return out;
}

// Stricter than == in one way and looser in another: 0 and -0 differ, while a NaN equals a NaN of
// the same bits. With == every NaN in the 0/0 case would count as a mismatch.
bool same_bits(float a, float b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// The report of a record, as the program renders it.
std::string report_text(const Computed& c, const CaseData& record, ReportVariant variant) {
  // The record is a parameter of its own, apart from the one in c, so that a record rebuilt from
  // table text can be rendered with the same layout and keyword as the calculated one and the two
  // texts compared.
  std::string text;
  ReportOutput output = ReportOutput::memory(&text);
  const Report& layout = report_layout(*c.outcome.type, variant);
  write_report_title(output, layout);
  write_report_results(output, layout, record, c.outcome.calculation_type_text());
  return text;
}

// What each calculation leaves empty: what its report does not show.
std::vector<std::string> empty_columns(CalculationType type) {
  // Ec is in neither list, so both calculations must fill it. The names have to match the symbols
  // in kCaseQuantities, as they are looked up among the header's columns.
  if (type == CalculationType::adiabatic) return {"Ep", "n", "D1", "Q1", "D2", "Q2", "Hp"};
  return {"Ea"};
}

// Each field once, in the record's declared order (which the library's
// public results follow), and E, the efficiency as read, last.
TEST(CaseTable, TheQuantitiesAreTheRecordsFieldsInOrderThenE) {
  // Walks the record as if it were an array of floats, starting at gas_flow_rate. This holds only
  // while that is the first member and the struct is made of floats alone; entry n of the table
  // must then point at address first + n.
  CaseData record;
  const float* first = &record.gas_flow_rate;
  constexpr std::size_t kFields = sizeof(CaseData) / sizeof(float);
  // The one extra entry is E, which has no field. A field added to the record without a quantity
  // fails here, and the ASSERT keeps the loop below from indexing past the table.
  ASSERT_EQ(std::size(kCaseQuantities), kFields + 1);
  for (std::size_t n = 0; n < kFields; ++n) {
    // Checked before the next line applies the member pointer, since using a null one is undefined
    // behaviour.
    ASSERT_NE(kCaseQuantities[n].field, nullptr) << kCaseQuantities[n].symbol;
    EXPECT_EQ(&(record.*kCaseQuantities[n].field), first + n) << kCaseQuantities[n].symbol;
  }
  EXPECT_EQ(kCaseQuantities[kFields].symbol, "E");
  EXPECT_EQ(kCaseQuantities[kFields].field, nullptr);

  std::string header;
  append_table_header(header, TableFormat::csv, case_table_columns());
  const auto rows = testing::read_csv(header);
  ASSERT_TRUE(rows.has_value());
  ASSERT_EQ(rows->size(), 1u);
  const std::vector<std::string>& names = rows->front();
  // Five leading columns, the quantities, then warnings. The 5 + n used throughout these tests to
  // reach a quantity rests on this layout.
  ASSERT_EQ(names.size(), 5 + std::size(kCaseQuantities) + 1);
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 5),
            (std::vector<std::string>{"file", "type", "status", "message", "diagnostic"}));
  for (std::size_t n = 0; n < std::size(kCaseQuantities); ++n)
    EXPECT_EQ(names[5 + n], kCaseQuantities[n].symbol);
  EXPECT_EQ(names.back(), "warnings");
}

// The case file's values, in their order, land in the record fields the
// table names them by, for either calculation.
TEST(CaseTable, EachValueOfACaseFileIsTheInputOfItsPlace) {
  for (const char* keyword : {"ADIABATIC", "POLYTROPIC"}) {
    // Nine different numbers, so two swapped places cannot cancel out: place 0 must hold 1, place
    // 3 must hold 4 and place 8 must hold 9.
    const Computed c = compute(std::string(keyword) + "\n1 2 3\n4 5 6\n7 8 9\n");
    for (std::size_t place = 0; place < kCaseInputCount; ++place) {
      EXPECT_EQ(c.inputs[place], static_cast<float>(place + 1))
          << keyword << " " << kCaseInputs[place]->symbol;
    }
    // Going from values to a record and back must lose nothing, for either calculation. The inputs
    // were saved before the calculation, so its results play no part in this.
    EXPECT_EQ(case_values(case_record(*c.outcome.type, c.inputs), *c.outcome.type), c.inputs);
  }
  // The one efficiency in a case file belongs to a different column depending on the calculation;
  // the other column stays empty.
  EXPECT_EQ(efficiency_quantity(CalculationType::adiabatic).symbol, "Ea");
  EXPECT_EQ(efficiency_quantity(CalculationType::polytropic).symbol, "Ep");
}

TEST(CaseTable, CsvValuesReadBackToTheRecordsBitsEveryEfficiencyAFraction) {
  for (const std::string& text : case_texts()) {
    const Computed c = compute(text);
    const CalculationType type = *c.outcome.type;
    const std::vector<std::string> empty = empty_columns(type);
    // The efficiency the file gave. The columns that repeat it are compared with this and not with
    // the record's fields.
    const float read = c.inputs[case_input_place("E")];
    const auto rows = testing::read_csv(row_of(TableFormat::csv, c));
    ASSERT_TRUE(rows.has_value()) << text;
    ASSERT_EQ(rows->size(), 2u);
    const std::vector<std::string>& header = (*rows)[0];
    const std::vector<std::string>& row = (*rows)[1];
    ASSERT_EQ(row.size(), header.size());
    EXPECT_EQ(row[0], "case.dat");
    EXPECT_EQ(row[1], *c.outcome.type == CalculationType::adiabatic ? "adiabatic" : "polytropic");
    EXPECT_EQ(row[2], "completed");
    EXPECT_EQ(row[3], "");
    EXPECT_EQ(row[4], "");
    // Starts after the five text columns and stops one short of the end, since the last column is
    // warnings and holds no number.
    for (std::size_t n = 5; n + 1 < header.size(); ++n) {
      // The index found in case_columns() is used on kCaseQuantities and in gives() too, so the
      // three must keep the same order.
      const auto column = formats::find_quantity(case_columns(), header[n]);
      ASSERT_TRUE(column.has_value()) << header[n];
      const CaseQuantity& quantity = kCaseQuantities[*column];
      // An empty cell and gives() have to agree: a quantity the calculation does not give is
      // empty, and each other one must parse.
      if (std::find(empty.begin(), empty.end(), header[n]) != empty.end()) {
        EXPECT_EQ(row[n], "") << header[n] << " in\n" << text;
        EXPECT_FALSE(gives(type, *column)) << header[n];
        continue;
      }
      EXPECT_TRUE(gives(type, *column)) << header[n];
      const auto value = parse_float(row[n]);
      ASSERT_TRUE(value.has_value()) << header[n] << " = " << row[n];
      const std::string_view symbol = quantity.symbol;
      if (symbol == "Ea" || symbol == "Ep" || symbol == "E") {
        // E appears in every row and one of Ea and Ep beside it, all three as the fraction read.
        // An efficiency of 0.78 has to read back as 0.78f, not 78.
        EXPECT_TRUE(same_bits(*value, read)) << header[n] << ": " << row[n] << " in\n" << text;
      } else if (symbol == "Ec" && type == CalculationType::polytropic) {
        // The report's percentage, as the fraction that gives it back.
        EXPECT_TRUE(same_bits(*value * 100.0f, c.record.adiabatic_efficiency))
            << row[n] << " for " << c.record.adiabatic_efficiency << " % in\n"
            << text;
        // Only for finite values, as the difference of two infinities is NaN and would fail the
        // comparison. The tolerance is relative: at 0.75 it allows 7.5e-7, so the fraction must
        // also lie close to the plain quotient.
        if (std::isfinite(*value)) {
          EXPECT_NEAR(*value, c.record.adiabatic_efficiency / 100.0f, 1e-6f * std::fabs(*value));
        }
      } else {
        // The remaining quantities are the record's fields unchanged, compared by bits, so a NaN
        // or a signed zero has to survive the trip through text as well.
        EXPECT_TRUE(same_bits(*value, c.record.*quantity.field))
            << header[n] << ": " << row[n] << " for " << c.record.*quantity.field << " in\n"
            << text;
      }
    }
  }
}

TEST(CaseTable, CsvValuesRoundedAsTheReportPrintTheReportsDigits) {
  for (const std::string& text : case_texts()) {
    const Computed c = compute(text);
    const auto rows = testing::read_csv(row_of(TableFormat::csv, c));
    ASSERT_TRUE(rows.has_value());
    // Built from the CSV text alone, so nothing of the calculated record can leak into the report
    // rendered from it.
    const CaseData from_table = record_from(*c.outcome.type, (*rows)[0], (*rows)[1]);
    for (const ReportVariant variant : {ReportVariant::result_file, ReportVariant::console}) {
      // Comparing whole reports puts each value through the width and rounding the report uses for
      // it, in both layouts, without the test having to know those formats.
      EXPECT_EQ(report_text(c, from_table, variant), report_text(c, c.record, variant)) << text;
    }
  }
}

// The text is the shortest that reads back to the same float, hence 1e+05 for 100000, one
// character shorter. The literal 16777217 cannot be held by a float and becomes 16777216 before it
// is printed; 1.4e-45, the smallest float above zero, needs only one digit.
TEST(CaseTable, ShortestDecimalsAndTheReportsSpellingOfInfinitiesAndNaNs) {
  struct Case {
    float value;
    const char* text;
  };
  for (const Case& c :
       {Case{25000.0f, "25000"}, Case{14.7f, "14.7"}, Case{0.1f, "0.1"}, Case{1e30f, "1e+30"},
        Case{100000.0f, "1e+05"}, Case{-0.0f, "-0"}, Case{1.4e-45f, "1e-45"},
        Case{16777217.0f, "16777216"}, Case{INFINITY, "INF"}, Case{-INFINITY, "-INF"},
        Case{std::nanf(""), "NaN"}, Case{-std::nanf(""), "-NaN"}}) {
    std::string text;
    append_float(text, c.value);
    EXPECT_EQ(text, c.text);
    const auto back = parse_float(text);
    ASSERT_TRUE(back.has_value());
    // For NaNs just the sign has to come back, since the text carries no payload; every other
    // value must match bit for bit, which is what tells -0 from 0.
    EXPECT_TRUE(same_bits(*back, c.value) || (std::isnan(c.value) && std::isnan(*back) &&
                                              std::signbit(c.value) == std::signbit(*back)))
        << text;
  }
  // The parser takes the whole text or nothing: no spaces around it, no plus sign, no decimal
  // comma, no unfinished exponent. The lower-case inf and nan, which the JSON rows use, are
  // refused as well.
  for (const char* bad : {"", "inf", "nan", "+1", " 1", "1 ", "1,5", "--1", "-", "1e"})
    EXPECT_FALSE(parse_float(bad).has_value()) << bad;
}

TEST(CaseTable, JsonLinesHoldTheSameValues) {
  for (const std::string& text : case_texts()) {
    const Computed c = compute(text);
    const auto csv = testing::read_csv(row_of(TableFormat::csv, c));
    ASSERT_TRUE(csv.has_value());
    const std::vector<std::string> warnings = warnings_of(c);
    // No header line: the row alone.
    const std::string line = row_of(TableFormat::json, c);
    // The first line break is also the last character, so the row is exactly one line and no
    // header came before it.
    ASSERT_EQ(line.find('\n'), line.size() - 1);
    const auto object = JsonParser(line).document();
    ASSERT_TRUE(object.has_value()) << line;
    ASSERT_EQ(object->kind, JsonValue::object);
    // The keys must follow the CSV header's order, which is also what lets the loop below walk
    // both formats with the same n.
    EXPECT_EQ(object->member_order, (*csv)[0]) << line;
    EXPECT_EQ(object->members.at("file").text, "case.dat");
    EXPECT_EQ(object->members.at("status").text, "completed");
    EXPECT_EQ(object->members.at("message").kind, JsonValue::null);
    EXPECT_EQ(object->members.at("diagnostic").kind, JsonValue::null);
    for (std::size_t n = 5; n + 1 < (*csv)[0].size(); ++n) {
      const JsonValue& value = object->members.at((*csv)[0][n]);
      const std::string& csv_text = (*csv)[1][n];
      if (csv_text.empty()) {
        EXPECT_EQ(value.kind, JsonValue::null) << (*csv)[0][n];
        continue;
      }
      // A cell that is not empty is taken to parse here; the CSV test above checks that it does.
      const float number = *parse_float(csv_text);
      if (std::isfinite(number)) {
        EXPECT_EQ(value.kind, JsonValue::number) << csv_text;
        // The same digits, not merely the same value, so the two formats cannot drift apart in how
        // they print a float.
        EXPECT_EQ(value.text, csv_text);
      } else {
        // The report's INF, -INF, NaN, -NaN.
        std::string spelt = std::signbit(number) ? "-" : "";
        // JSON has no token for these, so they are strings, in lower case where the CSV has INF
        // and NaN. The sign is taken with signbit because comparing a NaN with zero is false
        // either way.
        spelt += std::isnan(number) ? "nan" : "inf";
        EXPECT_EQ(value.kind, JsonValue::string) << csv_text;
        EXPECT_EQ(value.text, spelt) << csv_text;
      }
    }
    const JsonValue& listed = object->members.at("warnings");
    ASSERT_EQ(listed.kind, JsonValue::array);
    // Stops the test before the loop can index past a shorter list.
    ASSERT_EQ(listed.items.size(), warnings.size());
    for (std::size_t n = 0; n < warnings.size(); ++n)
      EXPECT_EQ(listed.items[n].text, warnings[n]);
  }
}

TEST(CaseTable, WarningsAreOneCsvField) {
  // An inlet pressure of 0 and an efficiency of 76 instead of 0.76 are suspect but not rejected,
  // so the case completes with exactly two findings.
  const Computed c = compute("ADIABATIC\n25000, 0, 58.8\n60, 1.3, 16.04\n0.998, 0.985, 76\n");
  const auto rows = testing::read_csv(row_of(TableFormat::csv, c));
  ASSERT_TRUE(rows.has_value());
  const std::vector<std::string> warnings = warnings_of(c);
  ASSERT_EQ(warnings.size(), 2u);
  // The findings are joined with "; " into the last field. A row split at a comma inside a finding
  // would not have this text at its end.
  EXPECT_EQ((*rows)[1].back(), warnings[0] + "; " + warnings[1]);
}

// Each name goes through the writer and is read back, so the test fixes what a reader gets and not
// which quoting was chosen. Only the name differs between rounds, so one calculation serves them
// all.
TEST(CaseTable, NamesAndTextsAreQuotedOrEscaped) {
  const Computed c = compute(example("adiabatic"));
  for (const std::string& name :
       {std::string("plain.dat"), std::string("a, b.dat"), std::string("say \"hi\".dat"),
        std::string(" lead.dat"), std::string("tab\t.dat"), std::string("back\\slash.dat")}) {
    const auto rows = testing::read_csv(row_of(TableFormat::csv, c, name));
    ASSERT_TRUE(rows.has_value()) << name;
    EXPECT_EQ((*rows)[1][0], name);
    const std::string line = row_of(TableFormat::json, c, name);
    const auto object = JsonParser(line).document();
    ASSERT_TRUE(object.has_value()) << line;
    EXPECT_EQ(object->members.at("file").text, name);
  }
}

TEST(CaseTable, ARejectedCaseIsARowWithItsMessageAndDiagnostic) {
  // The comma and the quotes need CSV quoting, and the line break at the end is there to be
  // dropped by the row.
  const std::string diagnostic = "gascomp: x, y.dat: record 2, column 10: \"14.7;\" is not\n";
  std::string out;
  // No header is written, so the row is the first record. Passing no values and no warnings leaves
  // each quantity cell empty while the row keeps its full width.
  append_row(out, TableFormat::csv, case_table_columns(),
             row_start(TableFormat::csv, "x, y.dat", type_name(CalculationType::polytropic),
                       "ERROR MESSAGE IN THE DATA VALUE", diagnostic),
             {}, {});
  const auto rows = testing::read_csv(out);
  ASSERT_TRUE(rows.has_value()) << out;
  const std::vector<std::string>& row = rows->front();
  ASSERT_EQ(row.size(), 5 + case_columns().size() + 1);
  EXPECT_EQ(row[0], "x, y.dat");
  EXPECT_EQ(row[1], "polytropic");
  EXPECT_EQ(row[2], "rejected");
  EXPECT_EQ(row[3], "ERROR MESSAGE IN THE DATA VALUE");
  // The diagnostic without its final line break; the rest must come through unchanged.
  EXPECT_EQ(row[4], diagnostic.substr(0, diagnostic.size() - 1));
  for (std::size_t n = 5; n < row.size(); ++n)
    EXPECT_EQ(row[n], "") << n;

  // With no calculation type known, as when the file does not exist, the type is null in JSON and
  // not an empty string.
  std::string line;
  append_row(line, TableFormat::json, case_table_columns(),
             row_start(TableFormat::json, "x.dat", type_name(std::nullopt),
                       "DATA FILE DOES NOT EXIST", "gascomp: x.dat: No such file or directory\n"),
             {}, {});
  const auto object = JsonParser(line).document();
  ASSERT_TRUE(object.has_value()) << line;
  EXPECT_EQ(object->members.at("type").kind, JsonValue::null);
  EXPECT_EQ(object->members.at("status").text, "rejected");
  EXPECT_EQ(object->members.at("message").text, "DATA FILE DOES NOT EXIST");
  EXPECT_EQ(object->members.at("diagnostic").text, "gascomp: x.dat: No such file or directory");
  for (const formats::Quantity& quantity : case_columns())
    EXPECT_EQ(object->members.at(std::string(quantity.symbol)).kind, JsonValue::null);
  // No warnings is an empty array, not null, so a reader can loop over it in a rejected row too.
  EXPECT_TRUE(object->members.at("warnings").items.empty());
}

// The formats know no record: another program's quantities make their own
// columns, header and keys.
TEST(CaseTable, AnyTableOfQuantitiesMakesTheColumns) {
  constexpr formats::Quantity kOther[] = {{"p", "pressure", "kPa"}, {"T", "temperature", "K"}};
  const formats::TableColumns columns = formats::table_columns(kOther);
  // The json text runs from p's value through T's key and value, because it is spliced in after
  // the key "p" in the expected line below.
  struct Row {
    TableValue p, t;
    const char* csv;
    const char* json;
  };
  for (const Row& row : {
           Row{101.325f, -INFINITY, "101.325,-INF", "101.325,\"T\":\"-inf\""},
           Row{INFINITY, std::nanf(""), "INF,NaN", "\"inf\",\"T\":\"nan\""},
           Row{-std::nanf(""), -0.0f, "-NaN,-0", "\"-nan\",\"T\":-0"},
           Row{std::nullopt, 1e-45f, ",1e-45", "null,\"T\":1e-45"},
           Row{2.5e30f, std::nullopt, "2.5e+30,", "2.5e+30,\"T\":null"},
       }) {
    // The order has to be that of kOther, as a value is matched to its column by position alone.
    const TableValue values[] = {row.p, row.t};
    std::string csv;
    append_table_header(csv, TableFormat::csv, columns);
    append_row(csv, TableFormat::csv, columns, row_start(TableFormat::csv, "a.toml", "", {}, {}),
               values, {});
    // The first row must come out as a.toml,,completed,,,101.325,-INF, with an empty type,
    // message, diagnostic and warnings. A missing value is likewise just an empty cell.
    EXPECT_EQ(csv, "file,type,status,message,diagnostic,p,T,warnings\na.toml,,completed,,," +
                       std::string(row.csv) + ",\n");
    std::string json;
    append_row(json, TableFormat::json, columns, row_start(TableFormat::json, "a.toml", "", {}, {}),
               values, {});
    EXPECT_EQ(json,
              "{\"file\":\"a.toml\",\"type\":null,\"status\":\"completed\",\"message\":null,"
              "\"diagnostic\":null,\"p\":" +
                  std::string(row.json) + ",\"warnings\":[]}\n");
  }
}

// JSON text is UTF-8: well-formed sequences pass, every other byte is
// U+FFFD, control characters are escaped.
TEST(CaseTable, JsonStringsAreUtf8) {
  struct Case {
    std::string_view text;
    std::string_view json;
  };
  // Replacement goes byte by byte: the three bytes of the surrogate give three U+FFFD, and a
  // sequence cut after two bytes gives two. Some literals are split because a hex escape takes
  // every hex digit that follows, so \xFF directly before "ame" would swallow the a. DEL is
  // escaped along with the control characters.
  for (const Case& c : {
           Case{"plain", "\"plain\""},
           Case{"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
                "\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\""},
           Case{"n\xFF"
                "ame",
                "\"n\xEF\xBF\xBD"
                "ame\""},                                       // never in UTF-8
           Case{"\xE9t\xE9", "\"\xEF\xBF\xBDt\xEF\xBF\xBD\""},  // Latin-1
           Case{"\xC3", "\"\xEF\xBF\xBD\""},                    // cut short
           Case{"\xE2\x82", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},    // cut short, two bytes
           Case{"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},    // overlong
           Case{"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},  // a surrogate
           Case{"\xF4\x90\x80\x80",
                "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},  // above U+10FFFF
           Case{"\x80x", "\"\xEF\xBF\xBDx\""},                            // a lone continuation
           Case{"tab\tq\"b\\\x7f", "\"tab\\u0009q\\\"b\\\\\\u007f\""},
       }) {
    std::string out;
    formats::append_json_string(out, c.text);
    EXPECT_EQ(out, c.json) << c.text;
  }
}

}  // namespace
}  // namespace gascomp::commands
