#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "Tandory/UI/PopPanels/TD_RedeemAmount.h"

namespace {

using Tandory::UI::TD_RedeemAmount;
using Item = TD_Shop_ItemType;

// The shop's button and bar and the simulator's count of tradable rows all come
// from these numbers, so a unit mixed up here (cents against whole dollars)
// would show a button the exchange then refuses, or count rows nobody can trade.
TEST(RedeemAmount, HeldAgainstNeededInTheStoresUnit) {
  struct Case {
    Item item;
    int32_t held;  // as the store keeps it: cents for Dollar
    int32_t needed;
    bool affordable;
    float progress;
  };
  const Case cases[] = {
      {Item::Dollar, 1999, 20, false, 0.9995f},
      {Item::Dollar, 2000, 20, true, 1.0f},
      {Item::Dollar, 20, 20, false, 0.01f},  // twenty cents, not twenty dollars
      {Item::Dollar, INT_MAX, 20, true, 1.0f},
      {Item::Diamond, 29999, 30000, false, 0.99996667f},
      {Item::Diamond, 45000, 30000, true, 1.0f},  // a full bar, never more
      {Item::Fruits, 10, 10, true, 1.0f},
      {Item::Lucky777, 0, 10, false, 0.0f},
      {Item::StarCoin, 3, 10, false, 0.3f},
      {Item::StarCoin, -5, 10, false, 0.0f},  // a raw store value below zero is an empty bar
      {Item::Fruits, 0, 0, true, 1.0f},       // a row that needs nothing is full
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Name(c.item)) + " " + std::to_string(c.held) + " of " + std::to_string(c.needed));
    const TD_RedeemAmount amount = TD_RedeemAmount::Of(c.item, c.held, c.needed);
    EXPECT_EQ(amount.Affordable(), c.affordable);
    EXPECT_NEAR(amount.Progress(), c.progress, 1e-6f);
  }
}

}  // namespace
