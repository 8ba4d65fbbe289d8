/*
 * Checks how the slots panel chooses a bet, pays for a spin and guards a running one. The bet is
 * 1000 gold times the multiplier, and the multiplier may only rest on a step the gold covers.
 * Below 1000 gold the spin button asks for a rewarded video instead, and clickTime counts those
 * requests until a video pays. A started spin blocks game switches and the shop until it finishes,
 * so tests call FinishSpin before they look at the state it leaves.
 */
#include <string>
#include <vector>

#include "SlotsFixture.h"

namespace {

class SlotsBetTest : public SlotsFixture {};

TEST_F(SlotsBetTest, TheMultiplierStepsToWhatTheGoldAffordsThenStartsOver) {
  struct Case {
    int32_t gold;
    std::vector<std::string> afterPresses;  // text_X10 after each press
  };
  // With 5000 gold the first press reaches x5, which costs exactly 5000; x10 would need 10,000, so
  // the second returns to x1. With 4999 even x5 is out of reach and each press stays at x1.
  const Case cases[] = {
      // x50 would need 50,000: the fifth press is back at x1.
      {25000, {"x5", "x10", "x20", "x1", "x5"}},
      {200000, {"x5", "x10", "x20", "x50", "x100", "x1"}},
      {4999, {"x1", "x1"}},
      {5000, {"x5", "x1"}},
  };
  OpenWithGold(0);
  for (const Case& c : cases) {
    Save::Gold(c.gold);
    // The gold is written straight to the save here, so the panel is told the new amount by hand.
    S().UpdateSpinButtonState(c.gold);
    ASSERT_EQ(S().text_X10->text, "x1") << c.gold;
    for (size_t i = 0; i < c.afterPresses.size(); ++i) {
      Tap(*S().btn_addMutiple);
      EXPECT_EQ(S().text_X10->text, c.afterPresses[i]) << "gold " << c.gold << ", press " << i + 1;
    }
    while (S().mutiplesIndex != 0) Tap(*S().btn_addMutiple);
  }
}

TEST_F(SlotsBetTest, LosingGoldBelowTheBetFallsBackToX1UnlessLocked) {
  OpenWithGold(25000);
  Tap(*S().btn_addMutiple);
  Tap(*S().btn_addMutiple);
  Tap(*S().btn_addMutiple);
  ASSERT_EQ(S().text_X10->text, "x20");

  // Spent elsewhere: the economy refreshes the panel through the UI manager.
  Manager().Add_Save_Gold(-5000);
  EXPECT_EQ(S().text_X10->text, "x20") << "20,000 still covers the bet";
  // 19,999 no longer covers x20. The fall goes straight to x1, although x10 would still be
  // affordable.
  Manager().Add_Save_Gold(-1);
  EXPECT_EQ(S().text_X10->text, "x1");
  EXPECT_EQ(S().CurrentBet(), 1000);

  // While locked the button is left as it is.
  Save::Gold(25000);
  S().UpdateSpinButtonState(25000);
  Tap(*S().btn_addMutiple);
  ASSERT_EQ(S().text_X10->text, "x5");
  S().isLocked = true;
  // This leaves 1000 gold, too little for the 5000 of x5, so only the lock keeps the multiplier in
  // place.
  Manager().Add_Save_Gold(-24000);
  EXPECT_EQ(S().text_X10->text, "x5");
}

TEST_F(SlotsBetTest, AThousandGoldPaysASpinAndLessAsksForTheAdSpinVideo) {
  struct Case {
    int32_t gold;
    const char* label;
    int32_t goldAfter;
    std::vector<std::string> requests;  // description:clickTime of each rewarded request
  };
  const Case cases[] = {
      {1000, "TD_Sprite_Slots_Spin", 0, {}},
      {999, "TD_Sprite_Slots_AdSpin", 999, {"slots adSpin:1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gold);
    // Each case needs a fresh launch, so that the spin and the ad requests of the one before do
    // not count in it.
    Relaunch(kStart);
    const int32_t spinsBefore = Save::SlotsTotalPlayTimes();
    OpenWithGold(c.gold);
    EXPECT_EQ(Label(), c.label);
    EXPECT_EQ(S().needAd, c.gold < 1000);

    Tap(*S().btn_Spin);
    RunFor(1.0f);  // the video, when one was asked for, plays and pays
    EXPECT_TRUE(S().isSpining) << "a spin runs, paid or granted by the video";
    ASSERT_TRUE(FinishSpin());
    EXPECT_EQ(Save::SlotsTotalPlayTimes(), spinsBefore + 1);
    // A prize (gold included) waits in a pop that has not paid yet.
    EXPECT_EQ(Save::Gold(), c.goldAfter);
    std::vector<std::string> requests;
    for (const AdHistoryEntry& e : RewardedRequests())
      requests.push_back(e.description + ":" + std::to_string(e.clickTime));
    EXPECT_EQ(requests, c.requests);
    EXPECT_EQ(S().clickTime, 0) << "a paid video resets the count";
  }
}

TEST_F(SlotsBetTest, PressesWithoutAVideoAreCountedUntilOnePays) {
  OpenWithGold(0);
  // No rewarded video is available, so the first two presses are requested and counted but start
  // no spin.
  Network().Apply({.rewarded = sdk::SimulatedAdSettings::Fill::None});
  Tap(*S().btn_Spin);
  RunFor(0.2f);
  Tap(*S().btn_Spin);
  RunFor(7.0f);  // the facade's notices come and go
  // These settings replace the empty ones, so a video can be served again; at half a second it
  // ends well within the second that follows the press.
  Network().Apply({.videoSeconds = 0.5f});
  Tap(*S().btn_Spin);
  RunFor(1.0f);
  std::vector<int32_t> counts;
  for (const AdHistoryEntry& e : RewardedRequests()) {
    EXPECT_EQ(e.description, "slots adSpin");
    counts.push_back(e.clickTime);
  }
  // The paying request still carries 3, because the count returns to zero only once its video has
  // paid.
  EXPECT_EQ(counts, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_TRUE(S().isSpining);
  ASSERT_TRUE(FinishSpin());
  EXPECT_EQ(S().clickTime, 0);
  EXPECT_EQ(Save::Gold(), 0) << "a spin granted by a video takes no gold";
}

TEST_F(SlotsBetTest, ARunningSpinRefusesASecondSpinGameSwitchesAndTheShop) {
  OpenWithGold(5000);
  Tap(*S().btn_Spin);
  ASSERT_TRUE(S().isSpining);
  EXPECT_FALSE(Manager().canChangeGame);
  // Taken after the first press, so the 1000 of the x1 bet is already gone and any further change
  // would come from the second press.
  const int32_t spins = Save::SlotsTotalPlayTimes(), gold = Save::Gold();
  ASSERT_EQ(gold, 4000);

  RunFor(0.3f);
  Tap(*S().btn_Spin);
  EXPECT_EQ(Save::SlotsTotalPlayTimes(), spins) << "no second draw";
  EXPECT_EQ(Save::Gold(), gold) << "no second bet";
  // The menu handlers are called directly, so the refusal has to come from the game switch itself
  // and not from a covered or hidden button.
  UI().MenuPanel->OnDiceButtonClick();
  UI().MenuPanel->OnBackOrSettingButtonClick();
  Frames(1);
  EXPECT_EQ(UI().Current_GamePanel, SlotsOrNull()) << "the game stays while its reels run";
  Tap(*S().btn_Fruits);
  RunFor(0.5f);
  EXPECT_FALSE(UI().HasShow_PopPanel(Tandory::UI::TD_PopPanelType::ShopPanel)) << "no shop during a spin";

  ASSERT_TRUE(FinishSpin());
  EXPECT_TRUE(Manager().canChangeGame);
  // A prize pop may be open after the spin and would lie over the button tapped next.
  ClosePops();
  Tap(*S().btn_Fruits);
  RunFor(0.5f);
  EXPECT_TRUE(UI().HasShow_PopPanel(Tandory::UI::TD_PopPanelType::ShopPanel)) << "after the spin the shop opens";
}

}  // namespace
