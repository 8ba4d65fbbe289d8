#pragma once

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Ads/Ads.h"
#include "Tandory/Save/TD_SaveManager.h"
#include "Tandory/TD_Manager.h"
#include "Tandory/UI/GamePanels/TD_GamePanel_Slots.h"
#include "Tandory/UI/TD_MenuPanel.h"
#include "Tandory/UI/TD_PopAnimations.h"
#include "Tandory/UI/TD_Pop_FlyReward.h"
#include "Tandory/UI/TD_UIManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/gfx/Sprite.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/SdkServices.h"
#include "sdk/SimulatedAdNetwork.h"
#include "support/PerTestDir.h"
#include "tandory/manager/GameWorldFixture.h"

// Stands in for the redeem shop, which the fruit button opens.
class SlotsTestShop : public Tandory::UI::TD_UIBase {
 public:
  engine::Routine OnEnter() override { co_await Tandory::UI::TD_PopAnimations::InstantShow(*this); }
  engine::Routine OnExit() override { co_await Tandory::UI::TD_PopAnimations::InstantHide(*this); }
  void OnPause() override {}
  void OnResume() override {}
};

// The game world with the real slots panel, opened from the menu, over a
// settings store kept in a folder of the test's own, so a relaunch finds what
// the last run stored. Videos are ready, watched to the end, half a second long.
class SlotsFixture : public GameWorldFixture {
 protected:
  using Slots = Tandory::UI::TD_GamePanel_Slots;
  using Outcome = Slots::RewardType;
  using Save = Tandory::Save::TD_SaveManager;
  static constexpr float kDt = 1.0f / 60.0f;
  static constexpr const char* kStart = "2026-03-01T10:00:00";

  void SetUp() override {
    dataDir_ = PerTestDir("slots");
    LaunchLayer(kStart);
  }
  void TearDown() override {
    GameWorldFixture::TearDown();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }

  void BeforeLaunch(engine::World& world) override {
    world.resources().components().RegisterPlain<SlotsTestShop>("SlotsTestShop");
    const std::filesystem::path file = dataDir_ / "TD_PopPanel_Shop.json";
    std::ofstream(file) << R"({"name":"TD_PopPanel_Shop","components":[)"
                        << R"({"type":"CanvasGroup","alpha":0,"blocksRaycasts":false},{"type":"SlotsTestShop"}],)"
                        << R"("children":[{"name":"bg"},{"name":"content"}]})";
    world.resources().Override("TD_Prefabs/TD_PopPanels/TD_PopPanel_Shop", file);
  }

  // Quits and starts again at `clock` over the same store.
  void Relaunch(const std::string& clock) {
    GameWorldFixture::TearDown();
    LaunchLayer(clock);
  }
  void LaunchLayer(const std::string& clock) {
    host::GameWorldOptions options;
    options.dataDir = dataDir_;
    options.clock = clock;
    Launch(options);
    // The first-time guides would cover the machine after some prizes.
    Save::GuidDice(true);
    Save::GuidScratch(true);
    Save::GuidSlots(true);
    Frames(3);
    Network().Apply({.videoSeconds = 0.5f});
    ClosePops();  // the out-wheel pop the menu opens at start-up
  }

  // The menu's slots button, as the player presses it.
  void Open() {
    UI().MenuPanel->OnSlotsButtonClick2();
    Frames(2);
    ASSERT_NE(SlotsOrNull(), nullptr) << "the slots panel did not load; the log says:\n" << LogText();
    ASSERT_EQ(UI().Current_GamePanel, SlotsOrNull());
  }
  void OpenWithGold(int32_t gold) {
    Save::Gold(gold);
    Open();
  }

  Tandory::UI::TD_UIManager& UI() { return *Tandory::UI::TD_UIManager::Instance; }
  Slots* SlotsOrNull() { return dynamic_cast<Slots*>(UI().Get_UIPanel(2)); }
  Slots& S() { return *SlotsOrNull(); }
  sdk::SimulatedAdNetwork& Network() {
    return *dynamic_cast<sdk::SimulatedAdNetwork*>(sdk::SdkServices::Current()->ads());
  }

  void Tap(const engine::Component& widget) {
    const engine::Vector2 c = widget.transform().screenRect().center();
    world_->eventSystem().QueueTap(c.x, c.y);
    Frames(1);
  }
  void RunFor(float seconds) { Frames(static_cast<int>(seconds / kDt + 0.5f)); }
  // Runs frames until the running spin has ended; false after `seconds`.
  bool FinishSpin(float seconds = 6.0f) {
    for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
      if (!S().isSpining) return true;
      Frames(1);
    }
    return !S().isSpining;
  }
  // A spin with an outcome already drawn, as the spin press starts it after its draw.
  void SpinWith(Outcome outcome, int32_t num) {
    S().isSpining = true;
    S().rewardType = outcome;
    S().rewardNum = num;
    S().StartCoroutine("StartSpin", S().StartSpin());
  }
  // Closes every pop a prize opened, giving the prize up, and waits for the
  // flight of its icons, which holds input while it runs.
  void ClosePops() {
    for (int i = 0; i < 1200; ++i) {
      const bool busy = UI().queuedTaskCount() > 0 || UI().taskRoutineRunning();
      if (!busy && UI().PopStackNames().empty() && !Manager().TD_Fly->cor_fly.running()) return;
      if (!busy && !UI().PopStackNames().empty()) UI().CloseTopPopPanelAsync();
      Frames(1);
    }
    ADD_FAILURE() << "the pops did not close";
  }
  // One paid spin from a tap to its end, with any prize given up.
  void PlayOneSpin() {
    Save::Gold(std::max(Save::Gold(), 1000));
    S().UpdateSpinButtonState(Save::Gold());
    Tap(*S().btn_Spin);
    ASSERT_TRUE(FinishSpin());
    ClosePops();
  }

  static float OffsetY(const engine::Image* reel) {
    return reel->materialIfAny() ? reel->materialIfAny()->GetTextureOffset("_MainTex").y : NAN;
  }
  std::array<float, 3> Reels() { return {OffsetY(S().img_L), OffsetY(S().img_M), OffsetY(S().img_R)}; }
  static std::string SpriteOf(const engine::Image* image) {
    return image && image->sprite ? image->sprite->name : std::string("(none)");
  }
  std::string Label() { return SpriteOf(S().img_ButtonText); }

  std::vector<AdHistoryEntry> RewardedRequests() {
    std::vector<AdHistoryEntry> out;
    for (const AdHistoryEntry& e : Ads::_instance->history().entries())
      if (e.kind == "rewarded_request") out.push_back(e);
    return out;
  }
  std::string LogText() {
    std::string text;
    for (const engine::Log::Line& line : world_->log().lines()) text += line.text + "\n";
    return text;
  }
  int CountLogged(const std::string& text) {
    int n = 0;
    for (const engine::Log::Line& line : world_->log().lines()) n += line.text == text;
    return n;
  }

  std::filesystem::path dataDir_;
};
