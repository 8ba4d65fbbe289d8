/*
 * Closes the cash pop with different follow-ups pending and checks that one at most is opened, in
 * the order gift, rate-us, guide. Each row holds the flags to set on the manager and the state
 * expected once the pop has closed by a claim or by giving up.
 */
#include <string>

#include "CashPopFixture.h"
#include "Tandory/TD_Guid_Type.h"

namespace {

struct ChainCase {
  const char* what;
  bool hasGift;
  bool willRateus;
  Tandory::TD_Guid_Type guide;
  bool giveUp;  // close by giving up instead of claiming
  // Expected after the pop closed.
  const char* nextPop;
  bool hasGiftAfter;
  bool willRateusAfter;
  bool guideUp;
};

class CashPopChainTest : public CashPopFixture {};

TEST_F(CashPopChainTest, ClosingOpensAPendingGiftElseADueRateUsElseTheGuide) {
  using G = Tandory::TD_Guid_Type;
  // In the first row the gift flag is used up, while the rate-us flag stays set because its pop
  // was not opened.
  const ChainCase cases[] = {
      {"gift and rate-us both waiting: the gift only", true, true, G::Null, false, "TD_PopPanel_Gift", false, true,
       false},
      {"rate-us due", false, true, G::Null, false, "TD_PopPanel_Rateus", false, false, false},
      {"rate-us due, given up", false, true, G::Null, true, "TD_PopPanel_Rateus", false, false, false},
      {"gift pending, given up", true, false, G::Null, true, "TD_PopPanel_Gift", false, false, false},
      {"a guide waiting", false, false, G::ScratchGuid, false, "", false, false, true},
      {"a gift waits before the guide", true, false, G::ScratchGuid, false, "TD_PopPanel_Gift", false, false, false},
      {"nothing waiting", false, false, G::Null, true, "", false, false, false},
  };
  for (const ChainCase& c : cases) {
    SCOPED_TRACE(c.what);
    // SetUp has already launched a world, so it is taken down before each row launches its own.
    TearDown();
    LaunchWithNoPop();
    ShowCash(c.giveUp ? Style::AdClaim : Style::FreeClaim, 40, 1.0f);
    Manager().hasGift = c.hasGift;
    Manager().willRateus = c.willRateus;
    Manager().next_GuidType = c.guide;
    if (c.giveUp) {
      // Tap returns true only if the button itself was clicked, so the give-up button must be
      // pressable after these 150 frames.
      Frames(150);
      ASSERT_TRUE(Tap(*Shown().btn_giveup));
    } else {
      ASSERT_TRUE(Tap(*Shown().btn_get));
    }
    Frames(20);

    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(TopPop(), c.nextPop);
    EXPECT_EQ(Manager().hasGift, c.hasGiftAfter);
    EXPECT_EQ(Manager().willRateus, c.willRateusAfter);
    EXPECT_EQ(Manager().isGuid, c.guideUp);
  }
}

}  // namespace
