/*
 * Checks, from tables of inputs and expected strings, how chart axes choose and label their ticks
 * and how single figures are written with unit and error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/AxisTicks.h"
#include "sim/FigureText.h"

namespace {

using sim::AxisTicks;
using sim::FigureText;
using sim::Unit;

// Round steps whatever the largest value: labels never read "255.4" or "0.07735".
TEST(FigureTextTest, AxesHaveRoundTicks) {
  // The value 255.4 gets steps of 100 and so a top of 300. A largest value of 1000 is itself the
  // top tick, and 0 still yields an axis from 0 to 1.
  struct Case {
    double largest;
    Unit unit;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {255.4, Unit::Number, {"0", "100", "200", "300"}},
      {0.07735, Unit::Number, {"0.00", "0.02", "0.04", "0.06", "0.08"}},
      {1000, Unit::Number, {"0", "250", "500", "750", "1000"}},
      {0.9, Unit::Share, {"0%", "25%", "50%", "75%", "100%"}},
      {0.43, Unit::Money, {"$0.00", "$0.20", "$0.40", "$0.60"}},
      {17000, Unit::Money, {"$0", "$5,000", "$10,000", "$15,000", "$20,000"}},
      {0, Unit::Number, {"0.00", "0.25", "0.50", "0.75", "1.00"}},
  };
  for (const Case& c : cases) {
    const AxisTicks ticks = AxisTicks::For(c.largest);
    std::vector<std::string> labels;
    for (double v : ticks.Values()) labels.push_back(ticks.Label(v, c.unit));
    EXPECT_EQ(labels, c.labels) << c.largest;
    // The highest tick may equal the largest value but never lie below it, or the data would leave
    // the chart.
    EXPECT_GE(ticks.top(), c.largest) << c.largest;
  }
}

// Money is written as money, and a figure with its error to the precision of its interval.
TEST(FigureTextTest, FiguresAreWrittenInTheirUnitWithTheirInterval) {
  // The interval is about 1.96 times the error, rounded to two significant digits, and the value
  // follows its precision: 13.1475 gives 25.77, written 26, so 387.127 becomes 387. Without an
  // error the value stands alone.
  struct Case {
    double value;
    std::optional<double> error;
    Unit unit;
    const char* text;
  };
  const Case cases[] = {
      {1234.5, std::nullopt, Unit::Money, "$1,234"},   {1.5, std::nullopt, Unit::Money, "$1.50"},
      {-0.25, std::nullopt, Unit::Money, "-$0.25"},    {2.5, 0.381881, Unit::Number, "2.50 ± 0.75"},
      {387.127, 13.1475, Unit::Number, "387 ± 26"},    {0.4337, 0.0132, Unit::Share, "43.4% ± 2.6%"},
      {0.295, 0.0105, Unit::Money, "$0.295 ± $0.021"}, {12.0, 0.0, Unit::Number, "12 ± 0"},
      {0.01, std::nullopt, Unit::Share, "1.0%"},
  };
  for (const Case& c : cases) EXPECT_EQ(FigureText::WithInterval(c.value, c.error, c.unit), c.text) << c.value;
}

}  // namespace
