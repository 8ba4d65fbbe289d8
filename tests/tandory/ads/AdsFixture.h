#pragma once

#include "support/PerTestDir.h"
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Ads/Ads.h"
#include "Tandory/TD_Manager.h"
#include "Tandory/UI/PopPanels/TD_PopPanel_Tips.h"
#include "Tandory/UI/TD_PopAnimations.h"
#include "Tandory/UI/TD_UIBase.h"
#include "Tandory/UI/TD_UIManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "sdk/SdkServices.h"
#include "sdk/SimulatedAdNetwork.h"
#include "tandory/manager/GameWorldFixture.h"

// A pop that shows and hides at once, standing in for whatever pop asked for a video.
class InstantTestPop : public Tandory::UI::TD_UIBase {
 public:
  engine::Routine OnEnter() override { co_await Tandory::UI::TD_PopAnimations::InstantShow(*this); }
  engine::Routine OnExit() override { co_await Tandory::UI::TD_PopAnimations::InstantHide(*this); }
  void OnPause() override {}
  void OnResume() override {}
};

// The game world with its simulated ad network, launched and past its first
// frames (the facade has initialised the SDK and an interstitial is loaded).
// The shop pop is served by a stand-in pop, so a test can open "the top pop".
class AdsFixture : public GameWorldFixture {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;

  void SetUp() override { LaunchAds(); }

  void LaunchAds(host::GameWorldOptions options = {}) {
    Launch(options);
    Frames(2);
  }

  void BeforeLaunch(engine::World& world) override {
    world.resources().components().RegisterPlain<InstantTestPop>("InstantTestPop");
    LeaveOutOutWheelPop(world);
    dir_ = PerTestDir("ads-prefabs");
    std::filesystem::create_directories(dir_);
    std::filesystem::path file = dir_ / "TD_PopPanel_Shop.json";
    std::ofstream(file) << R"({"name":"TD_PopPanel_Shop","components":[)"
                        << R"({"type":"CanvasGroup","alpha":0,"blocksRaycasts":false},{"type":"InstantTestPop"}],)"
                        << R"("children":[{"name":"bg"},{"name":"content"}]})";
    world.resources().Override("TD_Prefabs/TD_PopPanels/TD_PopPanel_Shop", file);
  }

  sdk::SimulatedAdNetwork& Network() {
    return *dynamic_cast<sdk::SimulatedAdNetwork*>(sdk::SdkServices::Current()->ads());
  }
  Ads& Facade() { return *Ads::_instance; }
  Tandory::UI::TD_UIManager& UI() { return *Tandory::UI::TD_UIManager::Instance; }

  void OpenTopPop() {
    UI().ShowPopPanelAsync(Tandory::UI::TD_PopPanelType::ShopPanel);
    Frames(3);
    ASSERT_EQ(UI().PopStackNames(), std::vector<std::string>{"TD_PopPanel_Shop"});
  }
  bool TopPopOpen() { return !UI().PopStackNames().empty(); }

  bool ToastShowing() {
    Tandory::TD_PopPanel_Tips& tips = *Manager()._Tips;
    return tips.canvasGroup->alpha == 1.0f && tips.text_content->text == Ads::text;
  }
  bool NoticeShowing() { return Facade().notice->activeSelf(); }
  std::string NoticeText() { return Facade().notice->GetComponentInChildren<engine::Text>()->text; }

  // Runs frames for `seconds`, calling `each` after every frame.
  template <typename Each>
  void RunFor(float seconds, Each each) {
    const int frames = static_cast<int>(seconds / kDt + 0.5f);
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      each();
    }
  }
  void RunFor(float seconds) {
    RunFor(seconds, [] {});
  }

  // The kinds recorded since entry `from`, without the availability reports.
  std::vector<std::string> KindsSince(size_t from) {
    std::vector<std::string> kinds;
    const auto& entries = Facade().history().entries();
    for (size_t i = from; i < entries.size(); ++i)
      if (entries[i].kind != "rewarded_availability") kinds.push_back(entries[i].kind);
    return kinds;
  }
  size_t HistorySize() { return Facade().history().entries().size(); }

  std::filesystem::path dir_;
};
