/*
 * Turns a chart's largest value into a round step, a top and a decimal count, from which the tick
 * values and labels follow.
 */
#include "sim/AxisTicks.h"

#include <cmath>

#include "sim/FigureText.h"

namespace sim {

AxisTicks AxisTicks::For(double largest, int wanted) {
  // Written as a negation so that NaN lands here too.
  if (!(largest > 0) || !std::isfinite(largest)) return AxisTicks(0.25, 1.0, 2);
  const double raw = largest / std::max(wanted, 1);
  int exponent = static_cast<int>(std::floor(std::log10(raw)));
  double mantissa = 10;
  // For 1020 and 4 wanted, raw is 255: 250 falls short, so the step is 500 and the top 1500.
  for (double nice : {1.0, 2.0, 2.5, 5.0, 10.0})
    if (nice * std::pow(10.0, exponent) >= raw * (1 - 1e-9)) {
      mantissa = nice;
      break;
    }
  // Ten becomes 1 of the next power, since the decimals are counted from the exponent.
  if (mantissa == 10) {
    mantissa = 1;
    ++exponent;
  }
  const double step = mantissa * std::pow(10.0, exponent);
  // 2.5 x 10^k is written with one decimal more than 10^k.
  const int decimals = std::max(0, -exponent + (mantissa == 2.5 ? 1 : 0));
  return AxisTicks(step, std::ceil(largest / step - 1e-9) * step, decimals);
}

std::vector<double> AxisTicks::Values() const {
  std::vector<double> values;
  const int steps = static_cast<int>(std::lround(top_ / step_));
  for (int i = 0; i <= steps; ++i) values.push_back(step_ * i);
  return values;
}

std::string AxisTicks::Label(double value, Unit unit) const {
  switch (unit) {
    case Unit::Money:
      return FigureText::Money(value, std::max(decimals_, step_ < 1 ? 2 : 0));
    case Unit::Share:
      // A step of 0.025 has three decimals, so its share reads "2.5%".
      return FigureText::Fixed(value * 100, std::max(0, decimals_ - 2)) + "%";
    case Unit::Number:
      break;
  }
  return FigureText::Fixed(value, decimals_);
}

}  // namespace sim
