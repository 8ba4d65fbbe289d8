#include <string>
#include <vector>

#include "RewardPopFixture.h"
#include "Tandory/TD_Guid_Type.h"

namespace {

using Guid = Tandory::TD_Guid_Type;

struct ChainCase {
  const char* what;
  bool hasGift;
  bool willRateus;
  // Expected once the reward pop has closed.
  std::vector<std::string> stack;
  bool hasGiftAfter;
  bool willRateusAfter;
};

class RewardPopAfterRewardTest : public RewardPopFixture {};

TEST_F(RewardPopAfterRewardTest, TheClosingPopOpensTheGiftElseTheRateUsElseNothing) {
  const ChainCase cases[] = {
      {"gift and rate-us both due: the gift only", true, true, {"TD_PopPanel_Gift"}, false, true},
      {"gift only", true, false, {"TD_PopPanel_Gift"}, false, false},
      {"rate-us only", false, true, {"TD_PopPanel_Rateus"}, false, false},
      {"nothing due", false, false, {}, false, false},
  };
  for (const ChainCase& c : cases) {
    SCOPED_TRACE(c.what);
    Relaunch();
    Show(Style::FreeClaim, Kind::Gold, 5, 1.0f);
    Manager().hasGift = c.hasGift;
    Manager().willRateus = c.willRateus;
    PressMain();
    Frames(30);
    EXPECT_EQ(Stack(), c.stack);
    EXPECT_EQ(Manager().hasGift, c.hasGiftAfter);
    EXPECT_EQ(Manager().willRateus, c.willRateusAfter);
  }
}

TEST_F(RewardPopAfterRewardTest, TheGiftDrawFillsTheHandOffForTheGiftPop) {
  Show(Style::AdDouble, Kind::Diamond, 5, 1.0f);
  Manager().hasGift = true;
  PressLink();
  Frames(30);
  EXPECT_EQ(Stack(), std::vector<std::string>{"TD_PopPanel_Gift"});
  // The gift draw replaced the diamond prize with gold or cash at multiplier 1.
  EXPECT_TRUE(Manager().RewardType == Kind::Gold || Manager().RewardType == Kind::Cash);
  EXPECT_EQ(Manager().RewardMutiple, 1.0f);
}

struct GuideCase {
  const char* what;
  Tandory::TD_RewardPanelType style;
  Tandory::TD_RewardType kind;
  int32_t gamePanel;
  bool slotsGuideShown;
  bool scratchGuideShown;
  // Expected when the exit step has asked the menu for its guide.
  Guid guide;
};

TEST_F(RewardPopAfterRewardTest, AdRandomDiamondsAndLuckySevensArmTheirGuideForTheMenu) {
  const GuideCase cases[] = {
      {"diamonds in a game", Style::AdRandom, Kind::Diamond, 2, false, false, Guid::SlotsGuid},
      {"diamonds with no game open", Style::AdRandom, Kind::Diamond, -1, false, false, Guid::Null},
      {"diamonds, slots guide seen", Style::AdRandom, Kind::Diamond, 2, true, false, Guid::Null},
      {"diamonds, not AdRandom", Style::AdClaim, Kind::Diamond, 2, false, false, Guid::Null},
      {"lucky sevens with no game open", Style::AdRandom, Kind::SSS, -1, false, false, Guid::ScratchGuid},
      {"lucky sevens, scratch guide seen", Style::AdRandom, Kind::SSS, 0, false, true, Guid::Null},
      {"gold", Style::AdRandom, Kind::Gold, 2, false, false, Guid::Null},
  };
  for (const GuideCase& c : cases) {
    SCOPED_TRACE(c.what);
    Relaunch();
    Save::Current_GamePanel(c.gamePanel);
    Save::GuidSlots(c.slotsGuideShown);
    Save::GuidScratch(c.scratchGuideShown);
    Show(c.style, c.kind, 5, 1.0f);
    PressLink();
    ASSERT_TRUE(RunUntilClosed());
    EXPECT_EQ(Manager().next_GuidType, c.guide);
    // The menu took the guide up: it is on screen and marked as seen.
    EXPECT_EQ(Manager().isGuid, c.guide != Guid::Null);
    if (c.guide == Guid::SlotsGuid) {
      EXPECT_TRUE(Save::GuidSlots());
    }
    if (c.guide == Guid::ScratchGuid) {
      EXPECT_TRUE(Save::GuidScratch());
    }
  }
}

TEST_F(RewardPopAfterRewardTest, WithRateUsDueTheArmedGuideWaitsForTheNextCheck) {
  // A rate-us pop due with the guide: the chain opens rate-us and does not
  // call the guide check, so the armed guide waits for the next check.
  Save::Current_GamePanel(2);
  Manager().willRateus = true;
  Show(Style::AdRandom, Kind::Diamond, 5, 1.0f);
  PressLink();
  Frames(30);
  EXPECT_EQ(Stack(), std::vector<std::string>{"TD_PopPanel_Rateus"});
  EXPECT_EQ(Manager().next_GuidType, Guid::SlotsGuid);
  EXPECT_FALSE(Manager().isGuid);
}

}  // namespace
