#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gascomp::formats {

// Which points of a line get a circle. A point without a neighbour (a run
// of one between gaps) always does: alone it would not show.
enum class ChartMarks {
  automatic,  // every point of a line of few points (kMaxMarkedPoints), none of a longer one
  none,
  ends,  // the line's first and last points
  each,
};

// One line of a chart: its y values, one per x value (non-finite values
// leave a gap), its legend text and the unit of its axis. The legend
// gives the label, the axis the line uses, then the context.
struct ChartSeries {
  std::string name;   // the quantity, as the axis title lists it
  std::string label;  // the quantity with its unit: "GHP, gas horsepower (hp)"
  std::string unit;
  std::vector<float> y;
  std::size_t colour = 0;  // of the chart's palette
  std::size_t dash = 0;    // 0 solid, then dashed, dotted, dash-dotted
  std::string context;     // what else tells the line apart: "T1 = 40 °F"; may be empty
  // The line's own x values, one per y value, in any order (the line
  // goes from point to point); empty: the chart's.
  std::vector<float> x;
  ChartMarks marks = ChartMarks::automatic;
};

// A horizontal line at a fixed value of one axis: a limit the lines are
// compared with ("driver rating", "discharge temperature limit"). The
// axis's range takes it in; a limit in a unit no series has is only listed.
struct ChartLimit {
  std::string label;  // its legend text
  std::string unit;   // the axis it is drawn against, by unit
  float value = 0;
};

// A line chart: the series of the first unit against the left axis, those
// of a second unit (at most one more) against the right axis. The x axis
// covers `x` and every series' own x values.
struct Chart {
  std::string title;
  std::string subtitle;  // broken into lines of the chart's width after its commas
  std::string x_label;
  std::vector<float> x;
  std::vector<ChartSeries> series;
  std::vector<ChartLimit> limits;
};

// Whether `path` names an SVG file, the one kind of picture written: it
// ends in ".svg", in either letter case, after a name.
bool is_svg_file_name(std::string_view path);

// The most lines a chart draws; more would not tell apart.
constexpr std::size_t kMaxChartSeries = 16;

// Lines with at most this many finite points mark each one (ChartMarks::automatic).
constexpr std::size_t kMaxMarkedPoints = 60;

// The legend text of one series: "GHP, gas horsepower (hp), left axis",
// then "; " and its context, if any.
std::string legend_text(const ChartSeries& series, bool right_axis);

// The chart as a stand-alone SVG document.
std::string render_svg(const Chart& chart);

}  // namespace gascomp::formats
