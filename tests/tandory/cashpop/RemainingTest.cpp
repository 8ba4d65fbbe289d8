/*
 * Checks the day's count of extra rewards as the pop prints it and as the save holds it. Claims
 * lower it by one, giving up leaves it alone, it stops at zero without blocking payment, and a new
 * day restores it to 50.
 */
#include <string>

#include "CashPopFixture.h"
#include "engine/time/WallClock.h"

namespace {

class CashPopRemainingTest : public CashPopFixture {
 protected:
  std::string RemainingShown() { return Shown().text_reaminTime->text; }

  // Needs an open pop. A failed ASSERT in this helper returns from the helper only, and the
  // calling test carries on.
  void ClaimFree() {
    ASSERT_TRUE(Tap(*Shown().btn_get));
    SettleAfterClose();
  }
  void GiveUp() {
    Frames(150);  // the give-up shows after its delay and fade
    ASSERT_TRUE(Tap(*Shown().btn_giveup));
    SettleAfterClose();
  }
};

TEST_F(CashPopRemainingTest, EveryClaimUsesUpOneOfTheDaysExtraRewardsAndGivingUpNone) {
  ShowCash(Style::FreeClaim, 40, 1.0f);
  EXPECT_EQ(RemainingShown(), "Remaining:50");
  ClaimFree();

  ShowCash(Style::AdClaim, 250, 1.0f);
  EXPECT_EQ(RemainingShown(), "Remaining:49");
  const int32_t wallet = Wallet();
  GiveUp();
  EXPECT_EQ(Wallet(), wallet);
  EXPECT_EQ(Remaining(), 49);

  ShowCash(Style::AdClaim, 250, 1.0f);
  EXPECT_EQ(RemainingShown(), "Remaining:49");
  ASSERT_TRUE(Tap(*Shown().btn_get));
  SettleAfterClose();
  EXPECT_EQ(Remaining(), 48);
}

TEST_F(CashPopRemainingTest, WithNoneLeftTheClaimStillPaysAndTheCountStaysAtZero) {
  Tandory::Save::TD_SaveManager::TodayExtraRewardTimes(0);
  ShowCash(Style::FreeClaim, 40, 1.0f);
  EXPECT_EQ(RemainingShown(), "Remaining:0");
  const int32_t wallet = Wallet();
  ClaimFree();
  EXPECT_EQ(Wallet() - wallet, 40);
  EXPECT_EQ(Remaining(), 0);

  ShowCash(Style::FreeClaim, 40, 1.0f);
  EXPECT_EQ(RemainingShown(), "Remaining:0");
}

TEST_F(CashPopRemainingTest, ANewDayShowsTheFullCountAgain) {
  ShowCash(Style::FreeClaim, 40, 1.0f);
  ClaimFree();
  // 86400 seconds are one whole day, so the date changes whatever hour the clock stood at.
  world_->clock().Advance(24.0 * 3600.0);
  ShowCash(Style::FreeClaim, 40, 1.0f);
  EXPECT_EQ(RemainingShown(), "Remaining:50");
}

}  // namespace
