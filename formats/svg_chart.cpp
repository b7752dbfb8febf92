/*
 * Draws a chart of line series and limits as one SVG document, returned as a string. render_svg
 * first settles everything the layout depends on (units and their axes, value ranges, legend
 * texts, total height), because the opening tag already states the height; only then does it
 * append elements, in painting order, to a single string that the small helpers extend. Values
 * pass from Range through nice_axis to an Axis, and Frame turns them into pixels. line_runs cuts
 * each series at its gaps and thins it before it is written. A check for SVG file names and the
 * wording of a legend entry are offered beside it.
 */
#include "formats/svg_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

#include "formats/quantity.h"
#include "formats/utf8_text.h"

namespace gascomp::formats {
namespace {

constexpr double kWidth = 900.0;
constexpr double kPlotTop = 60.0;
constexpr double kPlotHeight = 380.0;
constexpr double kPlotLeft = 100.0;
constexpr double kSubtitleRow = 17.0;
// A subtitle line holds at most this many characters (at 13 px, about 7 px
// each, within the chart's width).
constexpr std::size_t kSubtitleCharacters = 120;
constexpr double kLegendRow = 20.0;
// Legend texts of at most this many characters go in two columns, longer
// ones in one.
constexpr std::size_t kLegendColumnCharacters = 44;
constexpr int kTargetTicks = 6;
// Lines with more points are thinned to the extremes of each half pixel.
constexpr double kPointsPerPixel = 2.0;
// A limit's line and label: thin, dashed, dark red.
constexpr const char* kLimitColour = "#8b0000";
constexpr const char* kLimitStyle =
    "stroke=\"#8b0000\" stroke-width=\"1\" stroke-dasharray=\"6 3\"";
// A limit's label sits above its line, or below it this close to the top.
constexpr double kLimitLabelRoom = 14.0;

// Needs a colour for each of the kMaxChartSeries places: an entry left out would be a null
// pointer, which render_svg would then turn into a std::string.
constexpr const char* kColours[kMaxChartSeries] = {
    "#1f77b4", "#d62728", "#2ca02c", "#ff7f0e", "#9467bd", "#8c564b", "#e377c2", "#7f7f7f",
    "#bcbd22", "#17becf", "#393b79", "#637939", "#8c6d31", "#843c39", "#7b4173", "#3182bd",
};

// Each pattern starts with a space so that it can be appended straight after another attribute;
// the empty one gives a solid line.
constexpr const char* kDashes[] = {
    "",
    " stroke-dasharray=\"8 4\"",
    " stroke-dasharray=\"2 3\"",
    " stroke-dasharray=\"10 3 2 3\"",
};

std::string xml_escaped(std::string_view text) {
  std::string out;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (static_cast<unsigned char>(c) >= 0x80) {
      // XML is UTF-8 here: each stray byte stands as U+FFFD.
      const std::size_t length = utf8_sequence_length(text, at);
      if (length == 0) {
        out += kReplacementCharacter;
      } else {
        out.append(text.substr(at, length));
        // The loop's own ++at steps over the last byte of the sequence, hence one less here.
        at += length - 1;
      }
      continue;
    }
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        // XML 1.0 has no place for control characters other than tab and line ends.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') {
          out += '?';
        } else {
          out += c;
        }
    }
  }
  return out;
}

// Characters, not bytes, of UTF-8 text.
std::size_t character_count(std::string_view text) {
  // UTF-8 continuation bytes have 10 as their top bits and are not counted: the degree sign and
  // "F" take three bytes but count as 2.
  std::size_t count = 0;
  for (const char c : text)
    count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

// `text` broken after its commas and semicolons into lines of at most
// `width` characters where it can be.
std::vector<std::string> broken_lines(std::string_view text, std::size_t width) {
  // A piece keeps its comma or semicolon, and a piece longer than `width` stays whole on its line.
  // With a width of 4, "a, b; c" gives "a," and then "b; c": adding " b;" to "a," would make 5
  // characters.
  std::vector<std::string> lines;
  std::string line;
  while (!text.empty()) {
    std::size_t end = text.find_first_of(",;");
    end = end == std::string_view::npos ? text.size() : end + 1;
    const std::string_view piece = text.substr(0, end);
    text.remove_prefix(end);
    if (!line.empty() && character_count(line) + character_count(piece) > width) {
      lines.push_back(line);
      line.clear();
    }
    // Spaces are dropped only at the start of a line. For a piece of nothing but spaces the search
    // returns npos, and std::min brings that back to the piece's size, since substr throws on a
    // start beyond the end.
    line +=
        line.empty() ? piece.substr(std::min(piece.find_first_not_of(' '), piece.size())) : piece;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// snprintf writes at most 63 characters and the terminator, so an enormous value is cut short
// instead of running past the buffer.
std::string number(double value, int decimals = 2) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// Smallest and largest finite value seen. It starts inside out, so the first value taken sets both
// ends, and a range that took none reports itself empty.
struct Range {
  double low = std::numeric_limits<double>::infinity();
  double high = -std::numeric_limits<double>::infinity();

  void take(float value) {
    // One infinity would stretch the axis without end, so it is left out along with NaN.
    if (!std::isfinite(value)) return;
    low = std::min(low, static_cast<double>(value));
    high = std::max(high, static_cast<double>(value));
  }
  bool empty() const { return low > high; }
};

// An axis: its ends, tick step and tick decimals, chosen as 1, 2 or 5 times
// a power of ten.
struct Axis {
  double low = 0.0;
  double high = 1.0;
  double step = 0.2;
  int decimals = 1;
  bool scientific = false;
};

// Widens a data range to whole tick steps. For 0 to 14.7 the raw step is 14.7 / 6 = 2.45, the
// magnitude 1 and the factor 2, so the step is 2 and the axis runs from 0 to 16 without decimals.
// The result has high above low, which Frame relies on when it divides by the difference.
Axis nice_axis(Range range) {
  if (range.empty()) range = {0.0, 1.0};
  // A single value still needs an axis of some length: 100 alone gives 95 to 105, and 0 alone
  // gives -1 to 1, as five percent of zero would add nothing.
  if (range.low == range.high) {
    const double pad = range.low == 0.0 ? 1.0 : std::abs(range.low) * 0.05;
    range = {range.low - pad, range.high + pad};
  }
  // Ranges beyond what a double steps through: no nice ticks, just the ends.
  const double span = range.high - range.low;
  Axis axis;
  if (!std::isfinite(span) || span <= 0.0) {
    axis.low = range.low;
    axis.high = range.high;
    // A step of zero tells ticks() to return just the two ends.
    axis.step = 0.0;
    axis.scientific = true;
    return axis;
  }
  const double raw = span / kTargetTicks;
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  const double fraction = raw / magnitude;
  const double factor = fraction < 1.5 ? 1.0 : fraction < 3.0 ? 2.0 : fraction < 7.0 ? 5.0 : 10.0;
  axis.step = factor * magnitude;
  axis.low = std::floor(range.low / axis.step) * axis.step;
  axis.high = std::ceil(range.high / axis.step) * axis.step;
  // Rounding must not leave an axis of no length, since px and py divide by it.
  if (axis.high <= axis.low) axis.high = axis.low + axis.step;
  // A step of 0.2 has a logarithm of about -0.7, rounded down to -1, so one decimal; a step of 20
  // gives -1, raised to 0. The small addend keeps a step such as 0.001, whose logarithm may come
  // out a hair below -3, from gaining a needless decimal.
  axis.decimals = std::max(0, static_cast<int>(-std::floor(std::log10(axis.step) + 1e-9)));
  const double largest = std::max(std::abs(axis.low), std::abs(axis.high));
  axis.scientific = largest >= 1e9 || axis.decimals > 6;
  return axis;
}

// Ticks are computed as low plus a multiple of the step, so the one meant to be zero can miss it
// by a rounding error; anything under a millionth of a step is taken as zero.
std::string tick_label(const Axis& axis, double value) {
  if (std::abs(value) < axis.step * 1e-6) value = 0.0;  // no "-0.0"
  char text[64];
  if (axis.scientific) {
    std::snprintf(text, sizeof text, "%.3g", value);
  } else {
    std::snprintf(text, sizeof text, "%.*f", axis.decimals, value);
  }
  return text;
}

std::vector<double> ticks(const Axis& axis) {
  if (axis.step <= 0.0) return {axis.low, axis.high};
  std::vector<double> values;
  // The quotient can fall just short of a whole number, so it is rounded, not truncated; otherwise
  // the last tick could go missing.
  const auto count = static_cast<long>(std::llround((axis.high - axis.low) / axis.step));
  // Each tick is worked out from n instead of by repeated addition, so rounding errors do not pile
  // up. Both ends are included: an axis from 0 to 16 in steps of 2 has 9 ticks.
  for (long n = 0; n <= count; ++n)
    values.push_back(axis.low + static_cast<double>(n) * axis.step);
  return values;
}

// The plot area in pixels and the x axis that spans it. The y axis is passed to py because two of
// them can share the area. render_svg must set `right` and `x` before px is used.
struct Frame {
  double left = kPlotLeft;
  double right = 0.0;
  double top = kPlotTop;
  double bottom = kPlotTop + kPlotHeight;
  Axis x;

  // With the edges at 100 and 860 and an axis from 0 to 16, the value 8 lands at 100 + 0.5 * 760 =
  // 480.
  double px(double value) const {
    return left + (value - x.low) / (x.high - x.low) * (right - left);
  }
  // SVG's y grows downwards, so larger values are subtracted from the bottom edge: between 60 and
  // 440, the value 4 on an axis from 0 to 16 lands at 440 - 0.25 * 380 = 345.
  double py(const Axis& y, double value) const {
    return bottom - (value - y.low) / (y.high - y.low) * (bottom - top);
  }
};

// The points of one line, as runs of finite values, thinned where they
// crowd: of each run of points in the same half pixel column, the first,
// the lowest, the highest and the last, in their order.
std::vector<std::vector<std::pair<double, double>>> line_runs(const Frame& frame, const Axis& y,
                                                              const std::vector<float>& xs,
                                                              const std::vector<float>& ys) {
  std::vector<std::vector<std::pair<double, double>>> runs;
  std::vector<std::pair<double, double>> run;
  const std::size_t count = std::min(xs.size(), ys.size());
  // A plot 760 pixels wide has 1520 half pixel columns; a series of up to that many points is
  // drawn whole.
  const bool thin = count > static_cast<std::size_t>(kPointsPerPixel * (frame.right - frame.left));
  std::size_t first = 0;
  std::size_t lowest = 0;
  std::size_t highest = 0;
  std::size_t last = 0;
  long column = std::numeric_limits<long>::min();
  bool open = false;
  const auto point = [&](std::size_t i) { return std::pair(frame.px(xs[i]), frame.py(y, ys[i])); };
  // Adds the open column's points to the run. Sorting the indices restores the order of the data,
  // and equal neighbours are skipped: first 10, lowest 12, highest 11 and last 12 give points 10,
  // 11 and 12. It must run before a run is stored, or that column's points would be missing from
  // it.
  const auto close_column = [&] {
    if (!open) return;
    std::size_t picked[] = {first, lowest, highest, last};
    std::sort(std::begin(picked), std::end(picked));
    for (std::size_t n = 0; n < 4; ++n) {
      if (n == 0 || picked[n] != picked[n - 1]) run.push_back(point(picked[n]));
    }
    open = false;
  };
  for (std::size_t i = 0; i < count; ++i) {
    // A value that is not finite in either coordinate ends the run, so the line shows a gap there
    // and is not drawn across it.
    if (!std::isfinite(xs[i]) || !std::isfinite(ys[i])) {
      close_column();
      if (!run.empty()) runs.push_back(std::move(run));
      // A moved-from vector has no promised contents; clearing it makes it a fresh, empty run.
      run.clear();
      continue;
    }
    if (!thin) {
      run.push_back(point(i));
      continue;
    }
    const auto here = static_cast<long>(std::floor(frame.px(xs[i]) * kPointsPerPixel));
    // Only neighbouring points are grouped, so x need not be in order: a line that turns back into
    // an earlier column opens a new group there.
    if (!open || here != column) {
      close_column();
      column = here;
      first = lowest = highest = last = i;
      open = true;
      continue;
    }
    if (ys[i] < ys[lowest]) lowest = i;
    if (ys[i] > ys[highest]) highest = i;
    last = i;
  }
  close_column();
  if (!run.empty()) runs.push_back(std::move(run));
  return runs;
}

// `content` is escaped here, but `anchor` and `extra` go in as they are: `extra` must be finished
// attribute text that begins with a space.
void text(std::string& svg, double x, double y, std::string_view anchor, std::string_view content,
          std::string_view extra = {}) {
  svg += "<text x=\"" + number(x) + "\" y=\"" + number(y) + "\" text-anchor=\"" +
         std::string(anchor) + "\"" + std::string(extra) + ">" + xml_escaped(content) + "</text>\n";
}

// `style` is finished attribute text, written unescaped; the space before it is supplied here.
void line(std::string& svg, double x1, double y1, double x2, double y2, std::string_view style) {
  svg += "<line x1=\"" + number(x1) + "\" y1=\"" + number(y1) + "\" x2=\"" + number(x2) +
         "\" y2=\"" + number(y2) + "\" " + std::string(style) + "/>\n";
}

// The names of the series on one axis and their unit: "GHP, BHP (hp)".
std::string axis_title(const Chart& chart, std::string_view unit) {
  std::string names;
  std::vector<std::string> seen;
  for (const ChartSeries& series : chart.series) {
    if (series.unit != unit) continue;
    // Several series can show the same quantity; its name stands once in the title.
    if (std::find(seen.begin(), seen.end(), series.name) != seen.end()) continue;
    seen.push_back(series.name);
    if (!names.empty()) names += ", ";
    names += series.name;
  }
  const std::string suffix = unit_suffix(unit);
  return suffix.empty() ? names : names + " " + suffix;
}

// The x values a series is drawn at: its own, or the chart's.
const std::vector<float>& x_values(const Chart& chart, const ChartSeries& series) {
  // Returns a reference into the chart or the series, valid only as long as that object lives.
  return series.x.empty() ? chart.x : series.x;
}

// Where a limit is drawn: the axis of its unit (0 left, 1 right), if any.
std::optional<std::size_t> limit_axis(const std::vector<std::string>& units,
                                      const ChartLimit& limit) {
  for (std::size_t a = 0; a < units.size() && a < 2; ++a)
    if (units[a] == limit.unit) return a;
  return std::nullopt;
}

std::string limit_legend(const ChartLimit& limit, std::optional<std::size_t> axis) {
  if (!axis) return limit.label + " (no axis in its unit)";
  std::string text = limit.label + (*axis == 0 ? ", left axis" : ", right axis");
  if (!std::isfinite(limit.value)) text += " (no finite value)";
  return text;
}

// The circles of one run of a line (`first`, `last`: whether it is the
// line's first or last run).
void marks(std::string& svg, const std::vector<std::pair<double, double>>& run, bool each,
           ChartMarks kind, bool first, bool last, const std::string& colour) {
  const auto circle = [&](const std::pair<double, double>& at) {
    svg += "<circle cx=\"" + number(at.first) + "\" cy=\"" + number(at.second) +
           "\" r=\"3\" fill=\"" + colour + "\"/>\n";
  };
  // A run of one point has no line to show it, so it gets its circle whatever marks were asked
  // for.
  if (each || run.size() == 1) {
    for (const auto& at : run)
      circle(at);
    return;
  }
  // `run` must not be empty here, which holds for what line_runs returns. With `ends`, only the
  // outer ends of the whole line are marked, not the edges of gaps between runs.
  if (kind != ChartMarks::ends) return;
  if (first) circle(run.front());
  if (last) circle(run.back());
}

}  // namespace

bool is_svg_file_name(std::string_view path) {
  constexpr std::string_view kExtension = ".svg";
  const std::size_t name = path.find_last_of("/\\") + 1;  // 0 when there is no directory
  // The name needs at least one character before the extension: ".svg" has 4 characters where 5
  // are required and is refused, while "a.SVG" passes. Counting from `name` refuses "out/.svg" as
  // well.
  if (path.size() < name + kExtension.size() + 1) return false;
  const std::string_view end = path.substr(path.size() - kExtension.size());
  for (std::size_t n = 0; n < kExtension.size(); ++n) {
    const char c = end[n] >= 'A' && end[n] <= 'Z' ? static_cast<char>(end[n] - 'A' + 'a') : end[n];
    if (c != kExtension[n]) return false;
  }
  return true;
}

std::string legend_text(const ChartSeries& series, bool right_axis) {
  std::string text = series.label + (right_axis ? ", right axis" : ", left axis");
  if (!series.context.empty()) text += "; " + series.context;
  return text;
}

std::string render_svg(const Chart& chart) {
  // The units of the two axes, in the order the series name them.
  std::vector<std::string> units;
  // The first unit named takes the left axis and the second the right one, so the order of the
  // series decides the sides.
  for (const ChartSeries& series : chart.series) {
    if (std::find(units.begin(), units.end(), series.unit) == units.end()) {
      units.push_back(series.unit);
    }
  }
  const bool right_axis = units.size() > 1;
  const std::vector<std::string> subtitle = broken_lines(chart.subtitle, kSubtitleCharacters);

  Frame frame;
  // Each subtitle line pushes the plot down without shrinking it: two lines put the top at 60 + 34
  // = 94 and the bottom at 474.
  frame.top = kPlotTop + static_cast<double>(subtitle.size()) * kSubtitleRow;
  frame.bottom = frame.top + kPlotHeight;
  // The wider margin makes room for the right axis's tick labels and title.
  frame.right = kWidth - (right_axis ? 100.0 : 40.0);
  Range x_range;
  for (const float x : chart.x)
    x_range.take(x);
  for (const ChartSeries& series : chart.series) {
    for (const float x : series.x)
      x_range.take(x);
  }
  frame.x = nice_axis(x_range);
  Axis y_axes[2];
  for (std::size_t a = 0; a < units.size() && a < 2; ++a) {
    Range range;
    for (const ChartSeries& series : chart.series) {
      if (series.unit != units[a]) continue;
      const std::vector<float>& xs = x_values(chart, series);
      for (std::size_t i = 0; i < series.y.size() && i < xs.size(); ++i) {
        // line_runs leaves out a point whose x is not finite, so its y must not stretch the axis
        // either.
        if (std::isfinite(xs[i])) range.take(series.y[i]);
      }
    }
    for (const ChartLimit& limit : chart.limits) {
      // Limits widen the axis of their unit so that their lines fall within the plot. A limit
      // without an axis compares unequal to every `a`, being an empty optional.
      if (limit_axis(units, limit) == a) range.take(limit.value);
    }
    y_axes[a] = nice_axis(range);
  }

  // Series beyond the maximum get neither line nor legend entry. The entries of the limits follow
  // those of the series, so limit l is found at shown + l further down.
  const std::size_t shown = std::min(chart.series.size(), kMaxChartSeries);
  std::vector<std::string> legends;
  std::size_t legend_columns = 2;
  for (std::size_t s = 0; s < shown; ++s) {
    const ChartSeries& series = chart.series[s];
    // units[0] exists here, because the loop body runs only when there is a series.
    legends.push_back(legend_text(series, series.unit != units[0]));
    if (character_count(legends.back()) > kLegendColumnCharacters) legend_columns = 1;
  }
  for (const ChartLimit& limit : chart.limits) {
    legends.push_back(limit_legend(limit, limit_axis(units, limit)));
    if (character_count(legends.back()) > kLegendColumnCharacters) legend_columns = 1;
  }
  // Division rounded up: 5 entries in 2 columns take (5 + 1) / 2 = 3 rows.
  const auto legend_rows =
      static_cast<double>((legends.size() + legend_columns - 1) / legend_columns);
  // The 70 pixels leave room for the tick labels, 22 below the plot, and the x axis label, 48
  // below it.
  const double legend_top = frame.bottom + 70.0;
  const double height = legend_top + legend_rows * kLegendRow + 20.0;
  const double column_width = (kWidth - 2 * kPlotLeft) / static_cast<double>(legend_columns);
  // Where the n-th legend entry's text line starts.
  const auto legend_place = [&](std::size_t n) {
    return std::pair(kPlotLeft + static_cast<double>(n % legend_columns) * column_width,
                     legend_top + static_cast<double>(n / legend_columns) * kLegendRow);
  };

  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + number(kWidth, 0) + "\" height=\"" +
         number(height, 0) + "\" viewBox=\"0 0 " + number(kWidth, 0) + " " + number(height, 0) +
         "\" font-family=\"sans-serif\" font-size=\"13\">\n";
  svg += "<title>" + xml_escaped(chart.title) + "</title>\n";
  // SVG paints in document order, so the background has to come before everything else that is
  // visible.
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
  text(svg, kWidth / 2, 30.0, "middle", chart.title, " font-size=\"16\"");
  for (std::size_t n = 0; n < subtitle.size(); ++n) {
    text(svg, kWidth / 2, 30.0 + kSubtitleRow * static_cast<double>(n + 1), "middle", subtitle[n],
         " class=\"subtitle\"");
  }

  // Grid, ticks and tick labels.
  const std::string grid = "stroke=\"#dddddd\" stroke-width=\"1\"";
  const std::string tick = "stroke=\"#000000\" stroke-width=\"1\"";
  svg += "<g class=\"x-axis\">\n";
  for (const double value : ticks(frame.x)) {
    const double x = frame.px(value);
    line(svg, x, frame.top, x, frame.bottom, grid);
    line(svg, x, frame.bottom, x, frame.bottom + 6.0, tick);
    text(svg, x, frame.bottom + 22.0, "middle", tick_label(frame.x, value));
  }
  text(svg, (frame.left + frame.right) / 2, frame.bottom + 48.0, "middle", chart.x_label);
  svg += "</g>\n";
  for (std::size_t a = 0; a < units.size() && a < 2; ++a) {
    const Axis& y = y_axes[a];
    const bool left = a == 0;
    const double at = left ? frame.left : frame.right;
    svg += left ? "<g class=\"y-axis\">\n" : "<g class=\"y-axis-right\">\n";
    for (const double value : ticks(y)) {
      const double py = frame.py(y, value);
      // Only the left axis draws grid lines across: the right axis's ticks generally fall at other
      // heights, and a second grid would muddle the first.
      if (left) line(svg, frame.left, py, frame.right, py, grid);
      line(svg, at, py, left ? at - 6.0 : at + 6.0, py, tick);
      text(svg, left ? at - 9.0 : at + 9.0, py + 4.0, left ? "end" : "start", tick_label(y, value));
    }
    // The title is turned about its own anchor point, so it stays centred on the plot's height and
    // reads upwards.
    const double title_x = left ? 22.0 : kWidth - 18.0;
    const double title_y = (frame.top + frame.bottom) / 2;
    text(svg, title_x, title_y, "middle", axis_title(chart, units[a]),
         " transform=\"rotate(-90 " + number(title_x) + " " + number(title_y) + ")\"");
    svg += "</g>\n";
  }
  svg += "<rect x=\"" + number(frame.left) + "\" y=\"" + number(frame.top) + "\" width=\"" +
         number(frame.right - frame.left) + "\" height=\"" + number(frame.bottom - frame.top) +
         "\" fill=\"none\" stroke=\"#000000\" stroke-width=\"1\"/>\n";

  // The lines, clipped to the plot area, and the legend.
  svg += "<clipPath id=\"plot-area\"><rect x=\"" + number(frame.left) + "\" y=\"" +
         number(frame.top) + "\" width=\"" + number(frame.right - frame.left) + "\" height=\"" +
         number(frame.bottom - frame.top) + "\"/></clipPath>\n";
  for (std::size_t s = 0; s < shown; ++s) {
    const ChartSeries& series = chart.series[s];
    const std::size_t a = series.unit == units[0] ? 0 : 1;
    // The remainder keeps any colour or dash number within its table; with 16 colours, number 17
    // uses the same one as 1.
    const std::string colour = kColours[series.colour % kMaxChartSeries];
    const std::string dash = kDashes[series.dash % std::size(kDashes)];
    svg += "<g class=\"series\" clip-path=\"url(#plot-area)\">\n<title>" + xml_escaped(legends[s]) +
           "</title>\n";
    const auto runs = line_runs(frame, y_axes[a], x_values(chart, series), series.y);
    // Counted after thinning, so whether marks appear by themselves depends on the points drawn,
    // not on those in the data.
    std::size_t points = 0;
    for (const auto& run : runs)
      points += run.size();
    const bool each = series.marks == ChartMarks::each ||
                      (series.marks == ChartMarks::automatic && points <= kMaxMarkedPoints);
    for (std::size_t r = 0; r < runs.size(); ++r) {
      const auto& run = runs[r];
      // A polyline needs two points; a lone one is left to marks().
      if (run.size() > 1) {
        svg += "<polyline fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"2\"" + dash +
               " points=\"";
        for (std::size_t i = 0; i < run.size(); ++i) {
          if (i > 0) svg += ' ';
          svg += number(run[i].first) + "," + number(run[i].second);
        }
        svg += "\"/>\n";
      }
      marks(svg, run, each, series.marks, r == 0, r + 1 == runs.size(), colour);
    }
    // The clipped group ends before the legend entry, which lies below the plot area and would
    // otherwise be cut away.
    svg += "</g>\n";
    const auto [lx, ly] = legend_place(s);
    svg += "<g class=\"legend\">\n";
    // The sample line is raised 4 pixels above the text's baseline, to about the middle of the
    // letters.
    line(svg, lx, ly - 4.0, lx + 30.0, ly - 4.0,
         "stroke=\"" + colour + "\" stroke-width=\"2\"" + dash);
    text(svg, lx + 38.0, ly, "start", legends[s] + (points == 0 ? " (no finite values)" : ""));
    svg += "</g>\n";
  }

  // The limits: a line across the plot, its label at the right end (every
  // second one at the left, so that two limits close together stay legible).
  for (std::size_t l = 0; l < chart.limits.size(); ++l) {
    const ChartLimit& limit = chart.limits[l];
    const std::optional<std::size_t> axis = limit_axis(units, limit);
    const std::string& legend = legends[shown + l];
    // A limit with no axis in its unit, or with no finite value, has no height to be drawn at; it
    // still gets its legend entry below, where limit_legend states the reason.
    if (axis && std::isfinite(limit.value)) {
      const double py = frame.py(y_axes[*axis], limit.value);
      svg += "<g class=\"limit\">\n<title>" + xml_escaped(legend) + "</title>\n";
      line(svg, frame.left, py, frame.right, py, kLimitStyle);
      // With the plot's top at 60, a limit at 70 is only 10 pixels below it, so its label goes
      // underneath at 83; one at 100 has its label above, at 96.
      const double label_y = py - frame.top < kLimitLabelRoom ? py + 13.0 : py - 4.0;
      const bool left = l % 2 == 1;
      text(svg, left ? frame.left + 4.0 : frame.right - 4.0, label_y, left ? "start" : "end",
           limit.label, std::string(" fill=\"") + kLimitColour + "\"");
      svg += "</g>\n";
    }
    const auto [lx, ly] = legend_place(shown + l);
    svg += "<g class=\"legend\">\n";
    line(svg, lx, ly - 4.0, lx + 30.0, ly - 4.0, kLimitStyle);
    text(svg, lx + 38.0, ly, "start", legend);
    svg += "</g>\n";
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace gascomp::formats
