#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../manager/GameWorldFixture.h"
#include "Tandory/Save/TD_SaveManager.h"
#include "Tandory/UI/TD_MenuPanel.h"
#include "Tandory/UI/TD_PopAnimations.h"
#include "Tandory/UI/TD_UIManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// Stand-ins for the panels the menu opens: a game panel that shows and hides
// at once and a pop with the shared scale animation.
class MenuTestGamePanel : public Tandory::UI::TD_UIBase {
 public:
  engine::Routine OnEnter() override { co_await Tandory::UI::TD_PopAnimations::InstantShow(*this); }
  engine::Routine OnExit() override { co_await Tandory::UI::TD_PopAnimations::InstantHide(*this); }
  void OnPause() override {}
  void OnResume() override {}
};

class MenuTestPop : public Tandory::UI::TD_UIBase {
 public:
  engine::Routine OnEnter() override { co_await Tandory::UI::TD_PopAnimations::ScalePopEnter(*this); }
  engine::Routine OnExit() override { co_await Tandory::UI::TD_PopAnimations::ScalePopExit(*this); }
  void OnPause() override {}
  void OnResume() override {}
};

// The game world with the shipped menu panel, stand-in game panels for the
// four games and stand-in pops for the settings, shop, reward and second
// out-wheel pops. The first out-wheel pop is served only when a test asks
// (serveOutWheel_), since the menu opens it at start-up; otherwise the world
// has none. SetUp runs the first frame, in which the menu is created.
class MenuFixture : public GameWorldFixture {
 protected:
  using Menu = Tandory::UI::TD_MenuPanel;
  using Pop = Tandory::UI::TD_PopPanelType;
  using Game = Tandory::UI::TD_GamePanelType;
  using Target = Tandory::UI::TD_MenuFlyTarget;
  static constexpr float Dt = 1.0f / 60.0f;

  void SetUp() override { LaunchMenu(); }

  void LaunchMenu(host::GameWorldOptions options = {}) {
    Launch(options);
    Frames(1);
    ASSERT_NE(UI().MenuPanel, nullptr) << "the menu panel did not load";
  }

  // A fresh world, for the next row of a table.
  void Relaunch(host::GameWorldOptions options = {}) {
    scope_.reset();
    world_.reset();
    LaunchMenu(options);
  }

  void BeforeLaunch(engine::World& world) override {
    auto& registry = world.resources().components();
    registry.RegisterPlain<MenuTestGamePanel>("MenuTestGamePanel");
    registry.RegisterPlain<MenuTestPop>("MenuTestPop");
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string dirName = std::string("menu-") + info->test_suite_name() + "-" + info->name();
    for (char& c : dirName)
      if (c == '/') c = '_';
    dir_ = std::filesystem::path(::testing::TempDir()) / dirName;
    std::filesystem::create_directories(dir_);
    for (const char* name : {"Scratch", "Dice", "Slots", "Wheel"}) {
      const std::string root = std::string("TD_GamePanel_") + name;
      Serve(world, "TD_Prefabs/TD_GamePanels/" + root, root, "MenuTestGamePanel");
    }
    std::vector<std::string> pops = {"TD_PopPanel_Setting", "TD_PopPanel_Shop", "TD_PopPanel_Reward",
                                     "TD_PopPanel_OutWheel_f"};
    if (serveOutWheel_)
      pops.push_back("TD_PopPanel_OutWheel");
    else
      LeaveOutOutWheelPop(world);
    for (const std::string& root : pops) Serve(world, "TD_Prefabs/TD_PopPanels/" + root, root, "MenuTestPop");
  }

  void TearDown() override {
    GameWorldFixture::TearDown();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  Menu& M() { return *UI().MenuPanel; }
  Tandory::UI::TD_UIManager& UI() { return *Tandory::UI::TD_UIManager::Instance; }

  // A pointer tap at the centre of the widget, delivered in the frame it runs.
  void Tap(const engine::Component* widget) {
    const engine::Vector2 c = widget->transform().screenRect().center();
    world_->eventSystem().QueueTap(c.x, c.y);
    Frames(1);
  }
  // Frames until the pop queue is idle (at most two seconds).
  void Settle() {
    for (int i = 0; i < 120 && UI().taskRoutineRunning(); ++i) Frames(1);
  }
  void RunFor(float seconds, float dt = Dt) {
    const int n = static_cast<int>(seconds / dt + 0.5f);
    Frames(n, dt);
  }

  static std::string SpriteOf(const engine::Image* image) {
    return image && image->sprite ? image->sprite->name : std::string("(none)");
  }
  static bool Shown(const engine::Component* widget) { return widget->gameObject().activeSelf(); }
  static bool Shown(const engine::GameObject* object) { return object->activeSelf(); }
  static std::string Pos(engine::Vector3 p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }
  bool Warned(const std::string& text) { return Logged(engine::Log::Level::Warning, text); }

  bool serveOutWheel_ = false;

 private:
  void Serve(engine::World& world, const std::string& path, const std::string& root, const std::string& type) {
    const std::string json = R"({"name":")" + root +
                             R"(","rect":{"anchorMin":[0,0],"anchorMax":[1,1],"size":[0,0]},)"
                             R"("components":[{"type":"CanvasGroup","alpha":0,"blocksRaycasts":false},{"type":")" +
                             type + R"("}],"children":[{"name":"bg"},{"name":"content"}]})";
    const std::filesystem::path file = dir_ / (root + ".json");
    std::ofstream(file) << json;
    world.resources().Override(path, file);
  }

  std::filesystem::path dir_;
};
