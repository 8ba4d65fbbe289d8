#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sim/AxisTicks.h"

namespace sim {

// One series of a chart: its name and a value per label (or day); `low` and
// `high`, when given, are each value's 95% interval, drawn as a whisker.
struct ChartSeries {
  std::string name;
  std::vector<double> values;
  std::vector<double> low, high;
};

// Plain inline SVG charts for the report's pages: the width of the page (the
// drawing scales to its box), a value axis of round ticks from 0 in the
// figures' unit, and each point's value in its tooltip.
class SvgChart {
 public:
  SvgChart(std::string title, Unit unit) : title_(std::move(title)), unit_(unit) {}

  // Lines over the labels (days), one per series.
  std::string Lines(const std::vector<std::string>& labels, const std::vector<ChartSeries>& series) const;
  // Bars per label, the series side by side.
  std::string Bars(const std::vector<std::string>& labels, const std::vector<ChartSeries>& series) const;

 private:
  std::string Frame(const AxisTicks& ticks, const std::string& inside, const std::vector<ChartSeries>& legend) const;
  AxisTicks Ticks(const std::vector<ChartSeries>& series) const;
  double Y(const AxisTicks& ticks, double value) const;

  std::string title_;
  Unit unit_;
};

}  // namespace sim
