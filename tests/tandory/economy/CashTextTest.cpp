#include <gtest/gtest.h>

#include <climits>

#include "Tandory/TD_Manager.h"

namespace {

// Cents as currency text: two decimals, no thousands separator; a negative
// amount keeps its sign, so a debt never reads as a credit.
TEST(CashShowText, PutsThePointBeforeTheLastTwoDigits) {
  const struct {
    int32_t cents;
    const char* expect;
  } cases[] = {
      {-7, "-0.07"},
      {-1, "-0.01"},
      {-99, "-0.99"},
      {0, "0.00"},
      {5, "0.05"},
      {9, "0.09"},
      {10, "0.10"},
      {42, "0.42"},
      {99, "0.99"},
      {100, "1.00"},
      {105, "1.05"},
      {1000, "10.00"},
      {-1000, "-10.00"},
      {123456, "1234.56"},
      {INT_MAX, "21474836.47"},
      {INT_MIN, "-21474836.48"},
  };
  for (const auto& c : cases) EXPECT_EQ(Tandory::TD_Manager::Get_CashShowText(c.cents), c.expect) << c.cents;
}

}  // namespace
