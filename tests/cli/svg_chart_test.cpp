// The chart, in process: axes and series named, gaps for values that are
// not finite, crowded lines thinned to their extremes, and well-formed XML.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "formats/svg_chart.h"
#include "tests/cli/chart_tools.h"
#include "tests/support/scratch_dir.h"

namespace gascomp::formats {
namespace {

ChartSeries series_of(std::string name, std::string label, std::string unit, std::size_t colour = 0,
                      std::size_t dash = 0) {
  ChartSeries series;
  series.name = std::move(name);
  series.label = std::move(label);
  series.unit = std::move(unit);
  series.colour = colour;
  series.dash = dash;
  return series;
}

Chart two_unit_chart() {
  Chart chart;
  chart.title = "a & b.dat";
  chart.subtitle = "adiabatic calculation; W = 25000 lb/hr, P1 = 14.7 psia";
  chart.x_label = "P2, outlet pressure (psia)";
  for (int i = 0; i <= 18; ++i)
    chart.x.push_back(20.0f + 10.0f * static_cast<float>(i));
  ChartSeries ghp = series_of("GHP", "GHP, gas horsepower (hp)", "hp");
  ChartSeries t2 = series_of("T2",
                             "T2, outlet temperature (\xC2\xB0"
                             "F)",
                             "F", 1, 1);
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
  EXPECT_NE(svg.find(">GHP (hp)</text>"), std::string::npos);  // left axis
  EXPECT_NE(svg.find(">T2 (\xC2\xB0"
                     "F)</text>"),
            std::string::npos);  // right axis
  // The legend: each line's unit and axis.
  EXPECT_NE(svg.find(">GHP, gas horsepower (hp), left axis</text>"), std::string::npos);
  EXPECT_NE(svg.find(">T2, outlet temperature (\xC2\xB0"
                     "F), right axis</text>"),
            std::string::npos);
  EXPECT_NE(svg.find("<title>a &amp; b.dat</title>"), std::string::npos);
  EXPECT_NE(svg.find(" font-size=\"16\">a &amp; b.dat</text>"), std::string::npos);
  EXPECT_NE(svg.find(" class=\"subtitle\">adiabatic calculation; W = 25000 lb/hr, P1 = 14.7 "
                     "psia</text>"),
            std::string::npos);
  EXPECT_EQ(occurrences(svg, "class=\"series\""), 2u);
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
  chart.title = "quotes \" ' and <angle> brackets & \x01 control, \xFF and \xC3 not UTF-8";
  dir.write("chart.svg", render_svg(chart));
  EXPECT_EQ(testing::run_tool({testing::kXmllint, "--noout", dir.file("chart.svg")}), 0);
}

// Text that is not UTF-8 cannot stand in an XML document: each stray
// byte is U+FFFD, well-formed sequences stay.
TEST(SvgChart, TextIsUtf8) {
  Chart chart = two_unit_chart();
  chart.title = "caf\xC3\xA9 \xE9t\xE9 \xED\xA0\x80";
  const std::string svg = render_svg(chart);
  EXPECT_NE(svg.find("<title>caf\xC3\xA9 \xEF\xBF\xBDt\xEF\xBF\xBD "
                     "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD</title>"),
            std::string::npos);
}

// A long subtitle is broken after its commas into lines within the width,
// and the plot moves down under it; long legends take one column.
TEST(SvgChart, LongSubtitlesAndLegendsMakeRoom) {
  Chart chart = two_unit_chart();
  const std::string plot_top_one_line = " y=\"77.00\" width=";  // the frame under one line
  EXPECT_NE(render_svg(chart).find(plot_top_one_line), std::string::npos);
  chart.subtitle.clear();
  for (int n = 0; n < 12; ++n)
    chart.subtitle +=
        (n == 0 ? "" : ", ") + std::string("input") + std::to_string(n) + " = 12345.678";
  const std::string svg = render_svg(chart);
  EXPECT_EQ(occurrences(svg, "class=\"subtitle\""), 2u);
  EXPECT_NE(svg.find(">input0 = 12345.678, "), std::string::npos);
  EXPECT_NE(svg.find(" y=\"94.00\" width="), std::string::npos);  // two lines down
  std::size_t at = 0;
  while ((at = svg.find("class=\"subtitle\">", at)) != std::string::npos) {
    at += 18;
    EXPECT_LE(svg.find("</text>", at) - at, 120u);
  }

  // Two columns while the legend texts are short, one when they are not.
  const auto legend_x = [](const std::string& text) {
    std::vector<std::string> xs;
    for (std::size_t at = text.find("<g class=\"legend\">"); at != std::string::npos;
         at = text.find("<g class=\"legend\">", at + 1)) {
      const std::size_t x = text.find("x1=\"", at) + 4;
      xs.push_back(text.substr(x, text.find('"', x) - x));
    }
    return xs;
  };
  EXPECT_EQ(legend_x(svg), (std::vector<std::string>{"100.00", "450.00"}));
  chart.series[1].context =
      "T1 = 40 \xC2\xB0"
      "F, MW = 16.04 lb/lb-mole";
  const std::string one_column = render_svg(chart);
  EXPECT_EQ(legend_x(one_column), (std::vector<std::string>{"100.00", "100.00"}));
  EXPECT_NE(one_column.find("right axis; T1 = 40 \xC2\xB0"
                            "F, MW = 16.04 lb/lb-mole</text>"),
            std::string::npos);
}

TEST(SvgChart, OnlyNamesEndingInSvgAreCharts) {
  struct Name {
    const char* path;
    bool svg;
  };
  for (const Name& name :
       {Name{"c.svg", true}, Name{"C.SVG", true}, Name{"dir/c.sVg", true}, Name{"dir\\c.svg", true},
        Name{"a.b.svg", true}, Name{"c.png", false}, Name{"c.svg.png", false},
        Name{"c.svgz", false}, Name{"csvg", false}, Name{".svg", false}, Name{"dir/.svg", false},
        Name{"", false}, Name{"c.sv", false}}) {
    EXPECT_EQ(is_svg_file_name(name.path), name.svg) << name.path;
  }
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

TEST(SvgChart, CrowdedLinesKeepTheirExtremes) {
  Chart chart;
  chart.title = "many points";
  chart.x_label = "W, gas flow rate (lb/hr)";
  ChartSeries line = series_of("GHP", "GHP", "hp");
  constexpr int kPoints = 1000000;
  for (int i = 0; i < kPoints; ++i) {
    chart.x.push_back(static_cast<float>(i));
    line.y.push_back(static_cast<float>(i % 1000));
  }
  line.y[kPoints / 2] = 5000.0f;  // one spike must stay visible
  chart.series = {line};
  const std::string svg = render_svg(chart);
  EXPECT_LT(svg.size(), 200000u);
  EXPECT_EQ(occurrences(svg, "<circle"), 0u);
  // The spike is the top of the y axis: a point of the line sits on the
  // plot's top edge, y = 60.
  const std::size_t line_at = svg.find("<polyline");
  ASSERT_NE(line_at, std::string::npos);
  const std::string points = svg.substr(line_at, svg.find("/>", line_at) - line_at);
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

// The x values of a series' first line, in the order drawn.
std::vector<double> first_line_xs(const std::string& svg) {
  std::vector<double> xs;
  const std::size_t at = svg.find("points=\"");
  if (at == std::string::npos) return xs;
  std::size_t next = at + 8;
  const std::size_t end = svg.find('"', next);
  while (next < end) {
    xs.push_back(std::stod(svg.substr(next)));
    next = svg.find(' ', next);
    if (next == std::string::npos || next > end) break;
    ++next;
  }
  return xs;
}

// A series with its own x values: the same as the chart's draws the same
// bytes; others, in any order, are drawn point to point, and the x axis
// covers them; a y value without a finite x does not widen its axis.
TEST(SvgChart, SeriesMayHaveTheirOwnXValues) {
  Chart chart = two_unit_chart();
  const std::string shared = render_svg(chart);
  for (ChartSeries& series : chart.series)
    series.x = chart.x;
  EXPECT_EQ(render_svg(chart), shared);

  Chart path;
  path.title = "a path";
  path.x_label = "s";
  ChartSeries loop = series_of("T", "T", "K");
  loop.x = {0.0f, 3.0f, 3.0f, -2.0f, NAN};
  loop.y = {10.0f, 20.0f, 30.0f, 15.0f, 5000.0f};
  path.series = {loop};
  const std::string svg = render_svg(path);
  // x from -2 to 3 by 1, y from 10 to 30: the value at a NaN x is left out.
  for (const char* label : {">-2</text>", ">3</text>", ">10</text>", ">30</text>"})
    EXPECT_NE(svg.find(label), std::string::npos) << label;
  EXPECT_EQ(svg.find(">5000</text>"), std::string::npos);
  const std::vector<double> xs = first_line_xs(svg);
  ASSERT_EQ(xs.size(), 4u) << svg;
  EXPECT_LT(xs[0], xs[1]);
  EXPECT_EQ(xs[1], xs[2]);
  EXPECT_LT(xs[3], xs[0]);  // back to the left of the start

  // A series of the chart's x and one of its own: the axis covers both.
  Chart mixed = two_unit_chart();  // x from 20 to 200
  mixed.series[1].x.assign(mixed.x.size(), 0.0f);
  mixed.series[1].x.back() = 400.0f;
  const std::string both = render_svg(mixed);
  EXPECT_NE(both.find(">0</text>"), std::string::npos);
  EXPECT_NE(both.find(">400</text>"), std::string::npos);
}

// Limits: a dashed line across the plot at the value on its unit's axis,
// the axis widened to it, the label at its right end (the second limit's
// at the left end; below the line at the very top), each listed in the legend; one in a unit no
// series has, or not finite, is only listed.
TEST(SvgChart, LimitsAreLinesAcrossThePlot) {
  Chart chart = two_unit_chart();  // GHP 200 to 2000 hp, left; T2 80 to 260 F, right
  chart.limits = {{"driver rating", "hp", 3000.0f},
                  {"T2 limit", "F", 150.0f},
                  {"in kW", "kW", 10.0f},
                  {"not finite", "hp", NAN}};
  const std::string svg = render_svg(chart);
  EXPECT_NE(svg.find(">3000</text>"), std::string::npos);  // the left axis reaches it
  EXPECT_EQ(occurrences(svg, "<g class=\"limit\">"), 2u);
  // 3000 hp is the axis's top: the plot's top edge under one subtitle line.
  EXPECT_NE(svg.find("<line x1=\"100.00\" y1=\"77.00\" x2=\"800.00\" y2=\"77.00\" "
                     "stroke=\"#8b0000\" stroke-width=\"1\" stroke-dasharray=\"6 3\"/>"),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("<text x=\"796.00\" y=\"90.00\" text-anchor=\"end\" fill=\"#8b0000\">driver "
                     "rating</text>"),
            std::string::npos);
  // 150 F on the right axis from 50 to 300: 0.6 of the height up.
  const double y = 77.0 + 380.0 * (1 - (150.0 - 50.0) / 250.0);
  char at[128];
  std::snprintf(at, sizeof at, "y1=\"%.2f\"", y);
  EXPECT_NE(svg.find(at), std::string::npos) << at;
  std::snprintf(at, sizeof at,
                "<text x=\"104.00\" y=\"%.2f\" text-anchor=\"start\" fill=\"#8b0000\">T2 limit",
                y - 4);
  EXPECT_NE(svg.find(at), std::string::npos) << at;
  for (const char* legend :
       {">driver rating, left axis</text>", ">T2 limit, right axis</text>",
        ">in kW (no axis in its unit)</text>", ">not finite, left axis (no finite value)</text>"})
    EXPECT_NE(svg.find(legend), std::string::npos) << legend;
  EXPECT_EQ(occurrences(svg, "<g class=\"legend\">"), 6u);
  // Two more legend rows: 40 pixels taller than without limits.
  const auto height = [](const std::string& text) {
    const std::size_t h = text.find("height=\"") + 8;
    return std::stoi(text.substr(h));
  };
  Chart without = two_unit_chart();
  EXPECT_EQ(height(svg), height(render_svg(without)) + 40);
  if (!testing::have_tool(testing::kXmllint)) GTEST_SKIP() << "xmllint missing (libxml2-utils)";
  testing::ScratchDir dir;
  dir.write("limits.svg", svg);
  EXPECT_EQ(testing::run_tool({testing::kXmllint, "--noout", dir.file("limits.svg")}), 0);
}

// Which points get a circle: each of a short line by default, none of a
// long one; or none, the line's two ends, or each, as asked. A point
// alone between gaps always has one.
TEST(SvgChart, MarksOnRequest) {
  struct Case {
    ChartMarks marks;
    std::size_t points;
    bool gaps;  // a gap after the first point and in the middle
    std::size_t circles;
  };
  for (const Case& c :
       {Case{ChartMarks::automatic, 19, false, 19}, Case{ChartMarks::automatic, 100, false, 0},
        Case{ChartMarks::none, 19, false, 0}, Case{ChartMarks::none, 19, true, 1},
        Case{ChartMarks::ends, 19, false, 2},
        Case{ChartMarks::ends, 100, true, 2},  // the lone first, the last
        Case{ChartMarks::ends, 1, false, 1}, Case{ChartMarks::each, 100, false, 100},
        Case{ChartMarks::each, 19, true, 17}}) {
    Chart chart;
    chart.title = "marks";
    ChartSeries line = series_of("y", "y", "m");
    for (std::size_t i = 0; i < c.points; ++i) {
      chart.x.push_back(static_cast<float>(i));
      line.y.push_back(static_cast<float>(i * i));
    }
    if (c.gaps) line.y[1] = line.y[c.points / 2] = NAN;
    line.marks = c.marks;
    chart.series = {line};
    const std::string svg = render_svg(chart);
    EXPECT_EQ(occurrences(svg, "<circle"), c.circles)
        << static_cast<int>(c.marks) << " " << c.points << (c.gaps ? " with gaps" : "");
  }
}

}  // namespace
}  // namespace gascomp::formats
