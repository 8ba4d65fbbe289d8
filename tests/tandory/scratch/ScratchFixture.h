#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Ads/Ads.h"
#include "Tandory/Save/TD_SaveManager.h"
#include "Tandory/TD_GamePanelType.h"
#include "Tandory/TD_Manager.h"
#include "Tandory/TD_PopPanelType.h"
#include "Tandory/UI/GamePanels/TD_GamePanel_Scratch.h"
#include "Tandory/UI/TD_MenuPanel.h"
#include "Tandory/UI/TD_Pop_FlyReward.h"
#include "Tandory/UI/TD_UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/gfx/ScratchLayer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "sdk/SdkServices.h"
#include "sdk/SimulatedAdNetwork.h"
#include "support/PerTestDir.h"
#include "tandory/manager/GameWorldFixture.h"

// The game world with the real scratch panel, reward pops and queue, and the
// simulated ad network (videos ready, watched to the end). Launched with the
// start-up pops closed, so the stack holds only what a test opened; the
// scratch panel is opened as the menu's button opens it.
class ScratchFixture : public GameWorldFixture {
 protected:
  using Panel = Tandory::UI::TD_GamePanel_Scratch;
  using Save = Tandory::Save::TD_SaveManager;
  using TD_PopPanelType = Tandory::UI::TD_PopPanelType;
  using TD_GamePanelType = Tandory::UI::TD_GamePanelType;
  static constexpr float kDt = 1.0f / 60.0f;

  void SetUp() override {
    dataDir_ = PerTestDir("scratch-store");
    LaunchLayer();
  }
  // A launch over the store the last one left, its clock starting at `clock`.
  void LaunchLayer(const std::string& clock = "2026-03-01T10:00:00") {
    host::GameWorldOptions options;
    options.dataDir = dataDir_;
    options.clock = clock;
    Launch(options);
    Frames(3);
    Network().Apply({.videoSeconds = 0.5f});
    CloseAllPops();
  }
  void Relaunch(const std::string& clock = "2026-03-01T10:00:00") {
    GameWorldFixture::TearDown();
    LaunchLayer(clock);
  }
  void CloseAllPops() {
    for (int i = 0; i < 10 && !UI().PopStackNames().empty(); ++i) {
      UI().CloseTopPopPanelAsync();
      Settle();
    }
  }
  // Runs frames until the queue is idle and no icon is flying (at most 10 s).
  void Settle() {
    for (int i = 0; i < 600; ++i) {
      Frames(1);
      if (UI().queuedTaskCount() == 0 && !UI().taskRoutineRunning() && !Manager().TD_Fly->cor_fly.running()) break;
    }
  }
  void RunFor(float seconds) { Frames(static_cast<int>(seconds / kDt + 0.5f)); }

  // Opens the scratch panel through the menu's strip, as a player does.
  Panel& Open() {
    Tandory::UI::TD_MenuPanel& menu = *UI().MenuPanel;
    menu.SetTDButtonState(true);
    Frames(40);
    menu.OnScratchButtonClick();
    Frames(2);
    return P();
  }
  Panel& P() {
    auto* panel = dynamic_cast<Panel*>(UI().Get_UIPanel(static_cast<int>(TD_GamePanelType::ScratchPanel)));
    EXPECT_NE(panel, nullptr) << "no scratch panel; the log says:\n" << LogText();
    return *panel;
  }

  // ---- the pointer, through the event system ----
  engine::Vector2 Centre(int cell) {
    engine::Vector3 p = P().trans_Cards[cell]->position();
    return {p.x, p.y};
  }
  void Touch(engine::Vector2 at) {
    world_->eventSystem().QueueTap(at.x, at.y);
    Frames(1);
  }
  // Down at the first point, one frame per further point with a drag, up at the last.
  void Swipe(const std::vector<engine::Vector2>& points) {
    world_->eventSystem().QueuePointerDown(points.front().x, points.front().y);
    Frames(1);
    for (size_t i = 1; i < points.size(); ++i) {
      world_->eventSystem().QueueDrag(points[i].x, points[i].y);
      Frames(1);
    }
    world_->eventSystem().QueuePointerUp(points.back().x, points.back().y);
    Frames(1);
  }
  // Touches the centres of cells 0..6, which finishes the card.
  void ScratchCard() {
    for (int cell = 0; cell < 7; ++cell) Touch(Centre(cell));
  }
  // Which cells the finger has reached so far.
  std::vector<int> Reached() {
    std::vector<int> reached;
    for (int i = 0; i < Panel::CardCount; ++i)
      if (std::find(P().trans_UnShow.begin(), P().trans_UnShow.end(), P().trans_Cards[i]) == P().trans_UnShow.end())
        reached.push_back(i);
    return reached;
  }
  // Finishes the card, waits for its prize pop and closes it: the next card is dealt.
  void PlayOneCard() {
    ScratchCard();
    RunFor(1.5f);
    Settle();
    ASSERT_FALSE(UI().PopStackNames().empty()) << "no prize pop; the log says:\n" << LogText();
    CloseAllPops();
  }

  // ---- ads ----
  sdk::SimulatedAdNetwork& Network() {
    return *dynamic_cast<sdk::SimulatedAdNetwork*>(sdk::SdkServices::Current()->ads());
  }
  size_t HistorySize() { return Ads::_instance->history().entries().size(); }
  int Requests(const std::string& kind, const std::string& description, size_t from = 0) {
    int n = 0;
    const auto& entries = Ads::_instance->history().entries();
    for (size_t i = from; i < entries.size(); ++i)
      n += entries[i].kind == kind && entries[i].description == description;
    return n;
  }

  Tandory::UI::TD_UIManager& UI() { return *Tandory::UI::TD_UIManager::Instance; }
  std::string LogText() {
    std::string text;
    for (const engine::Log::Line& line : world_->log().lines()) text += line.text + "\n";
    return text;
  }
  std::filesystem::path dataDir_;

  static bool Shown(engine::GameObject* o) { return o && o->activeInHierarchy(); }
  static bool Shown(engine::Component* c) { return c && c->gameObject().activeInHierarchy(); }
};
