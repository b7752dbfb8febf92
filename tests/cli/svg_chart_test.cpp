// The chart, in process: axes and series named, gaps for values that are
// not finite, crowded lines thinned to their extremes, and well-formed XML.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "formats/svg_chart.h"
#include "tests/cli/chart_tools.h"
#include "tests/support/scratch_dir.h"

namespace gascomp::formats {
namespace {

// Nineteen points, x from 20 to 200 by 10, with two series in different units, so that both y axes
// are needed. The counts in the tests below follow from these 19 points.
Chart two_unit_chart() {
  Chart chart;
  chart.title = "gascomp sweep of a & b.dat (adiabatic)";
  chart.x_label = "P2, outlet pressure (psia)";
  for (int i = 0; i <= 18; ++i)
    chart.x.push_back(20.0f + 10.0f * static_cast<float>(i));
  ChartSeries ghp{"GHP", "GHP, gas horsepower (hp)", "hp", {}, 0, 0};
  // The degree sign is split from the F because a hex escape takes every hex digit that follows:
  // "\xB0F" would be read as one escape.
  ChartSeries t2{"T2",
                 "T2, outlet temperature (\xC2\xB0"
                 "F)",
                 "F",
                 {},
                 1,
                 1};
  for (const float x : chart.x) {
    ghp.y.push_back(10.0f * x);
    t2.y.push_back(60.0f + x);
  }
  chart.series = {ghp, t2};
  return chart;
}

std::size_t occurrences(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    ++n;
  return n;
}

TEST(SvgChart, NamesItsAxesAndSeries) {
  const std::string svg = render_svg(two_unit_chart());
  EXPECT_TRUE(svg.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg "));
  EXPECT_NE(svg.find(">P2, outlet pressure (psia)</text>"), std::string::npos);
  // The axis title is made of the symbol and the unit, while the long label is looked for
  // separately below. The unit "F" is given without a degree sign and must be drawn with one.
  EXPECT_NE(svg.find(">GHP (hp)</text>"), std::string::npos);  // left axis
  EXPECT_NE(svg.find(">T2 (\xC2\xB0"
                     "F)</text>"),
            std::string::npos);  // right axis
  EXPECT_NE(svg.find(">GHP, gas horsepower (hp)</text>"), std::string::npos);
  EXPECT_NE(svg.find("a &amp; b.dat"), std::string::npos);
  EXPECT_EQ(occurrences(svg, "class=\"series\""), 2u);
  // One unbroken line for each series, since all the values are finite.
  EXPECT_EQ(occurrences(svg, "<polyline"), 2u);
  // Ticks: 0 to 200 by 50 along x, with their labels.
  for (const char* label : {">0</text>", ">50</text>", ">100</text>", ">150</text>", ">200</text>"})
    EXPECT_NE(svg.find(label), std::string::npos) << label;
  // Few points: each is marked.
  EXPECT_EQ(occurrences(svg, "<circle"), 38u);
}

TEST(SvgChart, IsWellFormedXml) {
  if (!testing::have_tool(testing::kXmllint)) GTEST_SKIP() << "xmllint missing (libxml2-utils)";
  testing::ScratchDir dir;
  Chart chart = two_unit_chart();
  // Quotes, brackets and the ampersand can be escaped, but XML 1.0 does not allow the character
  // \x01 even as a reference, so it must not reach the output in any form.
  chart.title = "quotes \" ' and <angle> brackets & \x01 control";
  dir.write("chart.svg", render_svg(chart));
  EXPECT_EQ(testing::run_tool({testing::kXmllint, "--noout", dir.file("chart.svg")}), 0);
}

// The gaps at 5 and 11 split the 19 points into runs of 5, 5 and 7: three lines and 17 markers.
TEST(SvgChart, ValuesThatAreNotFiniteLeaveGaps) {
  Chart chart = two_unit_chart();
  // Without the second series the counts below belong to GHP alone.
  chart.series.resize(1);
  chart.series[0].y[5] = NAN;
  chart.series[0].y[11] = INFINITY;
  const std::string svg = render_svg(chart);
  EXPECT_EQ(occurrences(svg, "<polyline"), 3u);
  EXPECT_EQ(occurrences(svg, "<circle"), 17u);
  // A number that is not finite would make a coordinate unreadable. These searches cover the whole
  // text, so the title and labels of the chart must not contain such letters themselves.
  EXPECT_EQ(svg.find("NaN"), std::string::npos);
  EXPECT_EQ(svg.find("nan"), std::string::npos);
  EXPECT_EQ(svg.find("inf"), std::string::npos);

  // With nothing finite there is no range to scale the y axis by, yet the chart must still be
  // drawn, with a note in place of the line.
  for (float& y : chart.series[0].y)
    y = NAN;
  const std::string empty = render_svg(chart);
  EXPECT_EQ(occurrences(empty, "<polyline"), 0u);
  EXPECT_NE(empty.find("(no finite values)"), std::string::npos);
}

// A sawtooth from 0 to 999, repeated a thousand times, is far denser than the chart can show.
// Thinning by taking every n-th point could miss the single spike, so the extremes have to be
// kept.
TEST(SvgChart, CrowdedLinesKeepTheirExtremes) {
  Chart chart;
  chart.title = "many points";
  chart.x_label = "W, gas flow rate (lb/hr)";
  ChartSeries line{"GHP", "GHP", "hp", {}, 0, 0};
  constexpr int kPoints = 1000000;
  for (int i = 0; i < kPoints; ++i) {
    chart.x.push_back(static_cast<float>(i));
    line.y.push_back(static_cast<float>(i % 1000));
  }
  line.y[kPoints / 2] = 5000.0f;  // one spike must stay visible
  chart.series = {line};
  const std::string svg = render_svg(chart);
  // A million coordinate pairs would take several megabytes, so this limit holds only if the line
  // is thinned.
  EXPECT_LT(svg.size(), 200000u);
  EXPECT_EQ(occurrences(svg, "<circle"), 0u);
  // The spike is the top of the y axis: a point of the line sits on the
  // plot's top edge, y = 60.
  const std::size_t line_at = svg.find("<polyline");
  // Must stop the test when there is no line, because substr would throw for npos.
  ASSERT_NE(line_at, std::string::npos);
  const std::string points = svg.substr(line_at, svg.find("/>", line_at) - line_at);
  // The pair is followed by a space inside the list of points, or by the closing quote if it is
  // the last one.
  EXPECT_TRUE(points.find(",60.00 ") != std::string::npos ||
              points.find(",60.00\"") != std::string::npos);
  EXPECT_NE(svg.find(">5000</text>"), std::string::npos);
}

// A single point gives both axes a range of zero width, and scaling by that would divide by zero.
// One point makes no line, so only the marker of each series is left.
TEST(SvgChart, OneXValueStillMakesAnAxis) {
  Chart chart = two_unit_chart();
  // The y values are cut to one as well, to keep each series as long as x.
  chart.x = {100.0f};
  for (ChartSeries& series : chart.series)
    series.y = {42.0f};
  const std::string svg = render_svg(chart);
  EXPECT_EQ(occurrences(svg, "<polyline"), 0u);
  EXPECT_EQ(occurrences(svg, "<circle"), 2u);
  EXPECT_EQ(svg.find("nan"), std::string::npos);
}

}  // namespace
}  // namespace gascomp::formats
