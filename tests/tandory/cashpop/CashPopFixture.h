#pragma once

#include "support/PerTestDir.h"
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Ads/Ads.h"
#include "Tandory/Save/TD_SaveManager.h"
#include "Tandory/TD_Manager.h"
#include "Tandory/UI/PopPanels/TD_PopPanel_CashReward.h"
#include "Tandory/UI/TD_PopAnimations.h"
#include "Tandory/UI/TD_Pop_FlyReward.h"
#include "Tandory/UI/TD_UIBase.h"
#include "Tandory/UI/TD_UIManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/SdkServices.h"
#include "sdk/SimulatedAdNetwork.h"
#include "tandory/manager/GameWorldFixture.h"

// A pop that shows and hides at once; it stands in for the pops the cash pop
// opens after itself, so these tests see only that they were asked for.
class CashPopStandIn : public Tandory::UI::TD_UIBase {
 public:
  engine::Routine OnEnter() override { co_await Tandory::UI::TD_PopAnimations::InstantShow(*this); }
  engine::Routine OnExit() override { co_await Tandory::UI::TD_PopAnimations::InstantHide(*this); }
  void OnPause() override {}
  void OnResume() override {}
};

// The game world with the shipped cash pop and the simulated ad network
// (videos ready, watched to the end, zero seconds long), launched with no pop
// open. The gift, rate-us and out-wheel pops are stand-ins.
class CashPopFixture : public GameWorldFixture {
 protected:
  using Pop = Tandory::UI::TD_PopPanel_CashReward;
  using Style = Tandory::TD_RewardPanelType;
  using PopType = Tandory::UI::TD_PopPanelType;

  void SetUp() override { LaunchWithNoPop(); }

  void LaunchWithNoPop() {
    Launch();
    Frames(2);
    // The menu opens the out-wheel pop at start-up; close whatever opened.
    for (int i = 0; i < 10 && !UI().Panel_Stack.empty(); ++i) {
      UI().CloseTopPopPanelAsync();
      Frames(30);
    }
    ASSERT_TRUE(UI().Panel_Stack.empty());
  }

  void BeforeLaunch(engine::World& world) override {
    world.resources().components().RegisterPlain<CashPopStandIn>("CashPopStandIn");
    dir_ = PerTestDir("cashpop-prefabs");
    std::filesystem::create_directories(dir_);
    for (const char* name : {"TD_PopPanel_Gift", "TD_PopPanel_Rateus", "TD_PopPanel_OutWheel"}) {
      std::filesystem::path file = dir_ / (std::string(name) + ".json");
      std::ofstream(file) << R"({"name":")" << name << R"(","components":[)"
                          << R"({"type":"CanvasGroup","alpha":0,"blocksRaycasts":false},{"type":"CashPopStandIn"}],)"
                          << R"("children":[{"name":"bg"},{"name":"content"}]})";
      world.resources().Override(std::string("TD_Prefabs/TD_PopPanels/") + name, file);
    }
  }

  Tandory::UI::TD_UIManager& UI() { return *Tandory::UI::TD_UIManager::Instance; }
  sdk::SimulatedAdNetwork& Network() {
    return *dynamic_cast<sdk::SimulatedAdNetwork*>(sdk::SdkServices::Current()->ads());
  }

  // Hands the prize over as a mini-game does and runs the entry animation to its end.
  void ShowCash(Style style, int32_t cents, float multiple) {
    Manager().Show_CashRewardPanel(style, cents, multiple);
    Frames(10);
    ASSERT_TRUE(IsOpen());
    ASSERT_EQ(Shown().canvasGroup->alpha, 1.0f);
  }

  Pop& Shown() {
    auto* pop = dynamic_cast<Pop*>(UI().Get_UIPanel(static_cast<int>(PopType::CashRewardPanel)));
    EXPECT_NE(pop, nullptr);
    return *pop;
  }
  bool IsOpen() { return UI().HasShow_PopPanel(PopType::CashRewardPanel); }
  std::string TopPop() {
    std::vector<std::string> names = UI().PopStackNames();
    return names.empty() ? "" : names.back();
  }

  // Taps the middle of the widget through the event system in one frame; true
  // when the tap clicked that very button.
  bool Tap(engine::Component& widget) {
    engine::EventSystem& events = world_->eventSystem();
    events.TakeReports();
    engine::Vector2 at = widget.transform().screenRect().center();
    events.QueueTap(at.x, at.y);
    Frames(1);
    for (const engine::PointerReport& report : events.TakeReports())
      if (report.clickedObject() == &widget.gameObject()) return true;
    return false;
  }

  // Runs frames until the pop has closed, its exit animation has ended and the
  // cash icons have landed (they block input while flying).
  void SettleAfterClose() {
    for (int i = 0; i < 600 && (IsOpen() || UI().taskRoutineRunning() || FlyOverlayBlocks()); ++i) Frames(1);
  }
  bool FlyOverlayBlocks() { return Manager().TD_Fly && Manager().TD_Fly->canvasGroup->blocksRaycasts; }

  int32_t Wallet() { return Manager().Get_Save_CurrentCash(); }
  int32_t Remaining() { return Tandory::Save::TD_SaveManager::TodayExtraRewardTimes(); }

  // Rewarded-video requests recorded by the ad facade since entry `from`.
  std::vector<AdHistoryEntry> VideoRequestsSince(size_t from) {
    std::vector<AdHistoryEntry> found;
    const auto& entries = Ads::_instance->history().entries();
    for (size_t i = from; i < entries.size(); ++i)
      if (entries[i].kind == "rewarded_request" || entries[i].kind == "interstitial_request")
        found.push_back(entries[i]);
    return found;
  }
  size_t AdHistorySize() { return Ads::_instance->history().entries().size(); }

  std::filesystem::path dir_;
};
