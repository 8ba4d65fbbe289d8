/*
 * Builds line and bar charts as SVG text. Lines and Bars both take a value axis from Ticks, place
 * their marks with Y in fixed drawing units, and hand the finished marks to Frame, which adds the
 * title, grid, axis labels and legend. The axis and the marks must share the same ticks, or the
 * marks would not match the grid. Series are coloured by their index, in the marks and in the
 * legend alike, so both must see the series in one order.
 */
#include "sim/SvgChart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "engine/platform/Markup.h"
#include "sim/FigureText.h"

namespace sim {

namespace {

using engine::Markup;

// The drawing's own units; the page scales it to its width.
constexpr double kWidth = 960, kHeight = 280, kLeft = 72, kRight = 16, kTop = 28, kBottom = 40;
// The plot area inside the margins: 960 - 72 - 16 = 872 wide and 280 - 28 - 40 = 212 high.
constexpr double kPlotWidth = kWidth - kLeft - kRight, kPlotHeight = kHeight - kTop - kBottom;
constexpr std::array<const char*, 6> kColours{"#2b6cb0", "#c05621", "#2f855a", "#6b46c1", "#b7791f", "#c53030"};

// One decimal is enough at this drawing size and keeps the text short.
std::string Coord(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

// Colours repeat after six series: index 6 takes the first colour again.
const char* Colour(size_t series) { return kColours[series % kColours.size()]; }

// About a dozen labels under the axis, whatever their count.
size_t LabelEvery(size_t labels) { return std::max<size_t>(1, (labels + 11) / 12); }

// Both ends are drawing coordinates already passed through Y, not values.
std::string Whisker(double x, double yLow, double yHigh, const char* colour) {
  return "<line x1=\"" + Coord(x) + "\" y1=\"" + Coord(yLow) + "\" x2=\"" + Coord(x) + "\" y2=\"" + Coord(yHigh) +
         "\" stroke=\"" + colour + "\" stroke-width=\"1.5\"/>";
}

}  // namespace

// The interval ends count too, so that a whisker above its value still fits the axis. The search
// starts at 0, which is also the result when there are no values or none is positive.
AxisTicks SvgChart::Ticks(const std::vector<ChartSeries>& series) const {
  double largest = 0;
  for (const ChartSeries& s : series) {
    for (double v : s.values) largest = std::max(largest, v);
    for (double v : s.high) largest = std::max(largest, v);
  }
  return AxisTicks::For(largest);
}

// SVG's y grows downwards, so 0 lies at 28 + 212 = 240, the top tick at 28 and half of it at 134.
// Clamping keeps a low interval end below 0 on the axis line instead of running into the labels.
double SvgChart::Y(const AxisTicks& ticks, double value) const {
  return kTop + kPlotHeight * (1.0 - std::clamp(value / ticks.top(), 0.0, 1.0));
}

// SVG paints in document order: the grid comes first so that the marks in `inside` lie over it.
// `inside` is inserted as it is, so its builder must already have escaped its text.
std::string SvgChart::Frame(const AxisTicks& ticks, const std::string& inside,
                            const std::vector<ChartSeries>& legend) const {
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " +
                    std::to_string(static_cast<int>(kWidth)) + " " + std::to_string(static_cast<int>(kHeight)) +
                    "\" width=\"100%\" role=\"img\"><title>" + Markup::Escape(title_) + "</title>";
  svg += "<text x=\"" + Coord(kLeft) + "\" y=\"18\" class=\"t\">" + Markup::Escape(title_) + "</text>";
  for (double tick : ticks.Values()) {
    const double y = Y(ticks, tick);
    svg += "<line x1=\"" + Coord(kLeft) + "\" y1=\"" + Coord(y) + "\" x2=\"" + Coord(kWidth - kRight) + "\" y2=\"" +
           Coord(y) + "\" class=\"g\"/>";
    svg += "<text x=\"" + Coord(kLeft - 6) + "\" y=\"" + Coord(y + 4) + "\" class=\"a\" text-anchor=\"end\">" +
           Markup::Escape(ticks.Label(tick, unit_)) + "</text>";
  }
  svg += inside;
  double x = kLeft;
  for (size_t s = 0; s < legend.size(); ++s) {
    svg += "<rect x=\"" + Coord(x) + "\" y=\"" + Coord(kHeight - 14) + "\" width=\"10\" height=\"10\" fill=\"" +
           Colour(s) + "\"/>";
    svg += "<text x=\"" + Coord(x + 14) + "\" y=\"" + Coord(kHeight - 5) + "\" class=\"a\">" +
           Markup::Escape(legend[s].name) + "</text>";
    // The text's width is estimated at 7 units per byte of the name, plus 24 for the square and
    // gaps: a name of 10 letters moves the next entry by 94.
    x += 24 + 7.0 * static_cast<double>(legend[s].name.size());
  }
  return svg + "</svg>\n";
}

std::string SvgChart::Lines(const std::vector<std::string>& labels, const std::vector<ChartSeries>& series) const {
  const AxisTicks ticks = Ticks(series);
  const size_t n = labels.size();
  // The first label sits on the left edge and the last on the right: with 30 labels the step is
  // 872 / 29, about 30.1. A single label goes to the middle, at 508, which also avoids dividing by
  // 0.
  auto xOf = [n](size_t i) {
    return kLeft + (n <= 1 ? kPlotWidth / 2 : kPlotWidth * static_cast<double>(i) / static_cast<double>(n - 1));
  };
  std::string inside;
  for (size_t i = 0; i < n; i += LabelEvery(n))
    inside += "<text x=\"" + Coord(xOf(i)) + "\" y=\"" + Coord(kTop + kPlotHeight + 14) +
              "\" class=\"a\" text-anchor=\"middle\">" + Markup::Escape(labels[i]) + "</text>";
  for (size_t s = 0; s < series.size(); ++s) {
    const ChartSeries& line = series[s];
    std::string points;
    // Stops at the shorter of values and labels, because the tooltip reads labels[i]; a short
    // series ends its line early.
    for (size_t i = 0; i < line.values.size() && i < n; ++i) {
      const double x = xOf(i), y = Y(ticks, line.values[i]);
      points += (points.empty() ? "" : " ") + Coord(x) + "," + Coord(y);
      if (i < line.low.size() && i < line.high.size())
        inside += Whisker(x, Y(ticks, line.low[i]), Y(ticks, line.high[i]), Colour(s));
      inside += "<circle cx=\"" + Coord(x) + "\" cy=\"" + Coord(y) + "\" r=\"2.5\" fill=\"" + Colour(s) + "\"><title>" +
                Markup::Escape(line.name + ", " + labels[i] + ": " + FigureText::Plain(line.values[i], unit_)) +
                "</title></circle>";
    }
    inside += "<polyline fill=\"none\" stroke-width=\"2\" stroke=\"" + std::string(Colour(s)) + "\" points=\"" +
              points + "\"/>";
  }
  return Frame(ticks, inside, series);
}

std::string SvgChart::Bars(const std::vector<std::string>& labels, const std::vector<ChartSeries>& series) const {
  const AxisTicks ticks = Ticks(series);
  // Four labels and two series give groups of 218 and bars of 218 * 0.8 / 2 = 87.2, with a tenth
  // of the group free on each side. The floor of 1 avoids dividing by 0 without labels or series.
  const double groupWidth = kPlotWidth / static_cast<double>(std::max<size_t>(labels.size(), 1));
  const double barWidth = groupWidth * 0.8 / static_cast<double>(std::max<size_t>(series.size(), 1));
  std::string inside;
  for (size_t l = 0; l < labels.size(); ++l) {
    const double groupX = kLeft + groupWidth * static_cast<double>(l) + groupWidth * 0.1;
    for (size_t s = 0; s < series.size(); ++s) {
      // A series shorter than the labels gets a bar of no height, so the other bars keep their
      // places in the group.
      const double v = l < series[s].values.size() ? series[s].values[l] : 0.0;
      const double top = Y(ticks, v), x = groupX + barWidth * static_cast<double>(s);
      inside += "<rect x=\"" + Coord(x) + "\" y=\"" + Coord(top) + "\" width=\"" + Coord(barWidth) + "\" height=\"" +
                Coord(kTop + kPlotHeight - top) + "\" fill=\"" + Colour(s) + "\"><title>" +
                Markup::Escape(labels[l] + ", " + series[s].name + ": " + FigureText::Plain(v, unit_)) +
                "</title></rect>";
      // A fixed dark stroke, since the lower half of a whisker in the series' colour would vanish
      // into its own bar.
      if (l < series[s].low.size() && l < series[s].high.size())
        inside += Whisker(x + barWidth / 2, Y(ticks, series[s].low[l]), Y(ticks, series[s].high[l]), "#1a202c");
    }
    if (l % LabelEvery(labels.size()) == 0)
      inside += "<text x=\"" + Coord(groupX + groupWidth * 0.4) + "\" y=\"" + Coord(kTop + kPlotHeight + 14) +
                "\" class=\"a\" text-anchor=\"middle\">" + Markup::Escape(labels[l]) + "</text>";
  }
  return Frame(ticks, inside, series);
}

}  // namespace sim
