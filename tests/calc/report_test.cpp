// Report layouts: line counts, sizes and line lengths, whatever the values.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "calc/report.h"
#include "platform/bit_cast.h"
#include "tests/support/captured_fd.h"

namespace gascomp {
namespace {

// Splits at CR LF and keeps empty lines: "a\r\n\r\n" gives "a" and "", with `start` ending at 5,
// the size of the text. A lone CR or LF stays inside its line, where the length checks can catch
// it.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  EXPECT_EQ(start, text.size()) << "text after the last CR LF";
  return lines;
}

std::string render(CalculationType type, ReportVariant variant, const CaseData& record,
                   std::string_view calculation_type) {
  // Declared before the output and so destroyed after it, which keeps the capture alive for as
  // long as the output refers to its descriptor.
  testing::CapturedFd capture;
  ReportOutput output = ReportOutput::console(capture.fd());
  const Report& report = report_layout(type, variant);
  write_report_title(output, report);
  write_report_results(output, report, record, calculation_type);
  EXPECT_FALSE(output.failed());
  return capture.contents();
}

// A record whose every field holds `value`.
CaseData filled_with(float value) {
  // The bit cast needs an array of exactly the record's size, and filling it this way relies on
  // CaseData holding nothing but floats. A field added to the record is filled without a change
  // here.
  static_assert(sizeof(CaseData) % sizeof(float) == 0);
  std::array<float, sizeof(CaseData) / sizeof(float)> fields;
  fields.fill(value);
  return bit_cast<CaseData>(fields);
}

// `bytes` counts the two characters of each CR LF. For the adiabatic result file the line lengths
// add up to 1592, and 26 line ends bring that to 1644.
struct SizeCase {
  CalculationType type;
  ReportVariant variant;
  std::size_t lines;
  std::size_t bytes;
};

TEST(Report, SizesDoNotDependOnTheValues) {
  const SizeCase cases[] = {
      {CalculationType::adiabatic, ReportVariant::result_file, 26, 1644},
      {CalculationType::adiabatic, ReportVariant::console, 25, 1575},
      {CalculationType::polytropic, ReportVariant::result_file, 31, 2035},
      {CalculationType::polytropic, ReportVariant::console, 31, 2035},
  };
  // Besides ordinary numbers these include values too wide for a 12-character field, such as 1e30,
  // and ones without digits. None of them may widen or shorten a line.
  const float values[] = {
      0.0f,         -0.0f, 1.5f, -123456.7f, 1e30f, -1e30f, std::numeric_limits<float>::infinity(),
      std::nanf("")};
  for (const SizeCase& c : cases) {
    for (const float value : values) {
      const std::string text = render(c.type, c.variant, filled_with(value), "adiabatic     ");
      EXPECT_EQ(text.size(), c.bytes) << value;
      EXPECT_EQ(lines_of(text).size(), c.lines) << value;
    }
  }
}

TEST(Report, LineLengthsFollowTheirPattern) {
  const std::string text = render(CalculationType::adiabatic, ReportVariant::result_file,
                                  filled_with(2.0f), "ADIABATIC     ");
  const std::vector<std::string> lines = lines_of(text);
  // Fatal, because the checks below index up to lines[25].
  ASSERT_EQ(lines.size(), 26u);
  // A value line is 59 characters of label and a 12-character number, 71 in all; the calculation
  // type takes 14 characters instead, giving 73.
  const std::size_t lengths[] = {0,  0,  0,  59, 78, 73, 71, 71, 71, 71, 71, 71, 71,
                                 67, 67, 67, 67, 41, 71, 71, 71, 71, 71, 71, 71, 79};
  for (std::size_t n = 0; n < lines.size(); ++n) {
    EXPECT_EQ(lines[n].size(), lengths[n]) << "line " << n + 1 << ": " << lines[n];
  }
  EXPECT_EQ(lines[3], std::string(26, ' ') + "ADIABATIC COMPRESSION CALCULATION");
  EXPECT_EQ(lines[4], std::string(78, '*'));
  EXPECT_EQ(lines[5].substr(59), "ADIABATIC     ");
  // This rule has a leading blank and is 79 characters long, while the polytropic console report
  // ends with 78 dashes and no blank.
  EXPECT_EQ(lines[25], " " + std::string(78, '-'));

  const std::vector<std::string> poly = lines_of(render(
      CalculationType::polytropic, ReportVariant::console, filled_with(2.0f), "polytropic    "));
  EXPECT_EQ(poly[3], std::string(26, ' ') + "POLYTROPIC COMPRESSION CALCULATION");
  EXPECT_EQ(poly[30], std::string(78, '-'));
}

TEST(Report, VariantsDifferOnlyWhereTheyShould) {
  CaseData record = filled_with(1.4123f);
  const std::vector<std::string> file = lines_of(
      render(CalculationType::polytropic, ReportVariant::result_file, record, "POLYTROPIC    "));
  const std::vector<std::string> console = lines_of(
      render(CalculationType::polytropic, ReportVariant::console, record, "POLYTROPIC    "));
  // Fatal, since the loop uses one index for both reports.
  ASSERT_EQ(file.size(), console.size());
  std::vector<std::size_t> differing;
  for (std::size_t n = 0; n < file.size(); ++n) {
    if (file[n] != console[n]) differing.push_back(n + 1);
  }
  EXPECT_EQ(differing, (std::vector<std::size_t>{12, 13, 21, 27}));
  // The result file shows four decimals and the console three. Both are right-aligned in 12
  // characters, so the line length does not change.
  EXPECT_EQ(file[11].substr(59), "      1.4123");
  EXPECT_EQ(console[11].substr(59), "       1.412");
  EXPECT_EQ(file[20].substr(0, 42), "     AVERAGE COMPRESSIBILITY FACTOR,  ZAV:");
  EXPECT_EQ(console[26].substr(0, 29), "     WORK DONE, ft.- lbf/lbm:");
}

// The prepared reports, with the values edited once for both variants,
// give the bytes of writing every block item by item.
TEST(Report, PreparedReportsWriteWhatTheBlocksWrite) {
  // Edge values for the number editing: both zeros, an infinity, a NaN with its sign flipped, the
  // largest float below 10^8, and a small negative that rounds to -0.001 at three decimals.
  std::vector<CaseData> records = {filled_with(0.0f),
                                   filled_with(-0.0f),
                                   filled_with(std::numeric_limits<float>::infinity()),
                                   filled_with(-std::nanf("")),
                                   filled_with(99999992.0f),
                                   filled_with(-0.0006f)};
  std::mt19937 random(12);
  std::uniform_int_distribution<std::uint32_t> any_bits;
  std::uniform_real_distribution<float> exponent(-6.0f, 9.0f);
  for (int n = 0; n < 200; ++n) {
    std::array<float, sizeof(CaseData) / sizeof(float)> fields;
    for (float& field : fields) {
      // Even records take arbitrary bit patterns, NaNs and infinities included. Odd ones take
      // magnitudes from 10^-6 to 10^9, and the sign is set per record: all fields are negative for
      // n = 3, 9, 15 and so on.
      field = n % 2 == 0 ? bit_cast<float>(any_bits(random))
                         : (n % 3 == 0 ? -1.0f : 1.0f) * std::pow(10.0f, exponent(random));
    }
    records.push_back(bit_cast<CaseData>(fields));
  }
  const CalculationType types[] = {CalculationType::adiabatic, CalculationType::polytropic};
  for (const CalculationType type : types) {
    const Report& file = report_layout(type, ReportVariant::result_file);
    const Report& console = report_layout(type, ReportVariant::console);
    // Without a prepared form the comparison below would set the item-by-item path against itself
    // and prove nothing.
    ASSERT_NE(file.prepared, nullptr);
    for (const CaseData& record : records) {
      // Edited with the console layout only, then written through both layouts, so a value edited
      // for one variant must also serve the other.
      const EditedReport edited = edit_report(console, record, "POLYTROPIC    ");
      ASSERT_NE(edited.edits, nullptr);
      for (const Report* report : {&file, &console}) {
        std::string prepared;
        ReportOutput to_prepared = ReportOutput::memory(&prepared);
        write_report_title(to_prepared, *report);
        write_report_results(to_prepared, *report, edited);

        Report item_by_item = *report;
        // Clearing the pointer in a copy forces the item-by-item path and leaves the shared layout
        // as it was.
        item_by_item.prepared = nullptr;
        std::string walked;
        ReportOutput to_walked = ReportOutput::memory(&walked);
        write_report_title(to_walked, item_by_item);
        write_report_results(to_walked, item_by_item, record, "POLYTROPIC    ");
        ASSERT_EQ(prepared, walked);
      }
    }
  }
}

// A calculation type of another length than the report's 14 characters
// cannot take the prepared field: the blocks are written item by item.
TEST(Report, OtherCalculationTypeLengthsAreWrittenItemByItem) {
  const Report& report = report_layout(CalculationType::adiabatic, ReportVariant::console);
  const CaseData record = filled_with(1.0f);
  const EditedReport edited = edit_report(report, record, "ADIABATIC");
  // Null edits mark a report that could not be prepared; write_report_results must still accept it
  // and write the blocks.
  EXPECT_EQ(edited.edits, nullptr);
  std::string text;
  ReportOutput output = ReportOutput::memory(&text);
  write_report_results(output, report, edited);
  // No title was written, so the calculation type is on the first line. It appears with its own 9
  // characters and no padding to 14.
  EXPECT_EQ(lines_of(text)[0].substr(59), "ADIABATIC");
}

}  // namespace
}  // namespace gascomp
