// Rendering layouts into records: positions, lengths, record ends.
#include <gtest/gtest.h>

#include <cfenv>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "tests/support/captured_fd.h"
#include "textio/fixed_field_writer.h"
#include "textio/layout_size.h"

namespace gascomp {
namespace {

// Pushes layouts through a console output into a captured descriptor and compares the exact bytes,
// with every record ending in "\r\n". The first tests fix the writer's own rules one at a time
// with hand-worked records. Later tests take that item-by-item write as the reference: measured
// sizes are checked against the bytes it produces, and prepared layouts against its text. Both
// share one layout that mixes the rules, measured and prepared in constant expressions, so its
// measured size must exist before the preparation that uses it as template arguments.
template <std::size_t N>
std::string render(const LayoutItem (&layout)[N], std::span<const FieldValue> values) {
  testing::CapturedFd capture;
  ReportOutput output = ReportOutput::console(capture.fd());
  write_layout(output, layout, values);
  // EXPECT rather than ASSERT, since a fatal assertion can only be used in a function returning
  // void. The contents can be read without closing the output, because a console output hands over
  // each record as it is written.
  EXPECT_FALSE(output.failed());
  return capture.contents();
}

// Takes braced values, or none. The span points into the list's backing array, which outlives the
// call, so it must not be kept afterwards.
template <std::size_t N>
std::string render(const LayoutItem (&layout)[N], std::initializer_list<FieldValue> values = {}) {
  return render(layout, std::span(values.begin(), values.size()));
}

std::string blanks(std::size_t n) {
  return std::string(n, ' ');
}

TEST(WriteLayout, RecordBreaksGiveEmptyLines) {
  // Each break ends a record even when it is empty, and the end of the layout ends the last one,
  // so three breaks give four records.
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
  // The skip and the 16-character literal fill columns 1 to 21, so reaching column 60 takes 59 -
  // 21 = 38 blanks. The field adds two more to right-justify "75.000" in 8.
  constexpr LayoutItem layout[] = {skip(5), literal("0123456789ABCDEF"), tab(60),
                                   fixed_field(8, 3)};
  const std::string line = render(layout, {75.0f});
  EXPECT_EQ(line, blanks(5) + "0123456789ABCDEF" + blanks(38) + "  75.000\r\n");
  EXPECT_EQ(line.find("  75.000"), 59u);  // the field starts in column 60
}

TEST(WriteLayout, BackwardTabOverwritesAndKeepsTheRest) {
  // A record's length is set by the furthest column written, not by the final position: "xy"
  // replaces columns 3 and 4, and "EFGH" stays.
  constexpr LayoutItem layout[] = {literal("ABCDEFGH"), tab(3), literal("xy")};
  EXPECT_EQ(render(layout), "ABxyEFGH\r\n");
}

TEST(WriteLayout, MovesBeforeTheFirstColumnStayInIt) {
  constexpr LayoutItem tab_zero[] = {literal("ABC"), tab(0), literal("x")};
  constexpr LayoutItem tab_negative[] = {tab(-4), literal("x")};
  constexpr LayoutItem skip_back[] = {literal("AB"), skip(-3), literal("c")};
  EXPECT_EQ(render(tab_zero), "xBC\r\n");
  EXPECT_EQ(render(tab_negative), "x\r\n");
  EXPECT_EQ(render(skip_back), "ABc\r\n");  // a skip never moves left
}

TEST(WriteLayout, WritingNothingBlanksAGapOnlyWhenItClaimsColumns) {
  // Blanks for a skip are put in only when a later item claims columns. An empty literal does so,
  // but a literal repeated zero or fewer times does not. With width 0 the value decides: a real
  // writes nothing, while text is written at its full length.
  constexpr LayoutItem empty_text[] = {literal("AB"), skip(3), literal("")};
  constexpr LayoutItem no_repeat[] = {literal("AB"), skip(3), literal("=", 0), literal("*", -1)};
  constexpr LayoutItem widthless_real[] = {literal("AB"), skip(3), fixed_field(0, 2)};
  EXPECT_EQ(render(empty_text), "AB   \r\n");
  EXPECT_EQ(render(no_repeat), "AB\r\n");
  EXPECT_EQ(render(widthless_real, {1.5f}), "AB\r\n");
  EXPECT_EQ(render(widthless_real, {std::string_view("xy")}), "AB   xy\r\n");
}

TEST(WriteLayout, SkipOrTabAtTheEndAddsNoBlanks) {
  constexpr LayoutItem skip_end[] = {literal("AB"), skip(10)};
  constexpr LayoutItem tab_end[] = {literal("AB"), tab(40), record_break(), literal("C")};
  EXPECT_EQ(render(skip_end), "AB\r\n");
  EXPECT_EQ(render(tab_end), "AB\r\nC\r\n");
}

TEST(WriteLayout, TextFieldsKeepTheirTrailingBlanks) {
  // The text starts at column 60 and has 14 characters including its blanks: 59 + 14 = 73, plus 2
  // for the record end.
  constexpr LayoutItem layout[] = {skip(5), literal("TYPE OF SERVICE:"), tab(60), text_field()};
  const std::string line = render(layout, {std::string_view("ADIABATIC     ")});
  EXPECT_EQ(line.size(), 73u + 2);
  EXPECT_EQ(line.substr(59), "ADIABATIC     \r\n");

  // Text longer than its width keeps its leading characters; shorter text is right-justified, so
  // "XY" in 6 columns gets four blanks in front.
  constexpr LayoutItem cut[] = {text_field(4), literal("|"), text_field(6)};
  EXPECT_EQ(render(cut, {std::string_view("ABCDEFG"), std::string_view("XY")}), "ABCD|    XY\r\n");
}

TEST(WriteLayout, ItemsStopAtTheFirstFieldWithoutAValue) {
  // Literals ahead of the unfilled field are still written and the record is still ended, so one
  // value yields "A  1.0B" and no values yield "A".
  constexpr LayoutItem layout[] = {literal("A"), fixed_field(5, 1), literal("B"), fixed_field(5, 1),
                                   literal("C")};
  EXPECT_EQ(render(layout, {1.0f, 2.0f}), "A  1.0B  2.0C\r\n");
  EXPECT_EQ(render(layout, {1.0f}), "A  1.0B\r\n");
  EXPECT_EQ(render(layout), "A\r\n");
}

TEST(WriteLayout, ValuesFillFieldsAcrossRecords) {
  // A record break does not restart the values. The expected digits follow from single precision:
  // 36000.123f is held as 36000.12109375, and 0.98765f lies just below 0.98765, so four decimals
  // give 0.9876.
  constexpr LayoutItem layout[] = {literal("X:"), fixed_field(12, 3), record_break(), literal("Y:"),
                                   fixed_field(8, 4)};
  EXPECT_EQ(render(layout, {36000.123f, 0.98765f}), "X:   36000.121\r\nY:  0.9876\r\n");
}

TEST(WriteLayout, LongRecordsGrowTheBuffer) {
  // The literal fills 30000 columns and the tab leaves 9999 blanks before "!" in column 40000.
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
  // The mode and flags are read straight after the write, before the nearest mode is put back for
  // later tests; the flags were cleared first so that anything raised comes from rendering.
  const int round = std::fegetround();
  const int raised = std::fetestexcept(FE_ALL_EXCEPT);
  std::fesetround(FE_TONEAREST);
  EXPECT_EQ(line, " 1234568.000\r\n");
  EXPECT_EQ(round, FE_UPWARD);
  EXPECT_EQ(raised, 0);
}

// A layout of every rule the writer has: backward tabs (to column 0 too),
// skips forward, back and at a record's end, empty and unrepeated literals,
// text fields cut and padded, and a fixed-point field without a width.
constexpr LayoutItem kTricky[] = {
    record_break(), skip(3),         literal("ABCDEFGH"),
    tab(2),         literal("xy"),   skip(4),
    text_field(),   literal("", 2),  fixed_field(8, 3),
    record_break(), tab(30),         fixed_field(12, 4),
    skip(7),        literal("=", 0), fixed_field(0, 2),
    record_break(), literal("-", 5), tab(0),
    literal("<"),   skip(-2),        tab(9),
    literal("|"),   text_field(3),   literal(" "),
    text_field(5),  tab(70),
};
constexpr int kTrickyTextLength = 4;
// With four-character text the records take 2, 21, 43 and 20 bytes: 4 records and 86 bytes. The
// trailing moves and the real of width 0 add nothing.
constexpr LayoutSize kTrickySize = measure_layout(kTricky, kTrickyTextLength);
constexpr auto kTrickyPrepared = [] {
  // The capacities come from the measurement, and 6 matches the layout's fields, counting the one
  // of width 0, which still takes a value.
  LayoutPreparation<kTrickySize.bytes, kTrickySize.records, 6> preparation(kTrickyTextLength);
  preparation.write(kTricky);
  return preparation.result();
}();

// The values a measured write takes: `text` for each text field, a real for
// each fixed-point one.
std::vector<FieldValue> measured_values(RecordLayout layout, std::string_view text) {
  std::vector<FieldValue> values;
  for (const LayoutItem& item : layout) {
    if (item.kind == LayoutKind::text_field) values.emplace_back(text);
    // The value must be a real even for width 0, where text would claim columns and change the
    // size.
    if (item.kind == LayoutKind::fixed_field) values.emplace_back(-12.5f);
  }
  return values;
}

// Measuring a layout counts what the writer writes, rule by rule.
TEST(MeasureLayout, CountsWhatTheWriterWrites) {
  constexpr LayoutItem tab_zero_first[] = {tab(0), literal("x")};
  constexpr LayoutItem tab_zero_after[] = {literal("ABC"), tab(0), literal("xyzw"), skip(2)};
  constexpr LayoutItem skip_back[] = {literal("AB"), skip(-3), literal("c")};
  constexpr LayoutItem no_repeat[] = {literal("AB"), skip(4), literal("=", 0)};
  constexpr LayoutItem negative_repeat[] = {literal("AB"), literal("=", -2), literal("c")};
  constexpr LayoutItem empty_text[] = {literal("AB"), skip(4), literal("")};
  constexpr LayoutItem widthless_real[] = {literal("AB"), skip(4), fixed_field(0, 2)};
  // The first text field ends in column 6 and the second fills columns 20 and 21, giving 23 bytes
  // with the record end.
  constexpr LayoutItem text_fields[] = {skip(2), text_field(), tab(20), text_field(2)};
  constexpr LayoutItem moves_at_end[] = {literal("AB"), tab(40), record_break(), skip(5)};
  constexpr LayoutItem breaks_only[] = {record_break(), record_break()};
  const struct {
    const char* name;
    RecordLayout layout;
  } cases[] = {
      {"tab(0) first", tab_zero_first},
      {"tab(0) after text", tab_zero_after},
      {"skip back", skip_back},
      {"repeat 0", no_repeat},
      {"repeat -2", negative_repeat},
      {"empty literal", empty_text},
      {"real in a fixed field of width 0", widthless_real},
      {"text fields", text_fields},
      {"moves at the end", moves_at_end},
      {"record breaks", breaks_only},
      {"every rule", kTricky},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    constexpr std::string_view kText = "abcd";
    const std::vector<FieldValue> values = measured_values(c.layout, kText);
    testing::CapturedFd capture;
    ReportOutput output = ReportOutput::console(capture.fd());
    write_layout(output, c.layout, values);
    const std::string written = capture.contents();
    int records = 0;
    // Every record, the last included, ends in "\r\n" and no test text contains that pair, so
    // counting the pairs counts the records.
    for (std::size_t at = written.find("\r\n"); at != std::string::npos;
         at = written.find("\r\n", at + 2)) {
      ++records;
    }
    EXPECT_EQ(measure_layout(c.layout, static_cast<int>(kText.size())),
              (LayoutSize{records, static_cast<int>(written.size())}));
  }
}

// A layout prepared when the program is built writes what carrying out its
// items writes; fields are edited into place.
TEST(WritePrepared, GivesTheBytesOfTheItemByItemWrite) {
  // The first text must have exactly the four characters prepared for; the other text fields have
  // widths of their own, so theirs may be cut or padded. The reals include ones too large for
  // their field, negative zero, NaN and infinity.
  const std::initializer_list<FieldValue> value_lists[] = {
      {std::string_view("ABCD"), 75.0f, -0.0004f, 1.0f, std::string_view("long text"),
       std::string_view("ab")},
      {std::string_view("wxyz"), -1e30f, 1234567.5f, -0.0f, std::string_view("x"),
       std::string_view("")},
      {std::string_view("    "), std::numeric_limits<float>::quiet_NaN(), 0.98765f,
       std::numeric_limits<float>::infinity(), 3.0f, std::string_view("12345")},
  };
  for (const auto& values : value_lists) {
    testing::CapturedFd capture;
    ReportOutput output = ReportOutput::console(capture.fd());
    ASSERT_TRUE(
        write_prepared(output, kTrickyPrepared.view(), std::span(values.begin(), values.size())));
    EXPECT_EQ(capture.contents(), render(kTricky, values));
  }
}

TEST(WritePrepared, RefusesValuesThatDoNotFitThePreparedFields) {
  testing::CapturedFd capture;
  ReportOutput output = ReportOutput::console(capture.fd());
  // Each list breaks one condition: text of 3 characters where 4 were prepared, missing values, a
  // real for a text field, and text for the field of width 0, which has no columns in the prepared
  // record.
  const FieldValue short_text[] = {std::string_view("ABC"), 1.0f, 2.0f, 3.0f, std::string_view("a"),
                                   std::string_view("b")};
  const FieldValue too_few[] = {std::string_view("ABCD"), 1.0f};
  const FieldValue real_for_text[] = {
      1.0f, 1.0f, 2.0f, 3.0f, std::string_view("a"), std::string_view("b")};
  const FieldValue text_for_widthless[] = {
      std::string_view("ABCD"), 1.0f, 2.0f, std::string_view("x"), std::string_view("a"),
      std::string_view("b")};
  EXPECT_FALSE(write_prepared(output, kTrickyPrepared.view(), short_text));
  EXPECT_FALSE(write_prepared(output, kTrickyPrepared.view(), too_few));
  EXPECT_FALSE(write_prepared(output, kTrickyPrepared.view(), real_for_text));
  EXPECT_FALSE(write_prepared(output, kTrickyPrepared.view(), text_for_widthless));
  // A refusal comes before any byte is written, which is why the four calls can share one capture.
  EXPECT_EQ(capture.contents(), "");
}

TEST(WritePrepared, RefusesToPrepareAFieldThatIsOverwritten) {
  // "x" would land in column 4, inside the field's columns 1 to 8, and editing the value in later
  // would cover it. The 16 bytes exceed the 10 needed, so capacity is not what throws.
  constexpr LayoutItem overwritten[] = {fixed_field(8, 3), tab(4), literal("x")};
  LayoutPreparation<16, 1, 1> preparation(0);
  EXPECT_ANY_THROW(preparation.write(overwritten));
  // Going back is accepted when it only touches literal text: "x" replaces "a", and the field in
  // columns 3 to 10 stays blank until a value is edited in. That makes 10 + 2 = 12 bytes.
  constexpr LayoutItem kept[] = {literal("ab"), fixed_field(8, 3), tab(1), literal("x")};
  LayoutPreparation<12, 1, 1> fine(0);
  fine.write(kept);
  EXPECT_EQ(std::string(fine.result().text.data(), 12), "xb        \r\n");
}

}  // namespace
}  // namespace gascomp
