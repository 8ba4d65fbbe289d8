#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "Tandory/Save/TD_SaveManager.h"
#include "Tandory/TD_Manager.h"
#include "Tandory/UI/PopPanels/TD_PopPanel_Shop.h"
#include "Tandory/UI/PopPanels/TD_PopPanel_Shop_Item.h"
#include "Tandory/UI/TD_MenuPanel.h"
#include "Tandory/UI/TD_PopAnimations.h"
#include "Tandory/UI/TD_UIManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "support/PerTestDir.h"
#include "tandory/manager/GameWorldFixture.h"

// Stands in for the out-wheel pop that the menu opens at start-up, so the shop
// is the only pop the tests see.
class ShopTestStandIn : public Tandory::UI::TD_UIBase {
 public:
  engine::Routine OnEnter() override { co_await Tandory::UI::TD_PopAnimations::InstantShow(*this); }
  engine::Routine OnExit() override { co_await Tandory::UI::TD_PopAnimations::InstantHide(*this); }
  void OnPause() override {}
  void OnResume() override {}
};

// The game world with the shipped shop pop and menu, nothing else open.
class ShopFixture : public GameWorldFixture {
 protected:
  using Item = TD_Shop_ItemType;
  using Shop = Tandory::UI::TD_PopPanel_Shop;
  static constexpr float kDt = 1.0f / 60.0f;

  void SetUp() override { Relaunch(); }

  void Relaunch(host::GameWorldOptions options = {}) {
    TearDown();
    Launch(options);
    Frames(3);
    while (!UI().PopStackNames().empty()) {
      UI().CloseTopPopPanelAsync();
      Frames(10);
    }
  }

  void BeforeLaunch(engine::World& world) override {
    world.resources().components().RegisterPlain<ShopTestStandIn>("ShopTestStandIn");
    const std::filesystem::path dir = PerTestDir("shop-prefabs");
    const std::filesystem::path file = dir / "TD_PopPanel_OutWheel.json";
    std::ofstream(file) << R"({"name":"TD_PopPanel_OutWheel","components":[)"
                        << R"({"type":"CanvasGroup","alpha":0,"blocksRaycasts":false},{"type":"ShopTestStandIn"}],)"
                        << R"("children":[{"name":"bg"},{"name":"content"}]})";
    world.resources().Override("TD_Prefabs/TD_PopPanels/TD_PopPanel_OutWheel", file);
    for (const auto& [path, prefab] : overrides_) world.resources().Override(path, prefab);
  }

  Tandory::UI::TD_UIManager& UI() { return *Tandory::UI::TD_UIManager::Instance; }
  Tandory::UI::TD_MenuPanel& Menu() { return *UI().MenuPanel; }
  Shop* LoadedShop() {
    return dynamic_cast<Shop*>(UI().Get_UIPanel(static_cast<int>(Tandory::UI::TD_PopPanelType::ShopPanel)));
  }
  Shop& S() { return *LoadedShop(); }

  // Through the queue, as the menu's counters open it; then its entry frame.
  void OpenShop() {
    UI().ShowPopPanelAsync(Tandory::UI::TD_PopPanelType::ShopPanel);
    Settle();
    ASSERT_TRUE(ShopOpen()) << "the shop did not open; the log says:\n" << LogText();
  }
  void CloseShop() {
    Tap(*S().btn_back);
    Settle();
  }
  bool ShopOpen() {
    const std::vector<std::string> stack = UI().PopStackNames();
    return !stack.empty() && stack.back() == "TD_PopPanel_Shop";
  }
  // Frames until the pop queue is idle.
  void Settle() {
    for (int i = 0; i < 120 && (UI().taskRoutineRunning() || UI().queuedTaskCount() > 0); ++i) Frames(1);
    Frames(2);
  }

  // A tap on the widget's centre through the event system, in one frame.
  void Tap(const engine::Component& widget) {
    const engine::Vector2 c = widget.transform().screenRect().center();
    world_->eventSystem().QueueTap(c.x, c.y);
    Frames(1);
  }

  // The stored balance of a row's item (cents for Dollar).
  int32_t Held(Item item) { return Manager().Get_Save_TokenNum(item, false); }
  void Hold(Item item, int32_t value) { Manager().Set_Save_TokenNum(item, false, value); }

  Tandory::UI::TD_PopPanel_Shop_Item& Row(Item item) { return *S().items[static_cast<int>(item)]; }
  engine::GameObject& GetButton(Item item) { return *S().items_button[static_cast<int>(item)]; }
  bool GetShown(Item item) { return GetButton(item).activeSelf(); }

  std::string LogText() {
    std::string text;
    for (const engine::Log::Line& line : world_->log().lines()) text += line.text + "\n";
    return text;
  }
  int LinesContaining(const std::string& text) {
    int n = 0;
    for (const engine::Log::Line& line : world_->log().lines()) n += line.text.find(text) != std::string::npos;
    return n;
  }

  // Resource paths served from other files at the next launch.
  std::map<std::string, std::filesystem::path> overrides_;
};
