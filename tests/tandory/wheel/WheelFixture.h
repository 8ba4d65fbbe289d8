#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Ads/Ads.h"
#include "Tandory/Save/TD_SaveManager.h"
#include "Tandory/TD_Manager.h"
#include "Tandory/UI/GamePanels/TD_GamePanel_Wheel.h"
#include "Tandory/UI/GamePanels/TD_WheelSpin.h"
#include "Tandory/UI/PopPanels/TD_PopPanel_OutWheel.h"
#include "Tandory/UI/PopPanels/TD_PopPanel_OutWheel_f.h"
#include "Tandory/UI/TD_MenuPanel.h"
#include "Tandory/UI/TD_UIManager.h"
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

// The game world with the shipped wheel panel, out-wheel pops, reward pops and
// the simulated ad network (videos ready and watched to the end at once). The
// out-wheel pop that the menu opens at start-up is closed before a test
// begins, unless the test keeps it (keepStartupOutWheel_).
class WheelFixture : public GameWorldFixture {
 protected:
  using Wheel = Tandory::UI::TD_GamePanel_Wheel;
  using Spin = Tandory::UI::TD_WheelSpin;
  using Pop = Tandory::UI::TD_PopPanelType;
  using Save = Tandory::Save::TD_SaveManager;
  static constexpr float kDt = 1.0f / 60.0f;

  void SetUp() override { LaunchLayer(); }

  void LaunchLayer(host::GameWorldOptions options = {}) {
    Launch(options);
    Manager().next_GuidType = Tandory::TD_Guid_Type::Null;
    Frames(2);
    Settle();
    if (!keepStartupOutWheel_ && UI().HasShow_PopPanel(Pop::OutWheelPanel)) {
      UI().ClosePopPanelAsync(Pop::OutWheelPanel);
      Settle();
    }
  }
  void Relaunch(host::GameWorldOptions options = {}) {
    TearDown();
    LaunchLayer(options);
  }

  Tandory::UI::TD_UIManager& UI() { return *Tandory::UI::TD_UIManager::Instance; }
  Tandory::UI::TD_MenuPanel& Menu() { return *UI().MenuPanel; }
  sdk::SimulatedAdNetwork& Network() {
    return *dynamic_cast<sdk::SimulatedAdNetwork*>(sdk::SdkServices::Current()->ads());
  }

  // The wheel game through the menu's wheel button.
  Wheel& OpenWheel() {
    Menu().OnWheelButtonClick();
    Frames(2);
    auto* wheel = dynamic_cast<Wheel*>(UI().Current_GamePanel.get());
    EXPECT_NE(wheel, nullptr) << "the wheel panel did not open";
    return *wheel;
  }
  Wheel* LoadedWheel() { return dynamic_cast<Wheel*>(UI().Get_UIPanel(3)); }
  Tandory::UI::TD_PopPanel_OutWheel* OutWheel() {
    return dynamic_cast<Tandory::UI::TD_PopPanel_OutWheel*>(UI().Get_UIPanel(16));
  }
  Tandory::UI::TD_PopPanel_OutWheel_f* HostWheel() {
    return dynamic_cast<Tandory::UI::TD_PopPanel_OutWheel_f*>(UI().Get_UIPanel(17));
  }

  // A pointer tap at the widget's centre through the event system, in one frame.
  void Tap(const engine::Component& widget) {
    const engine::Vector2 c = widget.transform().screenRect().center();
    world_->eventSystem().QueueTap(c.x, c.y);
    Frames(1);
  }

  // Frames until the pop queue is idle (at most three seconds).
  void Settle() {
    for (int i = 0; i < 180 && (UI().taskRoutineRunning() || UI().queuedTaskCount() > 0); ++i) Frames(1);
  }
  void RunFor(float seconds, float dt = kDt) { Frames(static_cast<int>(seconds / dt + 0.5f), dt); }

  // Frames of `dt` until the spin is over and its prize handed over (at most 20 s).
  bool RunUntilSpun(Wheel& wheel, float dt = kDt) {
    for (float t = 0; t < 20.0f; t += dt) {
      if (!wheel.isRotating) return true;
      Frames(1, dt);
    }
    return false;
  }
  // Closes every open pop, front first, and lets the queue settle.
  void CloseAllPops() {
    for (int guard = 0; guard < 8 && !UI().PopStackNames().empty(); ++guard) {
      UI().CloseTopPopPanelAsync();
      Settle();
      Frames(2);
    }
  }
  // A full spin of the wheel game as a player does it: tap, turn, prize pop closed.
  void SpinAndCollect(Wheel& wheel) {
    Tap(*wheel.btn_Speedup);
    ASSERT_TRUE(wheel.isRotating) << "the tap did not start a spin";
    ASSERT_TRUE(RunUntilSpun(wheel));
    Settle();
    CloseAllPops();
  }

  // Entries of the ad history with that kind and description.
  int AdRequests(const std::string& kind, const std::string& description) {
    int n = 0;
    for (const auto& e : ::Ads::_instance->history().entries())
      if (e.kind == kind && e.description == description) ++n;
    return n;
  }

  // Whether the icon of `sector` sits straight above the wheel's centre, under the pointer.
  static bool FacesPointer(const Wheel& wheel, int sector) {
    const engine::Vector3 centre = wheel.rect_wheel->position();
    const engine::Vector3 icon = wheel.img_AllIcons[sector]->transform().position();
    return std::abs(icon.x - centre.x) < 0.5f && icon.y > centre.y;
  }
  static bool Shown(const engine::GameObject* object) { return object->activeSelf(); }
  static bool Shown(const engine::Component* widget) { return widget->gameObject().activeSelf(); }
  bool LoggedError(const std::string& text) { return Logged(engine::Log::Level::Error, text); }

  bool keepStartupOutWheel_ = false;
};
