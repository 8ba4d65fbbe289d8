#pragma once

#include <optional>
#include <string>

#include "sim/AxisTicks.h"

namespace sim {

// How the report's pages write a figure: money as money ("$1,234.50"), shares
// as percentages, and a figure with its 95% interval as "2.50 ± 0.75", the
// figure given to the interval's precision (two digits of the half-width).
class FigureText {
 public:
  // The half-width of a 95% interval, in standard errors.
  static constexpr double kInterval95 = 1.96;

  static std::string Fixed(double value, int decimals);
  // Dollars with thousands separators: "$1,234.50", "-$0.25".
  static std::string Money(double dollars, int decimals = 2);
  // A figure alone: four digits, whole numbers from 1000 on.
  static std::string Plain(double value, Unit unit);
  // "figure ± half-width" of the 95% interval; the figure alone without an error.
  static std::string WithInterval(double value, std::optional<double> error, Unit unit);

 private:
  static std::string InUnit(double value, int decimals, Unit unit);
};

}  // namespace sim
