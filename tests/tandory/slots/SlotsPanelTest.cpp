/*
 * Drives the slots panel through the menu, as a player reaches it, and checks its widgets, labels,
 * reels and log against the values kept in the store. Stored gold, play counts and lock dates are
 * set before the panel opens, because entry reads them, and the panel accessor may be used only
 * once it has loaded. Later tests feed in damaged or extreme data and expect a single log line, a
 * spin or visit that still ends normally, and stored values left intact.
 */
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "SlotsFixture.h"
#include "Tandory/TD_MenuFlyTarget.h"

namespace {

using Tandory::UI::TD_MenuFlyTarget;

class SlotsPanelTest : public SlotsFixture {};

TEST_F(SlotsPanelTest, TheMenuOpensTheMachineWithItsWidgetsAndSprites) {
  OpenWithGold(3000);
  EXPECT_EQ(S().gameObject().name(), "TD_GamePanel_Slots");
  EXPECT_EQ(S().canvasGroup->alpha, 1.0f);
  EXPECT_TRUE(S().canvasGroup->blocksRaycasts);
  EXPECT_EQ(S().text_X10->text, "x1");
  EXPECT_EQ(Label(), "TD_Sprite_Slots_Spin");
  EXPECT_FALSE(S().go_lock->activeSelf());
  for (const engine::Sprite* sprite : {S().sp_adSpeedup, S().sp_adSpin, S().sp_spin, S().sp_LightA, S().sp_LightB})
    EXPECT_NE(sprite, nullptr);
  // Every widget the panel names is an object of that name in its prefab.
  std::ifstream in(std::string(TANDORY_ASSETS) + "/TD_Prefabs/TD_GamePanels/TD_GamePanel_Slots.json");
  std::stringstream text;
  text << in.rdbuf();
  // The prefab is searched as raw text, so a match needs the space after the colon; the same JSON
  // saved in compact form would fail here.
  for (const char* name : {"btn_Spin", "btn_addMutiple", "btn_Fruits", "img_L", "img_M", "img_R", "img_Light",
                           "img_ButtonText", "text_FruitNum", "go_lock", "text_Locktime", "text_X10"})
    EXPECT_NE(text.str().find(std::string("\"name\": \"") + name + "\""), std::string::npos) << name;
}

TEST_F(SlotsPanelTest, FruitsFlyToTheCounterAndRefreshIt) {
  Open();
  auto& targets = UI().MenuPanel->dic_flytarget_transform;
  for (TD_MenuFlyTarget fruit : {TD_MenuFlyTarget::Cherry, TD_MenuFlyTarget::Orange, TD_MenuFlyTarget::Watermalen})
    EXPECT_EQ(targets[fruit], &S().text_FruitNum->transform()) << Tandory::EnumName(fruit);
  // The menu's mode switches leave these targets alone.
  UI().MenuPanel->SetTDButtonState(false);
  UI().MenuPanel->SetTDButtonState(true);
  EXPECT_EQ(targets[TD_MenuFlyTarget::Cherry], &S().text_FruitNum->transform());

  // The label shows the stored total, so exactly 7 relies on this test's own store starting with
  // no fruits.
  Manager().Add_Save_CurrentFruits(7);
  UI().UpdateSlotsPanel_FruitText();
  EXPECT_EQ(S().text_FruitNum->text, "7");
}

TEST_F(SlotsPanelTest, TheSpinLabelSinksWhileTheButtonIsHeld) {
  OpenWithGold(0);
  const engine::Vector2 c = S().btn_Spin->transform().screenRect().center();
  EXPECT_EQ(S().img_ButtonText->transform().localPosition().y, 15.0f);
  // Queued pointer events take effect in the next frame, so press and release each get a frame of
  // their own; otherwise the sunken position could not be seen.
  world_->eventSystem().QueuePointerDown(c.x, c.y);
  Frames(1);
  EXPECT_EQ(S().img_ButtonText->transform().localPosition().y, -11.0f);
  world_->eventSystem().QueuePointerUp(c.x, c.y);
  Frames(1);
  EXPECT_EQ(S().img_ButtonText->transform().localPosition().y, 15.0f);
  EXPECT_EQ(S().img_ButtonText->transform().localPosition().x, 0.0f);
}

TEST_F(SlotsPanelTest, TheSpinButtonRefresherReachesOnlyTheOpenMachine) {
  OpenWithGold(25000);
  Tap(*S().btn_addMutiple);
  ASSERT_EQ(S().text_X10->text, "x5");
  // Leaving the machine keeps the panel object, which is why its text can still be read below
  // while no game panel is current.
  UI().MenuPanel->OnBackOrSettingButtonClick();
  Frames(2);
  ASSERT_EQ(UI().Current_GamePanel, nullptr);
  // This leaves 1000 gold: enough for a spin at x1 but not for the x5 bet, so entry falls back to
  // x1 and still offers a paid spin.
  Manager().Add_Save_Gold(-24000);
  EXPECT_EQ(S().text_X10->text, "x5") << "a closed machine is refreshed on its next entry";
  Open();
  EXPECT_EQ(S().text_X10->text, "x1");
  EXPECT_EQ(Label(), "TD_Sprite_Slots_Spin");
}

// ---- Bad input ----

TEST_F(SlotsPanelTest, AnUnreadableLockDateLogsOneLineAndTheMachineStillOpensAndCloses) {
  Save::SlotsTotalPlayTimes(5);
  Save::SlotsLockPlayTimeIndex(5);
  // Written straight to the store, since the save manager's setter takes a date and could not
  // produce unreadable text.
  world_->store().SetString("TD_SlotsLockDate", "not a date");
  OpenWithGold(5000);
  EXPECT_EQ(CountLogged("Read TD_SlotsLockDate Error : date text is not of the current culture."), 1);
  EXPECT_TRUE(S().isLocked) << "an unreadable date counts from now";
  UI().MenuPanel->OnBackOrSettingButtonClick();
  Frames(2);
  EXPECT_EQ(UI().Current_GamePanel, nullptr) << "the machine can be left";
  EXPECT_EQ(world_->store().GetString("TD_SlotsLockDate", ""), "not a date") << "nothing stored is lost";
}

TEST_F(SlotsPanelTest, AnOutcomeWithoutAStripOffsetLogsOneLineAndStopsOnALosingLine) {
  OpenWithGold(0);
  const auto unknown = static_cast<Outcome>(42);
  EXPECT_FALSE(Slots::OffsetOf(unknown).has_value());
  // Setting the outcome by hand skips the draw, so the unknown value reaches the code that stops
  // the reels.
  SpinWith(unknown, 100);
  ASSERT_TRUE(FinishSpin());
  EXPECT_EQ(CountLogged("Spin TD_GamePanel_Slots Error : no reel offset for 42, the reels stop on a losing line."), 1);
  const std::array<float, 3> r = Reels();
  // Two equal reels are still a losing line; just three of a kind is ruled out.
  EXPECT_FALSE(r[0] == r[1] && r[1] == r[2]);
  EXPECT_TRUE(UI().PopStackNames().empty()) << "nothing is handed over";
  EXPECT_TRUE(Manager().canChangeGame);
}

TEST_F(SlotsPanelTest, AConfigurationWithoutSlotsRowsStillSpinsAndLoses) {
  std::ifstream in(std::string(TANDORY_ASSETS) + "/TD_ConfigAssets/TD_Config.json");
  nlohmann::json config = nlohmann::json::parse(in);
  ASSERT_TRUE(config.contains("TD_Slots_Configs")) << "the key of the slots rows changed";
  config["TD_Slots_Configs"] = nlohmann::json::array();
  const std::filesystem::path file = dataDir_ / "no-slots.json";
  std::ofstream(file) << config.dump();
  // The base teardown is named on purpose: the slots fixture's own would also delete the data
  // folder, and with it the configuration just written.
  GameWorldFixture::TearDown();
  host::GameWorldOptions options;
  options.dataDir = dataDir_;
  options.clock = kStart;
  options.config = file;
  Launch(options);
  Frames(3);
  ClosePops();  // the out-wheel pop the menu opens at start-up

  OpenWithGold(5000);
  // Start-up lines are dropped so the checks below judge this spin alone.
  world_->log().Clear();
  Tap(*S().btn_Spin);
  ASSERT_TRUE(FinishSpin());
  // A missing row counts as an ordinary loss: the 1000 bet is still taken, and the reels have no
  // unknown outcome to report.
  EXPECT_EQ(S().rewardType, Outcome::Null);
  EXPECT_EQ(Save::Gold(), 4000);
  EXPECT_EQ(CountLogged("Random TD_SlotsReward Error : config has no row for Gold."), 1) << LogText();
  EXPECT_EQ(LogText().find("TD_GamePanel_Slots"), std::string::npos) << LogText();
  const std::array<float, 3> r = Reels();
  EXPECT_FALSE(r[0] == r[1] && r[1] == r[2]);
}

}  // namespace

namespace {

TEST_F(SlotsPanelTest, ASpinAtTheTopOfThePlayCountRunsAndTheCountStaysThere) {
  Save::SlotsTotalPlayTimes(INT32_MAX);
  OpenWithGold(5000);
  Tap(*S().btn_Spin);
  EXPECT_TRUE(S().isSpining);
  // Gold is checked while the reels still turn, before a prize could change it.
  EXPECT_EQ(Save::Gold(), 4000);
  ASSERT_TRUE(FinishSpin());
  ClosePops();
  EXPECT_EQ(Save::SlotsTotalPlayTimes(), INT32_MAX);
  EXPECT_EQ(CountLogged("Add TD_SlotsTotalPlayTimes Error : the count is at its top, it stays there."), 1);
  // INT32_MAX is 2147483647, which leaves 2 when divided by 5, so a count held there does not
  // start the lock.
  EXPECT_FALSE(S().isLocked) << "the top is no fifth spin";
}

}  // namespace
