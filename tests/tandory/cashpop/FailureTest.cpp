/*
 * Puts the cash pop into states where an ordinary claim cannot go through: a style it refuses to
 * pay for, a hand-off whose reward type is not cash, and a network with no video to give. The two
 * tests that press the claim button record the wallet, the remaining count and the ad history once
 * the pop is open, act on it, then compare. Those readings have to come before the first tap, or a
 * wrong payment would be hidden.
 */
#include <string>

#include "CashPopFixture.h"

namespace {

using Level = engine::Log::Level;
using Fill = sdk::SimulatedAdSettings::Fill;

class CashPopFailureTest : public CashPopFixture {};

TEST_F(CashPopFailureTest, AStyleWithoutACashClaimLogsBothErrorsPaysNothingAndCanBeGivenUp) {
  ShowCash(Style::AdDouble, 100, 2.0f);
  EXPECT_TRUE(Logged(Level::Error, "Show TD_CashReward Panel Error : panelType is error."));
  Pop& pop = Shown();
  const int32_t wallet = Wallet();
  const int32_t remaining = Remaining();
  const size_t adsFrom = AdHistorySize();

  ASSERT_TRUE(Tap(*pop.btn_get));
  Frames(10);
  EXPECT_TRUE(Logged(Level::Error, "Get TD_Cash Reward Error : panelType is error."));
  EXPECT_TRUE(IsOpen());
  EXPECT_TRUE(VideoRequestsSince(adsFrom).empty());

  // The claim cannot pay in this style, so the give-up still shows: the player is never stuck.
  Frames(150);
  ASSERT_TRUE(Tap(*pop.btn_giveup));
  SettleAfterClose();
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(Wallet(), wallet);
  EXPECT_EQ(Remaining(), remaining);
}

TEST_F(CashPopFailureTest, AHandOffThatIsNotCashLogsAndStillOpens) {
  // The manager's fields are filled by hand and the pop is opened through the UI, which lets a
  // reward type other than cash reach it.
  Manager().RewardType = Tandory::TD_RewardType::Gold;
  Manager().RewardPanelType = Style::FreeClaim;
  Manager().RewardNum = 40;
  UI().ShowPopPanelAsync(PopType::CashRewardPanel);
  Frames(10);
  EXPECT_TRUE(Logged(Level::Error, "Show TD_CashReward Panel Error : rewardType is error."));
  ASSERT_TRUE(IsOpen());
  EXPECT_EQ(Shown().text_rewardnum->text, "0.40");
}

TEST_F(CashPopFailureTest, WithoutAVideoTheFirstPressWaitsAndTheSecondClosesThePopUnpaid) {
  ShowCash(Style::AdRandom, 120, 3.0f);
  Pop& pop = Shown();
  Network().Apply({.rewarded = Fill::None});
  const int32_t wallet = Wallet();
  const int32_t remaining = Remaining();
  const size_t adsFrom = AdHistorySize();

  ASSERT_TRUE(Tap(*pop.btn_get));
  // 480 frames are eight seconds at 1/60 s each. The pop must outlast the first failed request.
  Frames(8 * 60);
  EXPECT_TRUE(IsOpen());

  ASSERT_TRUE(Tap(*pop.btn_get));
  Frames(8 * 60);
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(Wallet(), wallet);
  EXPECT_EQ(Remaining(), remaining);
  const std::vector<AdHistoryEntry> requests = VideoRequestsSince(adsFrom);
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].clickTime, 1);
  EXPECT_EQ(requests[1].clickTime, 2);
  EXPECT_EQ(pop.clikcAdTime, 0) << "the exit resets the press count";
}

}  // namespace
