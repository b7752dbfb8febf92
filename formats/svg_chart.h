#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gascomp::formats {

// One line of a chart: its y values, one per x value (non-finite values
// leave a gap), its legend text and the unit of its axis.
struct ChartSeries {
  std::string name;   // the quantity, as the axis title lists it
  std::string label;  // the legend text
  std::string unit;
  std::vector<float> y;
  std::size_t colour = 0;  // of the chart's palette
  std::size_t dash = 0;    // 0 solid, then dashed, dotted, dash-dotted
};

// A line chart: the series of the first unit against the left axis, those
// of a second unit (at most one more) against the right axis.
struct Chart {
  std::string title;
  std::string x_label;
  std::vector<float> x;
  std::vector<ChartSeries> series;
};

// The most lines a chart draws; more would not tell apart.
constexpr std::size_t kMaxChartSeries = 16;

// The chart as a stand-alone SVG document.
std::string render_svg(const Chart& chart);

}  // namespace gascomp::formats
