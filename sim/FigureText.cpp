/*
 * Writes report figures as plain numbers, money or percentages. WithInterval takes its precision
 * from the half-width of the interval and prints value and half-width with the same decimals;
 * without an error it leaves the choice to Plain, which goes by the value's size.
 */
#include "sim/FigureText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/platform/DigitGroups.h"

namespace sim {

std::string FigureText::Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", std::clamp(decimals, 0, 12), value);
  // "-0" and "-0.00" are 0.
  if (std::string_view(text).find_first_not_of("-0.") == std::string_view::npos && text[0] == '-')
    return std::string(text + 1);
  return text;
}

std::string FigureText::Money(double dollars, int decimals) {
  const std::string digits = Fixed(std::fabs(dollars), decimals);
  // The sign is judged on the rounded digits, so -0.004 at two decimals gives "$0.00".
  const bool negative = dollars < 0 && digits.find_first_not_of("0.") != std::string::npos;
  return (negative ? "-$" : "$") + engine::GroupThousands(digits);
}

std::string FigureText::InUnit(double value, int decimals, Unit unit) {
  switch (unit) {
    case Unit::Money:
      return Money(value, decimals);
    case Unit::Share:
      // The decimals count those of the fraction, and a percentage needs two fewer: 0.1234 at 3
      // gives "12.3%".
      return Fixed(value * 100, std::max(0, decimals - 2)) + "%";
    case Unit::Number:
      break;
  }
  return Fixed(value, decimals);
}

std::string FigureText::Plain(double value, Unit unit) {
  if (unit == Unit::Money) return Money(value, std::fabs(value) >= 1000 ? 0 : 2);
  if (unit == Unit::Share) return Fixed(value * 100, 1) + "%";
  if (value == std::trunc(value) || std::fabs(value) >= 1000) return Fixed(value, 0);
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", value);
  return text;
}

std::string FigureText::WithInterval(double value, std::optional<double> error, Unit unit) {
  if (!error) return Plain(value, unit);
  const double half = kInterval95 * *error;
  // Written as a negation so that a NaN error also lands here, before the logarithm.
  if (!(half > 0))
    return Plain(value, unit) + " ± " + (unit == Unit::Share ? "0%" : unit == Unit::Money ? "$0.00" : "0");
  // Two significant digits of the half-width; a share counts its digits as a percentage.
  const double shown = unit == Unit::Share ? half * 100 : half;
  // A half-width of 0.034 has a floored logarithm of -2 and gets 3 decimals; 12.3 gets none.
  int decimals = shown > 0 ? std::max(0, 1 - static_cast<int>(std::floor(std::log10(shown)))) : 2;
  // Makes up for the two decimals InUnit takes off a share.
  if (unit == Unit::Share) decimals += 2;
  // Money below a thousand dollars keeps its cents.
  if (unit == Unit::Money && std::fabs(value) < 1000) decimals = std::max(decimals, 2);
  return InUnit(value, decimals, unit) + " ± " + InUnit(half, decimals, unit);
}

}  // namespace sim
