#include <gtest/gtest.h>

#include "sim/ShowingsSeen.h"

namespace {

// The card's gold pop waits behind the cash pop of a dice roll that opened
// over it; when the cash pop closes, the gold pop in front again is no new prize.
TEST(ShowingsSeenTest, APopBackInFrontAfterAnotherIsTheShowingItWas) {
  sim::ShowingsSeen seen;
  const int gold = 0, cash = 0;
  EXPECT_TRUE(seen.FirstInFront(&gold, 4));
  EXPECT_FALSE(seen.FirstInFront(&gold, 4));
  EXPECT_TRUE(seen.FirstInFront(&cash, 9));
  EXPECT_FALSE(seen.FirstInFront(&gold, 4));
  // Its next showing is a new one; so is every pop after a clear (a new world).
  EXPECT_TRUE(seen.FirstInFront(&gold, 5));
  seen.Clear();
  EXPECT_TRUE(seen.FirstInFront(&cash, 9));
}

}  // namespace
