#pragma once

#include <string>
#include <vector>

namespace sim {

// What a chart's figures are, for their labels: counts and plain numbers,
// money in dollars ("$1.50"), or shares of a whole ("25%").
enum class Unit { Number, Money, Share };

// A chart's value axis from 0: a round step (1, 2, 2.5 or 5 times a power of
// ten) and a top that is a whole number of steps at or above the largest value,
// so the labels read "0, 250, 500" and never "255.4" or "0.07735".
class AxisTicks {
 public:
  // About `wanted` steps up to `largest`; an axis from 0 to 1 when nothing is above 0.
  static AxisTicks For(double largest, int wanted = 4);

  double top() const { return top_; }
  double step() const { return step_; }
  // The tick values from 0 to the top.
  std::vector<double> Values() const;
  // A tick's label, with as many decimals as the step needs.
  std::string Label(double value, Unit unit) const;

 private:
  AxisTicks(double step, double top, int decimals) : step_(step), top_(top), decimals_(decimals) {}

  double step_;
  double top_;
  int decimals_;  // of the step, as written in the unit
};

}  // namespace sim
