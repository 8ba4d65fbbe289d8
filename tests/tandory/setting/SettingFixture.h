#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Tandory/Audio/TD_AudioManager.h"
#include "Tandory/Save/TD_SaveManager.h"
#include "Tandory/TD_Manager.h"
#include "Tandory/UI/PopPanels/TD_PopPanel_Setting.h"
#include "Tandory/UI/TD_MenuPanel.h"
#include "Tandory/UI/TD_PopAnimations.h"
#include "Tandory/UI/TD_UIManager.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "host/HostGame.h"
#include "support/PerTestDir.h"
#include "tandory/manager/GameWorldFixture.h"

// Stands in for the game panels the shortcuts open and for the out-wheel pop
// that the menu opens at start-up: shown and hidden at once.
class SettingTestStandIn : public Tandory::UI::TD_UIBase {
 public:
  engine::Routine OnEnter() override { co_await Tandory::UI::TD_PopAnimations::InstantShow(*this); }
  engine::Routine OnExit() override { co_await Tandory::UI::TD_PopAnimations::InstantHide(*this); }
  void OnPause() override {}
  void OnResume() override {}
};

// The game world with the shipped settings pop and menu, the host game, and
// stand-ins for the four game panels; nothing open.
class SettingFixture : public GameWorldFixture {
 protected:
  using Setting = Tandory::UI::TD_PopPanel_Setting;
  using Pop = Tandory::UI::TD_PopPanelType;
  static constexpr float kDt = 1.0f / 60.0f;
  static constexpr const char* kButtonClip = "TD_AudioClips/TD_AC_Button";

  void SetUp() override {
    Launch();
    Frames(3);
    while (!UI().PopStackNames().empty()) {
      UI().CloseTopPopPanelAsync();
      Frames(10);
    }
  }

  void BeforeLaunch(engine::World& world) override {
    world.resources().components().RegisterPlain<SettingTestStandIn>("SettingTestStandIn");
    const std::filesystem::path dir = PerTestDir("setting-prefabs");
    const auto serve = [&](const std::string& folder, const std::string& root) {
      const std::filesystem::path file = dir / (root + ".json");
      std::ofstream(file) << R"({"name":")" << root << R"(","rect":{"anchorMin":[0,0],"anchorMax":[1,1],"size":[0,0]},)"
                          << R"("components":[{"type":"CanvasGroup","alpha":0,"blocksRaycasts":false},)"
                          << R"({"type":"SettingTestStandIn"}],"children":[{"name":"bg"},{"name":"content"}]})";
      world.resources().Override("TD_Prefabs/" + folder + "/" + root, file);
    };
    for (const char* game : {"Scratch", "Dice", "Slots", "Wheel"})
      serve("TD_GamePanels", std::string("TD_GamePanel_") + game);
    serve("TD_PopPanels", "TD_PopPanel_OutWheel");
  }

  Tandory::UI::TD_UIManager& UI() { return *Tandory::UI::TD_UIManager::Instance; }
  Tandory::UI::TD_MenuPanel& Menu() { return *UI().MenuPanel; }
  Setting& P() { return *dynamic_cast<Setting*>(UI().Get_UIPanel(static_cast<int>(Pop::SettingPanel))); }
  host::HostGame& Host() { return *host::HostGame::Instance; }

  // The menu's settings button (outside the games), then the whole slide in.
  void OpenSettings() {
    Tap(*Menu().btn_Back);
    RunFor(0.7f);
    ASSERT_TRUE(SettingOpen()) << "the settings pop did not open";
    ASSERT_TRUE(P().canvasGroup->interactable) << "the slide did not end";
  }
  bool SettingOpen() {
    const std::vector<std::string> stack = UI().PopStackNames();
    return !stack.empty() && stack.back() == "TD_PopPanel_Setting";
  }
  // Frames until the pop queue is idle and any slide has ended.
  void Settle() {
    for (int i = 0; i < 120 && (UI().taskRoutineRunning() || UI().queuedTaskCount() > 0); ++i) Frames(1);
    Frames(2);
  }
  void RunFor(float seconds, float dt = kDt) { Frames(static_cast<int>(seconds / dt + 0.5f), dt); }

  // A tap on the widget's centre through the event system, in one frame.
  void Tap(const engine::Component& widget) {
    const engine::Vector2 c = widget.transform().screenRect().center();
    world_->eventSystem().QueueTap(c.x, c.y);
    Frames(1);
  }

  engine::RectTransform& Content() { return P().gameObject().GetChild(1)->transform(); }
  float BackgroundAlpha() { return P().gameObject().GetChild(0)->GetComponent<engine::Image>()->color.a; }

  // Plays of the button sound so far, and how many of them were muted.
  int ButtonSounds(bool mutedOnly = false) {
    int n = 0;
    for (const auto& play : world_->audio().plays()) n += play.clip == kButtonClip && (!mutedOnly || play.muted);
    return n;
  }
  std::string CurrentGame() {
    return UI().Current_GamePanel ? UI().Current_GamePanel->gameObject().name() : std::string("(none)");
  }
  int LinesContaining(const std::string& text) {
    int n = 0;
    for (const engine::Log::Line& line : world_->log().lines()) n += line.text.find(text) != std::string::npos;
    return n;
  }
};
