// The buy-energy pop: 10 energy for a video, its delayed close button, no video.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Ads/Ads.h"
#include "Tandory/Save/TD_SaveManager.h"
#include "Tandory/TD_PopPanelType.h"
#include "Tandory/UI/PopPanels/TD_PopPanel_BuyEnergy.h"
#include "Tandory/UI/TD_UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "sdk/SdkServices.h"
#include "sdk/SimulatedAdNetwork.h"
#include "tandory/manager/GameWorldFixture.h"

namespace {

using Tandory::Save::TD_SaveManager;
using Tandory::UI::TD_PopPanelType;
using Fill = sdk::SimulatedAdSettings::Fill;

// Each test starts with an empty pop stack and with videos that last half a second.
class BuyEnergyTest : public GameWorldFixture {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;
  static constexpr const char* kPop = "TD_PopPanel_DiceBuyEnergy";

  void SetUp() override {
    Launch();
    Frames(3);
    // Apply takes a whole settings object, so fields not named here get their default values.
    Network().Apply({.videoSeconds = 0.5f});
    // The launch may leave pops open, and they are closed one at a time from the top. The limit of
    // ten keeps a pop that will not close from hanging the test.
    for (int i = 0; i < 10 && !UI().PopStackNames().empty(); ++i) {
      UI().CloseTopPopPanelAsync();
      Settle();
    }
  }
  void Settle() {
    // Runs at least one frame, then stops once the queue is empty and no task routine is running.
    // Both are checked because a task already taken from the queue may still be animating. The
    // limit is 600 frames, or 10 seconds.
    for (int i = 0; i < 600; ++i) {
      Frames(1);
      if (UI().queuedTaskCount() == 0 && !UI().taskRoutineRunning()) break;
    }
  }
  // Adding 0.5 rounds to the nearest frame, so 0.9 s gives 54 frames even if the division comes
  // out slightly below 54.
  void RunFor(float seconds) { Frames(static_cast<int>(seconds / kDt + 0.5f)); }
  // Queued as the dice board queues it; runs its entry to the end.
  void OpenPop() {
    UI().ShowPopPanelAsync(TD_PopPanelType::BuyDiceEnergy);
    Settle();
    ASSERT_EQ(UI().PopStackNames(), std::vector<std::string>{kPop}) << LogText();
  }
  Tandory::UI::TD_PopPanel_BuyEnergy& Pop() {
    // Tests also call this after the pop has closed, to read clickTime, so the panel must still be
    // found then.
    return *dynamic_cast<Tandory::UI::TD_PopPanel_BuyEnergy*>(
        UI().Get_UIPanel(static_cast<int>(TD_PopPanelType::BuyDiceEnergy)));
  }
  void Tap(engine::Component& widget) {
    // The tap goes to the screen position and not to the button itself, so a widget that takes no
    // raycasts is not pressed.
    engine::Vector2 c = widget.transform().screenRect().center();
    world_->eventSystem().QueueTap(c.x, c.y);
    Frames(1);
  }
  bool Open() { return UI().PopStackNames() == std::vector<std::string>{kPop}; }
  bool CloseShown() { return Pop().img_Close->color.a == 1.0f && Pop().img_Close->raycastTarget; }
  int RequestsFor(const std::string& description, int32_t clickTime) {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise. The click time separates first presses
    // from repeated ones.
    for (const AdHistoryEntry& e : Ads::_instance->history().entries())
      n += e.kind == "rewarded_request" && e.description == description && e.clickTime == clickTime;
    return n;
  }
  sdk::SimulatedAdNetwork& Network() {
    return *dynamic_cast<sdk::SimulatedAdNetwork*>(sdk::SdkServices::Current()->ads());
  }
  Tandory::UI::TD_UIManager& UI() { return *Tandory::UI::TD_UIManager::Instance; }
  std::string LogText() {
    std::string text;
    for (const engine::Log::Line& line : world_->log().lines()) text += line.text + "\n";
    return text;
  }
};

TEST_F(BuyEnergyTest, AWatchedVideoGivesTenEnergyUpToTheCapAndCloses) {
  struct Case {
    // The cap is 20: from 15 the ten would make 25 and is cut to 20, and from 20 nothing is added.
    int32_t before, after;
  } cases[] = {{0, 10}, {15, 20}, {20, 20}};
  for (const Case& c : cases) {
    TD_SaveManager::DiceLife(c.before);
    OpenPop();
    Tap(*Pop().btn_Buy);
    EXPECT_EQ(Pop().clickTime, 1);
    // One second covers the half-second video, and Settle then waits for the closing animation.
    RunFor(1.0f);
    Settle();
    EXPECT_EQ(TD_SaveManager::DiceLife(), c.after) << "from " << c.before;
    EXPECT_FALSE(Open()) << "the grant closes the pop";
    EXPECT_EQ(Pop().clickTime, 0);
  }
  // The count restarts at every opening, so all three requests carry click time 1.
  EXPECT_EQ(RequestsFor("buy dice energy", 1), 3);
}

TEST_F(BuyEnergyTest, TheCloseButtonComesASecondLateAndStartsOverOnEveryOpening) {
  TD_SaveManager::DiceLife(3);
  for (int opening = 0; opening < 2; ++opening) {
    SCOPED_TRACE("opening " + std::to_string(opening));
    OpenPop();
    EXPECT_EQ(Pop().clickTime, 0) << "the count starts again";
    EXPECT_EQ(Pop().img_Close->color.a, 0.0f);
    EXPECT_FALSE(Pop().img_Close->raycastTarget);
    // Counted from the settled opening, the checks fall at 54 frames (0.9 s), 73 frames (about 1.2
    // s, with one for the tap) and 103 frames (about 1.7 s): before, during and after the fade.
    RunFor(0.9f);
    Tap(*Pop().btn_Close);
    EXPECT_TRUE(Open()) << "not pressable during the first second";
    EXPECT_EQ(Pop().img_Close->color.a, 0.0f);
    RunFor(0.3f);
    EXPECT_GT(Pop().img_Close->color.a, 0.0f) << "fading in";
    EXPECT_LT(Pop().img_Close->color.a, 1.0f);
    RunFor(0.5f);
    EXPECT_TRUE(CloseShown()) << "fully shown about half a second later";
    // A press of the offer that finds no video yet, so the next opening shows its count reset.
    Network().Apply({.rewarded = Fill::None});
    Tap(*Pop().btn_Buy);
    EXPECT_EQ(Pop().clickTime, 1);
    Tap(*Pop().btn_Close);
    Settle();
    EXPECT_FALSE(Open());
    // The facade's wait for that video runs out.
    RunFor(7.0f);
    // Naming only videoSeconds also puts the rewarded fill back to its default for the next
    // opening.
    Network().Apply({.videoSeconds = 0.5f});
  }
  EXPECT_EQ(TD_SaveManager::DiceLife(), 3) << "closing grants nothing";
}

TEST_F(BuyEnergyTest, WithoutVideosTheFirstPressWaitsAndTheSecondClosesWithANotice) {
  TD_SaveManager::DiceLife(0);
  Network().Apply({.rewarded = Fill::None});
  OpenPop();
  Tap(*Pop().btn_Buy);
  // Seven seconds outlast the facade's wait for a video, so the first press has run its course
  // before the checks.
  RunFor(7.0f);
  EXPECT_TRUE(Open()) << "the first press only waits";
  EXPECT_NE(Manager().str_Tips, Ads::text) << "and shows no notice";
  Tap(*Pop().btn_Buy);
  // The pop stayed open, so its count was not reset and this press is the second.
  EXPECT_EQ(Pop().clickTime, 2);
  RunFor(7.0f);
  Settle();
  EXPECT_FALSE(Open()) << "the second closes the pop";
  EXPECT_EQ(Manager().str_Tips, Ads::text);
  EXPECT_EQ(TD_SaveManager::DiceLife(), 0);
}

}  // namespace
