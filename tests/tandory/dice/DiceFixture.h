#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../manager/GameWorldFixture.h"
#include "Ads/Ads.h"
#include "Tandory/Save/TD_SaveManager.h"
#include "Tandory/TD_Manager.h"
#include "Tandory/UI/GamePanels/TD_GamePanel_Dice.h"
#include "Tandory/UI/PopPanels/TD_PopPanel_DiceSlots.h"
#include "Tandory/UI/TD_MenuPanel.h"
#include "Tandory/UI/TD_PopAnimations.h"
#include "Tandory/UI/TD_UIManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/SdkServices.h"
#include "sdk/SimulatedAdNetwork.h"
#include "support/PerTestDir.h"

// Stands in for the pops the board and the bonus machine hand over to, so the
// tests see what was asked for without depending on those pops' behaviour.
class DiceStandInPop : public Tandory::UI::TD_UIBase {
 public:
  engine::Routine OnEnter() override { co_await Tandory::UI::TD_PopAnimations::InstantShow(*this); }
  engine::Routine OnExit() override { co_await Tandory::UI::TD_PopAnimations::InstantHide(*this); }
  void OnPause() override {}
  void OnResume() override {}
};

// The game world with the real dice board and bonus machine; the reward,
// cash-reward, gift, rate-us, buy-energy and out-wheel pops are stand-ins.
// Nothing is open after SetUp; OpenBoard opens the board through the menu.
class DiceFixture : public GameWorldFixture {
 protected:
  using Board = Tandory::UI::TD_GamePanel_Dice;
  using Brick = Tandory::UI::TD_GamePanel_Dice::BrickType;
  using Save = Tandory::Save::TD_SaveManager;
  using Pop = Tandory::UI::TD_PopPanelType;
  static constexpr float kDt = 1.0f / 60.0f;

  void SetUp() override { Relaunch(); }

  void Relaunch() {
    TearDown();
    Launch(options_);
    Frames(3);
    Network().Apply({.videoSeconds = 0.5f});
    CloseAllPops();
  }

  void BeforeLaunch(engine::World& world) override {
    world.resources().components().RegisterPlain<DiceStandInPop>("DiceStandInPop");
    const std::filesystem::path dir = PerTestDir("dice-prefabs");
    std::filesystem::create_directories(dir);
    for (const char* name : {"TD_PopPanel_Reward", "TD_PopPanel_CashReward", "TD_PopPanel_Gift", "TD_PopPanel_Rateus",
                             "TD_PopPanel_DiceBuyEnergy", "TD_PopPanel_OutWheel"}) {
      const std::filesystem::path file = dir / (std::string(name) + ".json");
      std::ofstream(file) << R"({"name":")" << name << R"(","components":[)"
                          << R"({"type":"CanvasGroup","alpha":0,"blocksRaycasts":false},{"type":"DiceStandInPop"}],)"
                          << R"("children":[{"name":"bg"},{"name":"content"}]})";
      world.resources().Override(std::string("TD_Prefabs/TD_PopPanels/") + name, file);
    }
  }

  // A copy of the shipped configuration with `edit` applied, used from the next Relaunch.
  void UseConfig(const std::function<void(nlohmann::json&)>& edit) {
    nlohmann::json config;
    std::ifstream(std::string(TANDORY_ASSETS) + "/TD_ConfigAssets/TD_Config.json") >> config;
    edit(config);
    const std::filesystem::path file = PerTestDir("dice-config") / "TD_Config.json";
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << config.dump();
    options_.config = file;
  }
  // The bonus machine's draw always gives this (0: a miss).
  void DiceSlotsAlwaysDraw(int32_t amount, bool gold, float mutiple) {
    UseConfig([=](nlohmann::json& c) {
      for (auto& row : c["TD_Dice_JackpotConfigs"]) {
        row["noRewardRate"] = amount == 0 ? 1.0 : 0.0;
        row["goldRewardRate"] = amount != 0 && gold ? 1.0 : 0.0;
        row["cashRewardRate"] = amount != 0 && !gold ? 1.0 : 0.0;
        row["goldPool"] = {gold && amount ? amount : 500};
        row["cashPool"] = {!gold && amount ? amount : 5};
        row["mutiplePool"] = {mutiple};
      }
    });
  }

  void CloseAllPops() {
    for (int guard = 0; guard < 10 && !UI().PopStackNames().empty(); ++guard) {
      UI().CloseTopPopPanelAsync();
      Frames(40);
    }
  }

  sdk::SimulatedAdNetwork& Network() {
    return *dynamic_cast<sdk::SimulatedAdNetwork*>(sdk::SdkServices::Current()->ads());
  }
  Tandory::UI::TD_UIManager& UI() { return *Tandory::UI::TD_UIManager::Instance; }
  Tandory::UI::TD_MenuPanel& Menu() { return *UI().MenuPanel; }

  // The board through the menu's dice button, entered.
  Board& OpenBoard() {
    Menu().OnDiceButtonClick();
    Frames(2);
    return B();
  }
  Board& B() {
    return *dynamic_cast<Board*>(UI().Get_UIPanel(static_cast<int>(Tandory::UI::TD_GamePanelType::DicePanel)));
  }
  // Gives bricks 1..25 the kinds, stored as the board would store them; brick 0 stays Empty.
  void SetBoard(const std::vector<Brick>& bricks) {
    Board& b = B();
    b.brick_reward.assign(Board::BrickCount, Brick::Empty);
    for (size_t i = 0; i < bricks.size() && i + 1 < Board::BrickCount; ++i) b.brick_reward[i + 1] = bricks[i];
    std::vector<int32_t> digits;
    for (Brick kind : b.brick_reward) digits.push_back(static_cast<int32_t>(kind));
    Save::DiceRewardEveryBrick(digits);
    b.SetBrickSprite();
  }
  void SetBoardAll(Brick kind) { SetBoard(std::vector<Brick>(Board::LastBrick, kind)); }

  void Tap(const engine::Component& widget) {
    const engine::Vector2 c = widget.transform().screenRect().center();
    world_->eventSystem().QueueTap(c.x, c.y);
    Frames(1);
  }
  // A press of roll, then frames until the token has landed and the board takes presses again.
  bool Roll(float patience = 6.0f) {
    Tap(*B().btn_Roll);
    return RunUntil([&] { return Manager().canChangeGame; }, patience);
  }
  bool RunUntil(const std::function<bool()>& done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
  void RunFor(float seconds) { Frames(static_cast<int>(seconds / kDt + 0.5f)); }
  // Frames until the pop queue has worked everything off (at most three seconds).
  void SettleQueue() {
    RunUntil([&] { return UI().queuedTaskCount() == 0 && !UI().taskRoutineRunning(); }, 3.0f);
    Frames(2);
  }

  std::vector<std::string> Stack() { return UI().PopStackNames(); }
  std::string Top() {
    std::vector<std::string> s = Stack();
    return s.empty() ? std::string("(none)") : s.back();
  }
  static std::string SpriteOf(const engine::Image* image) {
    return image && image->sprite ? image->sprite->name : std::string("(none)");
  }
  std::string LogText() {
    std::string text;
    for (const engine::Log::Line& line : world_->log().lines()) text += line.text + "\n";
    return text;
  }
  bool Errored(const std::string& text) { return Logged(engine::Log::Level::Error, text); }
  int Count(const std::string& text) {
    int n = 0;
    for (const engine::Log::Line& line : world_->log().lines()) n += line.text == text ? 1 : 0;
    return n;
  }
  // Rewarded-video requests with that description so far.
  int VideoRequests(const std::string& description) {
    int n = 0;
    for (const auto& e : ::Ads::_instance->history().entries())
      n += e.kind == "rewarded_request" && e.description == description ? 1 : 0;
    return n;
  }

  host::GameWorldOptions options_;
};
