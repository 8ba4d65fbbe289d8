#pragma once

#include "support/PerTestDir.h"
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Ads/Ads.h"
#include "Tandory/Save/TD_SaveManager.h"
#include "Tandory/TD_Manager.h"
#include "Tandory/UI/PopPanels/TD_PopPanel_Reward.h"
#include "Tandory/UI/TD_PopAnimations.h"
#include "Tandory/UI/TD_Pop_FlyReward.h"
#include "Tandory/UI/TD_UIBase.h"
#include "Tandory/UI/TD_UIManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/SdkServices.h"
#include "sdk/SimulatedAdNetwork.h"
#include "tandory/manager/GameWorldFixture.h"

// Stands in for the pops the reward pop hands over to (gift, rate-us), so the
// tests see what was queued without depending on those pops' own behaviour.
class RewardPopStandIn : public Tandory::UI::TD_UIBase {
 public:
  engine::Routine OnEnter() override { co_await Tandory::UI::TD_PopAnimations::InstantShow(*this); }
  engine::Routine OnExit() override { co_await Tandory::UI::TD_PopAnimations::InstantHide(*this); }
  void OnPause() override {}
  void OnResume() override {}
};

// The game world with the real reward pop, the real queue and the simulated
// ad network (videos ready, watched to the end, half a second long). The
// pops a closing reward pop may open next are stand-ins.
class RewardPopFixture : public GameWorldFixture {
 protected:
  using Style = Tandory::TD_RewardPanelType;
  using Kind = Tandory::TD_RewardType;
  using Save = Tandory::Save::TD_SaveManager;
  static constexpr float kDt = 1.0f / 60.0f;
  static constexpr const char* kPopName = "TD_PopPanel_Reward";

  void SetUp() override { Relaunch(); }

  void Relaunch() {
    TearDown();
    Launch();
    Frames(3);
    Network().Apply({.videoSeconds = 0.5f});
    // Nothing else on the stack, so the reward pop is the top one.
    while (!UI().PopStackNames().empty()) {
      UI().CloseTopPopPanelAsync();
      Frames(30);
    }
  }

  void BeforeLaunch(engine::World& world) override {
    world.resources().components().RegisterPlain<RewardPopStandIn>("RewardPopStandIn");
    const std::filesystem::path dir = PerTestDir("rewardpop-prefabs");
    std::filesystem::create_directories(dir);
    for (const char* name : {"TD_PopPanel_Gift", "TD_PopPanel_Rateus", "TD_PopPanel_OutWheel"}) {
      const std::filesystem::path file = dir / (std::string(name) + ".json");
      std::ofstream(file) << R"({"name":")" << name << R"(","components":[)"
                          << R"({"type":"CanvasGroup","alpha":0,"blocksRaycasts":false},{"type":"RewardPopStandIn"}],)"
                          << R"("children":[{"name":"bg"},{"name":"content"}]})";
      world.resources().Override(std::string("TD_Prefabs/TD_PopPanels/") + name, file);
    }
  }

  sdk::SimulatedAdNetwork& Network() {
    return *dynamic_cast<sdk::SimulatedAdNetwork*>(sdk::SdkServices::Current()->ads());
  }
  Tandory::UI::TD_UIManager& UI() { return *Tandory::UI::TD_UIManager::Instance; }
  Tandory::UI::TD_PopPanel_Reward& Pop() {
    return *dynamic_cast<Tandory::UI::TD_PopPanel_Reward*>(UI().Get_UIPanel(11));
  }
  Tandory::UI::TD_Pop_FlyReward& Fly() { return *Manager().TD_Fly; }

  // Hands the prize over as a mini-game does and runs the entry to its end.
  void Show(Style style, Kind kind, int32_t num, float mutiple) {
    Manager().Show_MostRewardPanel(style, kind, num, mutiple);
    Frames(12);
    ASSERT_TRUE(PopOpen()) << "the reward pop did not open; the log says:\n" << LogText();
  }
  std::string LogText() {
    std::string text;
    for (const engine::Log::Line& line : world_->log().lines()) text += line.text + "\n";
    return text;
  }
  bool PopOpen() {
    std::vector<std::string> stack = UI().PopStackNames();
    return !stack.empty() && stack.back() == kPopName;
  }
  std::vector<std::string> Stack() { return UI().PopStackNames(); }

  // A tap on the widget's centre through the event system, then one frame.
  void Tap(engine::Component& widget) {
    engine::Vector2 c = widget.transform().screenRect().center();
    world_->eventSystem().QueueTap(c.x, c.y);
    Frames(1);
  }
  void PressMain() { Tap(*Pop().btn_); }
  // Waits for the link to fade in, then taps it.
  void PressLink() {
    RunFor(1.6f);
    ASSERT_TRUE(LinkShown()) << "the link did not fade in";
    Tap(*Pop().btn_claim);
  }
  bool LinkShown() { return Pop().cg_nothanks->alpha == 1.0f && Pop().cg_nothanks->blocksRaycasts; }

  void RunFor(float seconds) { Frames(static_cast<int>(seconds / kDt + 0.5f)); }
  // Runs frames until the reward pop has closed and its icons have landed (at most `seconds`).
  bool RunUntilClosed(float seconds = 10.0f) {
    for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
      // The icons' flight swallows input while it runs, so it has to end too.
      if (!PopOpen() && UI().queuedTaskCount() == 0 && !UI().taskRoutineRunning() && !Fly().cor_fly.running())
        return true;
      Frames(1);
    }
    return false;
  }

  // The balance of a prize kind, as the economy reads it.
  int32_t Balance(Kind kind) {
    Tandory::TD_Manager& m = Manager();
    switch (kind) {
      case Kind::Gold:
        return m.Get_Save_Gold();
      case Kind::Cash:
        return m.Get_Save_CurrentCash();
      case Kind::Diamond:
        return m.Get_Save_CurrentDiamond();
      case Kind::StarCoin:
        return m.Get_Save_CurrentStarCoin();
      case Kind::Cherry:
      case Kind::Orange:
      case Kind::Watermalen:
        return m.Get_Save_CurrentFruits();
      case Kind::SSS:
        return m.Get_Save_CurrentSSS();
      case Kind::ScratchTicket:
        return m.Get_Save_ScratchTicket();
      case Kind::WheelTicket:
        return m.Get_Save_WheelTickets();
      case Kind::RedDiamond:
        return m.Get_Save_RedDiamond();
    }
    return 0;
  }

  // The ad requests since entry `from` of the facade's history.
  std::vector<AdHistoryEntry> RequestsSince(size_t from) {
    std::vector<AdHistoryEntry> requests;
    const auto& entries = Ads::_instance->history().entries();
    for (size_t i = from; i < entries.size(); ++i)
      if (entries[i].kind == "rewarded_request" || entries[i].kind == "interstitial_request")
        requests.push_back(entries[i]);
    return requests;
  }
  size_t HistorySize() { return Ads::_instance->history().entries().size(); }
};
