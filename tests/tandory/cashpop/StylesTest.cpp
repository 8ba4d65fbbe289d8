/*
 * Runs the cash pop through its styles and checks what it shows against what it pays. A table
 * drives the main test: each case records wallet, remaining count and ad history, opens the pop,
 * waits out the give-up's fade, presses the claim once and compares the differences. The remaining
 * tests cover the look of the pop and the rounding of the amount. All amounts are whole cents,
 * printed as units with two decimals.
 */
#include <algorithm>
#include <string>

#include "CashPopFixture.h"
#include "engine/gfx/Sprite.h"

namespace {

// One row of the table: the hand-off given to the pop, then what must be seen. The paid amount is
// in cents and is compared with the change in the wallet, not its total, because earlier rows have
// already paid into it.
struct StyleCase {
  const char* what;
  Tandory::TD_RewardPanelType style;
  int32_t cents;
  float multiple;
  // Expected.
  const char* shown;
  bool adIcon;
  const char* label;
  bool giveupFadesIn;
  bool video;
  int32_t paid;
};

class CashPopStylesTest : public CashPopFixture {};

// One world for the whole table: the pop is reused, so every case also checks
// that an entry rebuilds what the case before it left.
TEST_F(CashPopStylesTest, EachStyleShowsItsAmountAndLabelAndPaysOnePress) {
  using S = Tandory::TD_RewardPanelType;
  // 3 cents at 1.5 make 4.5, which is shown as 0.04 and paid as 4, so text and payment drop the
  // same fraction. The plain claim styles ignore their multiplier: 25 at 2.0 still pays 25.
  const StyleCase cases[] = {
      {"AdClaim: 250 cents", S::AdClaim, 250, 1.0f, "2.50", true, "      Save in wallet", true, true, 250},
      {"FreeClaim from the gift", S::FreeClaim, 40, 1.0f, "0.40", false, "Save in wallet", false, false, 40},
      {"AdRandom: 120 cents x3", S::AdRandom, 120, 3.0f, "3.60", true, "      Random x1~5", true, true, 360},
      {"FreeMutipleClaim: 1.5 on 3 cents", S::FreeMutipleClaim, 3, 1.5f, "0.04", false, "Save in wallet", false, false,
       4},
      {"AdRandom: 1.5 on 3 cents", S::AdRandom, 3, 1.5f, "0.04", true, "      Random x1~5", true, true, 4},
      {"AdClaim with a multiplier: shows and pays the plain amount", S::AdClaim, 25, 2.0f, "0.25", true,
       "      Save in wallet", true, true, 25},
      {"FreeClaim with a multiplier: shows and pays the plain amount", S::FreeClaim, 30, 2.0f, "0.30", false,
       "Save in wallet", false, false, 30},
  };
  for (const StyleCase& c : cases) {
    SCOPED_TRACE(c.what);
    const int32_t walletBefore = Wallet();
    const int32_t remainingBefore = Remaining();
    const size_t adsFrom = AdHistorySize();

    ShowCash(c.style, c.cents, c.multiple);
    Pop& pop = Shown();
    EXPECT_EQ(pop.text_rewardnum->text, c.shown);
    EXPECT_EQ(pop.go_adicon->activeSelf(), c.adIcon);
    EXPECT_EQ(pop.text_get->text, c.label);
    EXPECT_EQ(pop.img_giveup->color.a, 0.0f);
    EXPECT_FALSE(pop.img_giveup->raycastTarget);

    Frames(150);  // 2.5 s: long past the give-up's delay and fade
    EXPECT_EQ(pop.img_giveup->color.a, c.giveupFadesIn ? 1.0f : 0.0f);
    EXPECT_EQ(pop.img_giveup->raycastTarget, c.giveupFadesIn);
    EXPECT_EQ(Wallet(), walletBefore) << "nothing is paid before the press";

    // Read while the pop is still open, because the fly must start from where the icon stood at
    // the press.
    const engine::Vector3 iconPos = pop.img_cashIcon->transform().position();
    ASSERT_TRUE(Tap(*pop.btn_get));
    SettleAfterClose();

    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(Wallet() - walletBefore, c.paid);
    // Free and video claims alike use up one of the day's extra rewards.
    EXPECT_EQ(Remaining(), remainingBefore - 1);
    EXPECT_EQ(pop.clikcAdTime, 0);
    const std::vector<AdHistoryEntry> requests = VideoRequestsSince(adsFrom);
    if (c.video) {
      ASSERT_EQ(requests.size(), 1u);
      EXPECT_EQ(requests[0].kind, "rewarded_request");
      EXPECT_EQ(requests[0].description, "Get Cash Reward in " + Tandory::EnumNameOrNumber(c.style) + " RewardPanel");
      EXPECT_EQ(requests[0].clickTime, 1);
    } else {
      EXPECT_TRUE(requests.empty());
    }
    Tandory::UI::TD_Pop_FlyReward& fly = *Manager().TD_Fly;
    EXPECT_EQ(fly.flyType, Tandory::UI::TD_MenuFlyTarget::Cash);
    EXPECT_FLOAT_EQ(fly.StartPos.x, iconPos.x);
    EXPECT_FLOAT_EQ(fly.StartPos.y, iconPos.y);
  }
}

TEST_F(CashPopStylesTest, ThePaidInstallLookShowsIconBAndTheRedeemElement) {
  ShowCash(Style::AdClaim, 100, 1.0f);
  Pop& pop = Shown();
  // A null sprite ends the test here, before its name is read.
  ASSERT_NE(pop.img_cashIcon->sprite, nullptr);
  EXPECT_EQ(pop.img_cashIcon->sprite->name, Pop::CashIconBSpriteName);
  EXPECT_TRUE(pop.go_redeem->activeSelf());
}

TEST_F(CashPopStylesTest, ThePaidAmountIsTheProductTruncatedTowardZero) {
  ShowCash(Style::FreeMutipleClaim, 1, 1.0f);
  Pop& pop = Shown();
  struct Case {
    int32_t cents;
    float multiple;
    int32_t granted;
  };
  // 7 x 0.99 is 6.93 and gives 6; 5 x 0.1 is 0.5 and gives 0. 2000000000 x 2 is 4000000000, beyond
  // 32 bits, and is held at INT32_MAX instead of wrapping.
  const Case cases[] = {
      {3, 1.5f, 4}, {120, 3.0f, 360}, {7, 0.99f, 6}, {100, 1.1f, 110}, {5, 0.1f, 0}, {2000000000, 2.0f, INT32_MAX},
  };
  for (const Case& c : cases) {
    // The fields are set on the open pop and only the calculation is called, so no tap or payment
    // is involved.
    pop.RewardNum = c.cents;
    pop.RewardMutiple = c.multiple;
    EXPECT_EQ(pop.GrantedAmount(), c.granted) << c.cents << " x " << c.multiple;
  }
}

}  // namespace
