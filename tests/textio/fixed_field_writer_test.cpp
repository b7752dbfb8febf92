// Rendering layouts into records: positions, lengths, record ends.
#include <gtest/gtest.h>

#include <cfenv>
#include <string>

#include "tests/support/captured_fd.h"
#include "textio/fixed_field_writer.h"

namespace gascomp {
namespace {

template <std::size_t N>
std::string render(const LayoutItem (&layout)[N], std::initializer_list<FieldValue> values = {}) {
  testing::CapturedFd capture;
  ReportOutput output = ReportOutput::console(capture.fd());
  write_layout(output, layout, values);
  EXPECT_FALSE(output.failed());
  return capture.contents();
}

std::string blanks(std::size_t n) {
  return std::string(n, ' ');
}

TEST(WriteLayout, RecordBreaksGiveEmptyLines) {
  constexpr LayoutItem layout[] = {record_break(), record_break(), record_break(), skip(26),
                                   literal("TITLE")};
  EXPECT_EQ(render(layout), "\r\n\r\n\r\n" + blanks(26) + "TITLE\r\n");
}

TEST(WriteLayout, RepeatedLiteralKeepsALeadingBlank) {
  constexpr LayoutItem layout[] = {literal(" "), literal("-", 78)};
  const std::string line = render(layout);
  EXPECT_EQ(line, " " + std::string(78, '-') + "\r\n");
  EXPECT_EQ(line.size(), 81u);
}

TEST(WriteLayout, TabMovesToAnAbsoluteColumn) {
  constexpr LayoutItem layout[] = {skip(5), literal("0123456789ABCDEF"), tab(60),
                                   fixed_field(8, 3)};
  const std::string line = render(layout, {75.0f});
  EXPECT_EQ(line, blanks(5) + "0123456789ABCDEF" + blanks(38) + "  75.000\r\n");
  EXPECT_EQ(line.find("  75.000"), 59u);  // the field starts in column 60
}

TEST(WriteLayout, BackwardTabOverwritesAndKeepsTheRest) {
  constexpr LayoutItem layout[] = {literal("ABCDEFGH"), tab(3), literal("xy")};
  EXPECT_EQ(render(layout), "ABxyEFGH\r\n");
}

TEST(WriteLayout, SkipOrTabAtTheEndAddsNoBlanks) {
  constexpr LayoutItem skip_end[] = {literal("AB"), skip(10)};
  constexpr LayoutItem tab_end[] = {literal("AB"), tab(40), record_break(), literal("C")};
  EXPECT_EQ(render(skip_end), "AB\r\n");
  EXPECT_EQ(render(tab_end), "AB\r\nC\r\n");
}

TEST(WriteLayout, TextFieldsKeepTheirTrailingBlanks) {
  constexpr LayoutItem layout[] = {skip(5), literal("TYPE OF SERVICE:"), tab(60), text_field()};
  const std::string line = render(layout, {std::string_view("ADIABATIC     ")});
  EXPECT_EQ(line.size(), 73u + 2);
  EXPECT_EQ(line.substr(59), "ADIABATIC     \r\n");

  constexpr LayoutItem cut[] = {text_field(4), literal("|"), text_field(6)};
  EXPECT_EQ(render(cut, {std::string_view("ABCDEFG"), std::string_view("XY")}), "ABCD|    XY\r\n");
}

TEST(WriteLayout, ItemsStopAtTheFirstFieldWithoutAValue) {
  constexpr LayoutItem layout[] = {literal("A"), fixed_field(5, 1), literal("B"), fixed_field(5, 1),
                                   literal("C")};
  EXPECT_EQ(render(layout, {1.0f, 2.0f}), "A  1.0B  2.0C\r\n");
  EXPECT_EQ(render(layout, {1.0f}), "A  1.0B\r\n");
  EXPECT_EQ(render(layout), "A\r\n");
}

TEST(WriteLayout, ValuesFillFieldsAcrossRecords) {
  constexpr LayoutItem layout[] = {literal("X:"), fixed_field(12, 3), record_break(), literal("Y:"),
                                   fixed_field(8, 4)};
  EXPECT_EQ(render(layout, {36000.123f, 0.98765f}), "X:   36000.121\r\nY:  0.9876\r\n");
}

TEST(WriteLayout, LongRecordsGrowTheBuffer) {
  constexpr LayoutItem layout[] = {literal("0123456789", 3000), tab(40000), literal("!")};
  const std::string line = render(layout);
  EXPECT_EQ(line.size(), 40000u + 2);
  EXPECT_EQ(line.substr(29990, 12), "0123456789  ");
  EXPECT_EQ(line.substr(39999), "!\r\n");
}

TEST(WriteLayout, CallerFloatingPointSettingsSurvive) {
  constexpr LayoutItem layout[] = {fixed_field(12, 3)};
  ASSERT_EQ(std::fesetround(FE_UPWARD), 0);
  std::feclearexcept(FE_ALL_EXCEPT);
  const std::string line = render(layout, {1234567.5f});
  const int round = std::fegetround();
  const int raised = std::fetestexcept(FE_ALL_EXCEPT);
  std::fesetround(FE_TONEAREST);
  EXPECT_EQ(line, " 1234568.000\r\n");
  EXPECT_EQ(round, FE_UPWARD);
  EXPECT_EQ(raised, 0);
}

}  // namespace
}  // namespace gascomp
