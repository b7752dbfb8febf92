// Rendering layouts into records: positions, lengths, record ends.
#include <gtest/gtest.h>

#include <cfenv>
#include <limits>
#include <span>
#include <string>

#include "tests/support/captured_fd.h"
#include "textio/fixed_field_writer.h"

namespace gascomp {
namespace {

// Writes the layout to a scratch descriptor and returns the raw bytes, record ends included. The
// contents are read while the output still exists, so the bytes must have reached the descriptor
// when write_layout returns.
template <std::size_t N>
std::string render(const LayoutItem (&layout)[N], std::span<const FieldValue> values) {
  testing::CapturedFd capture;
  ReportOutput output = ReportOutput::console(capture.fd());
  write_layout(output, layout, values);
  EXPECT_FALSE(output.failed());
  return capture.contents();
}

// Lets a test pass its values as a braced list, or none for a layout without fields. The list
// outlives the call it is written in, so the span over it stays valid throughout the rendering.
template <std::size_t N>
std::string render(const LayoutItem (&layout)[N], std::initializer_list<FieldValue> values = {}) {
  return render(layout, std::span(values.begin(), values.size()));
}

std::string blanks(std::size_t n) {
  return std::string(n, ' ');
}

// The end of the layout closes the last record too, so three breaks give four record ends.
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

// The skip and the literal fill 21 columns. tab(60) counts columns from 1 and so moves to offset
// 59, which leaves 38 blanks in between.
TEST(WriteLayout, TabMovesToAnAbsoluteColumn) {
  constexpr LayoutItem layout[] = {skip(5), literal("0123456789ABCDEF"), tab(60),
                                   fixed_field(8, 3)};
  const std::string line = render(layout, {75.0f});
  EXPECT_EQ(line, blanks(5) + "0123456789ABCDEF" + blanks(38) + "  75.000\r\n");
  EXPECT_EQ(line.find("  75.000"), 59u);  // the field starts in column 60
}

// The record's length is the furthest column written, not the current position: "xy" replaces "CD"
// and "EFGH" stays.
TEST(WriteLayout, BackwardTabOverwritesAndKeepsTheRest) {
  constexpr LayoutItem layout[] = {literal("ABCDEFGH"), tab(3), literal("xy")};
  EXPECT_EQ(render(layout), "ABxyEFGH\r\n");
}

// Moving the position writes nothing by itself. Blanks appear only when a later item in the same
// record writes beyond the gap.
TEST(WriteLayout, SkipOrTabAtTheEndAddsNoBlanks) {
  constexpr LayoutItem skip_end[] = {literal("AB"), skip(10)};
  constexpr LayoutItem tab_end[] = {literal("AB"), tab(40), record_break(), literal("C")};
  EXPECT_EQ(render(skip_end), "AB\r\n");
  EXPECT_EQ(render(tab_end), "AB\r\nC\r\n");
}

TEST(WriteLayout, TextFieldsKeepTheirTrailingBlanks) {
  constexpr LayoutItem layout[] = {skip(5), literal("TYPE OF SERVICE:"), tab(60), text_field()};
  // text_field() without a width takes the length of its value: 59 columns before it and 14 of
  // text make 73, plus the record end.
  const std::string line = render(layout, {std::string_view("ADIABATIC     ")});
  EXPECT_EQ(line.size(), 73u + 2);
  EXPECT_EQ(line.substr(59), "ADIABATIC     \r\n");

  // With a width, longer text is cut on the right and shorter text is padded on the left.
  constexpr LayoutItem cut[] = {text_field(4), literal("|"), text_field(6)};
  EXPECT_EQ(render(cut, {std::string_view("ABCDEFG"), std::string_view("XY")}), "ABCD|    XY\r\n");
}

// Literals before the first unfilled field are still written, and the record is still ended. With
// one value, "B" appears but the second field and "C" do not.
TEST(WriteLayout, ItemsStopAtTheFirstFieldWithoutAValue) {
  constexpr LayoutItem layout[] = {literal("A"), fixed_field(5, 1), literal("B"), fixed_field(5, 1),
                                   literal("C")};
  EXPECT_EQ(render(layout, {1.0f, 2.0f}), "A  1.0B  2.0C\r\n");
  EXPECT_EQ(render(layout, {1.0f}), "A  1.0B\r\n");
  EXPECT_EQ(render(layout), "A\r\n");
}

// A record break does not restart the values. The nearest float to 36000.123 is 36000.12109375,
// hence the shown 36000.121.
TEST(WriteLayout, ValuesFillFieldsAcrossRecords) {
  constexpr LayoutItem layout[] = {literal("X:"), fixed_field(12, 3), record_break(), literal("Y:"),
                                   fixed_field(8, 4)};
  EXPECT_EQ(render(layout, {36000.123f, 0.98765f}), "X:   36000.121\r\nY:  0.9876\r\n");
}

// The literal fills 30000 columns, and tab(40000) puts the "!" at offset 39999 after blanks.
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
  // The mode and the flags are read before the mode is reset, and the reset comes before the
  // expectations, so the remaining checks and later tests run with rounding to nearest.
  const int round = std::fegetround();
  const int raised = std::fetestexcept(FE_ALL_EXCEPT);
  std::fesetround(FE_TONEAREST);
  EXPECT_EQ(line, " 1234568.000\r\n");
  EXPECT_EQ(round, FE_UPWARD);
  EXPECT_EQ(raised, 0);
}

// A layout prepared when the program is built writes what carrying out its
// items writes, for each of the rules above; fields are edited into place.
constexpr LayoutItem kTricky[] = {
    record_break(), skip(3),        literal("ABCDEFGH"),
    tab(2),         literal("xy"),  skip(4),
    text_field(),   literal("", 2), fixed_field(8, 3),
    record_break(), tab(30),        fixed_field(12, 4),
    skip(7),        record_break(), literal("-", 5),
    tab(9),         literal("|"),   text_field(3),
    literal(" "),   text_field(5),  tab(70),
};
// The 4 is the length assumed for the text_field() without a width. The sizes must be constants
// because they become template arguments below.
constexpr LayoutSize kTrickySize = measure_layout(kTricky, 4);
// The lambda is called at once in a constant expression, so a layout that cannot be prepared stops
// the build. The template's 5 is the number of fields in kTricky, and the constructor's 4 must
// match the length given to measure_layout.
constexpr auto kTrickyPrepared = [] {
  LayoutPreparation<kTrickySize.bytes, kTrickySize.records, 5> preparation(4);
  preparation.write(kTricky);
  return preparation.result();
}();

TEST(WritePrepared, GivesTheBytesOfTheItemByItemWrite) {
  // Each list begins with a text of exactly 4 characters, as prepared. The rest covers text that
  // is cut, padded or empty, a number too wide for its field, a NaN, and a real given to a text
  // field with a width.
  const std::initializer_list<FieldValue> value_lists[] = {
      {std::string_view("ABCD"), 75.0f, -0.0004f, std::string_view("long text"),
       std::string_view("ab")},
      {std::string_view("wxyz"), -1e30f, 1234567.5f, std::string_view("x"), std::string_view("")},
      {std::string_view("    "), std::numeric_limits<float>::quiet_NaN(), 0.98765f, 3.0f,
       std::string_view("12345")},
  };
  for (const auto& values : value_lists) {
    testing::CapturedFd capture;
    ReportOutput output = ReportOutput::console(capture.fd());
    ASSERT_TRUE(
        write_prepared(output, kTrickyPrepared.view(), std::span(values.begin(), values.size())));
    EXPECT_EQ(capture.contents(), render(kTricky, values));
  }
}

// The three lists fail in different ways: a text of 3 characters where 4 were prepared, two values
// for five fields, and a real for the text field without a width. All three calls share one
// output, so the empty capture at the end shows that a refused write leaves no partial record
// behind.
TEST(WritePrepared, RefusesValuesThatDoNotFitThePreparedFields) {
  testing::CapturedFd capture;
  ReportOutput output = ReportOutput::console(capture.fd());
  const FieldValue short_text[] = {std::string_view("ABC"), 1.0f, 2.0f, std::string_view("a"),
                                   std::string_view("b")};
  const FieldValue too_few[] = {std::string_view("ABCD"), 1.0f};
  const FieldValue real_for_text[] = {1.0f, 1.0f, 2.0f, std::string_view("a"),
                                      std::string_view("b")};
  EXPECT_FALSE(write_prepared(output, kTrickyPrepared.view(), short_text));
  EXPECT_FALSE(write_prepared(output, kTrickyPrepared.view(), too_few));
  EXPECT_FALSE(write_prepared(output, kTrickyPrepared.view(), real_for_text));
  EXPECT_EQ(capture.contents(), "");
}

TEST(WritePrepared, RefusesToPrepareAFieldThatIsOverwritten) {
  // The field covers columns 1 to 8 and the tab goes back to column 4, inside it. Values are
  // edited into place later, so an "x" there would collide with the field.
  constexpr LayoutItem overwritten[] = {fixed_field(8, 3), tab(4), literal("x")};
  LayoutPreparation<16, 1, 1> preparation(0);
  EXPECT_ANY_THROW(preparation.write(overwritten));
  // Going back is allowed when the new text misses the field: "x" replaces only the "a". The 12
  // bytes are 2 of literal, 8 of field and 2 of record end, and the field stays blank until a
  // value is edited in.
  constexpr LayoutItem kept[] = {literal("ab"), fixed_field(8, 3), tab(1), literal("x")};
  LayoutPreparation<12, 1, 1> fine(0);
  fine.write(kept);
  EXPECT_EQ(std::string(fine.result().text.data(), 12), "xb        \r\n");
}

}  // namespace
}  // namespace gascomp
