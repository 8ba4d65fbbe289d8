#pragma once

#include "support/PerTestDir.h"
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Ads/Ads.h"
#include "Tandory/Save/TD_SaveManager.h"
#include "Tandory/TD_Manager.h"
#include "Tandory/UI/PopPanels/TD_PopPanel_Gift.h"
#include "Tandory/UI/PopPanels/TD_PopPanel_Rateus.h"
#include "Tandory/UI/TD_MenuPanel.h"
#include "Tandory/UI/TD_PopAnimations.h"
#include "Tandory/UI/TD_UIBase.h"
#include "Tandory/UI/TD_UIManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "sdk/SdkServices.h"
#include "sdk/SimulatedAdNetwork.h"
#include "tandory/manager/GameWorldFixture.h"

// What a pop that pays a prize found in the hand-off when it entered.
struct PaidShowing {
  std::string pop;
  Tandory::TD_RewardType type;
  Tandory::TD_RewardPanelType style;
  int32_t num;
  float mutiple;
  bool giftStillOpen;
};

// Stands in for the reward and cash-reward pops: records what it was handed
// and shows at once, so these tests see exactly what the gift handed on.
class PayingPopProbe : public Tandory::UI::TD_UIBase {
 public:
  static inline std::vector<PaidShowing> showings;

  engine::Routine OnEnter() override {
    const Tandory::TD_Manager& m = *Tandory::TD_Manager::Instance;
    const std::vector<std::string> stack = Tandory::UI::TD_UIManager::Instance->PopStackNames();
    const bool gift = std::find(stack.begin(), stack.end(), "TD_PopPanel_Gift") != stack.end();
    showings.push_back({gameObject().name(), m.RewardType, m.RewardPanelType, m.RewardNum, m.RewardMutiple, gift});
    co_await Tandory::UI::TD_PopAnimations::InstantShow(*this);
  }
  engine::Routine OnExit() override { co_await Tandory::UI::TD_PopAnimations::InstantHide(*this); }
  void OnPause() override {}
  void OnResume() override {}
};

// Stands in for the out-wheel pops: shows and hides at once and, as they do
// when they close, restarts the menu's free-wheel countdown.
class QuietPop : public Tandory::UI::TD_UIBase {
 public:
  engine::Routine OnEnter() override { co_await Tandory::UI::TD_PopAnimations::InstantShow(*this); }
  engine::Routine OnExit() override {
    if (Tandory::UI::TD_MenuPanel* menu = Tandory::UI::TD_UIManager::Instance->MenuPanel.get()) menu->ResetTimer();
    co_await Tandory::UI::TD_PopAnimations::InstantHide(*this);
  }
  void OnPause() override {}
  void OnResume() override {}
};

// The game world with the real gift and rate-us pops and the simulated ad
// network. The pops that pay a gift's content are probes, and the out-wheel
// pop that the menu opens at start-up is a probe too, closed again before the
// test begins, so the pop stack holds only what a test opened.
class GiftRateFixture : public GameWorldFixture {
 protected:
  using TD_PopPanelType = Tandory::UI::TD_PopPanelType;
  using TD_SaveManager = Tandory::Save::TD_SaveManager;
  static constexpr float kDt = 1.0f / 60.0f;
  static constexpr const char* kGift = "TD_PopPanel_Gift";
  static constexpr const char* kReward = "TD_PopPanel_Reward";
  static constexpr const char* kCashReward = "TD_PopPanel_CashReward";
  static constexpr const char* kRateus = "TD_PopPanel_Rateus";

  void SetUp() override { LaunchLayer(); }

  // Launches the game; with `firstGiftPath` the manager asks for the first-visit
  // gift before the menu's first showing.
  void LaunchLayer(bool firstGiftPath = false) {
    PayingPopProbe::showings.clear();
    Launch();
    Manager().NeedFirstComeReward = firstGiftPath;
    // The first frames: the menu shows (and may draw the first gift) and queues the out-wheel pop.
    Frames(2);
    Settle();
    if (UI().HasShow_PopPanel(TD_PopPanelType::OutWheelPanel)) {
      UI().ClosePopPanelAsync(TD_PopPanelType::OutWheelPanel);
      Settle();
    }
  }
  void Relaunch(bool firstGiftPath = false) {
    TearDown();
    LaunchLayer(firstGiftPath);
  }

  void BeforeLaunch(engine::World& world) override {
    world.resources().components().RegisterPlain<PayingPopProbe>("PayingPopProbe");
    world.resources().components().RegisterPlain<QuietPop>("QuietPop");
    dir_ = PerTestDir("giftrate-prefabs");
    std::filesystem::create_directories(dir_);
    if (!realPayingPops_) {
      StandIn(world, kReward, "PayingPopProbe");
      StandIn(world, kCashReward, "PayingPopProbe");
    }
    StandIn(world, "TD_PopPanel_OutWheel", "QuietPop");
    StandIn(world, "TD_PopPanel_OutWheel_f", "QuietPop");
  }
  // Serves the pop prefab `name` as a bare pop carrying the behaviour `kind`.
  void StandIn(engine::World& world, const std::string& name, const std::string& kind) {
    std::filesystem::path file = dir_ / (name + ".json");
    std::ofstream(file) << R"({"name":")" << name << R"(","components":[)"
                        << R"({"type":"CanvasGroup","alpha":0,"blocksRaycasts":false},{"type":")" << kind << R"("}],)"
                        << R"("children":[{"name":"bg"},{"name":"content"}]})";
    world.resources().Override("TD_Prefabs/TD_PopPanels/" + name, file);
  }

  Tandory::UI::TD_UIManager& UI() { return *Tandory::UI::TD_UIManager::Instance; }
  sdk::SimulatedAdNetwork& Network() {
    return *dynamic_cast<sdk::SimulatedAdNetwork*>(sdk::SdkServices::Current()->ads());
  }
  std::vector<std::string> Stack() { return UI().PopStackNames(); }
  bool Open(const char* pop) {
    std::vector<std::string> stack = Stack();
    return std::find(stack.begin(), stack.end(), pop) != stack.end();
  }

  Tandory::UI::TD_PopPanel_Gift& Gift() {
    auto* gift = dynamic_cast<Tandory::UI::TD_PopPanel_Gift*>(UI().Get_UIPanel(13));
    EXPECT_NE(gift, nullptr) << "the gift pop was never loaded";
    return *gift;
  }
  Tandory::UI::TD_PopPanel_Rateus& Rateus() {
    auto* pop = dynamic_cast<Tandory::UI::TD_PopPanel_Rateus*>(UI().Get_UIPanel(10));
    EXPECT_NE(pop, nullptr) << "the rate-us pop was never loaded";
    return *pop;
  }

  // Runs frames until the pop queue is idle (every queued show and close has finished).
  void Settle() {
    for (int i = 0; i < 600 && (UI().taskRoutineRunning() || UI().queuedTaskCount() > 0); ++i) Frames(1);
  }
  void RunSeconds(float seconds) { Frames(static_cast<int>(seconds / kDt + 0.5f)); }

  // Fills the hand-off as the gift draw does and queues the gift; returns once it has entered.
  void QueueGift(Tandory::TD_RewardType type, int32_t num) {
    Manager().RewardType = type;
    Manager().RewardNum = num;
    Manager().RewardMutiple = 1.0f;
    UI().ShowPopPanelAsync(TD_PopPanelType::GiftPanel);
    Settle();
    ASSERT_TRUE(Open(kGift));
  }

  // A tap at the widget's centre through the event system, in one frame.
  void Tap(const engine::Button* button) {
    engine::Vector2 c = button->gameObject().transform().screenRect().center();
    world_->eventSystem().QueueTap(c.x, c.y);
    Frames(1);
  }

  // The rewarded-video and interstitial requests made so far, in order.
  std::vector<AdHistoryEntry> Requests(const std::string& kind) {
    std::vector<AdHistoryEntry> found;
    for (const AdHistoryEntry& e : Ads::_instance->history().entries())
      if (e.kind == kind) found.push_back(e);
    return found;
  }

  // The shipped reward and cash-reward pops instead of the probes.
  bool realPayingPops_ = false;
  std::filesystem::path dir_;
};
