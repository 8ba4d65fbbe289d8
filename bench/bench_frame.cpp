// One headless frame of a scene the size of the finished layer: the game
// world with about 400 objects (images, texts, buttons, canvas groups), a
// few dozen behaviours that update every frame, two open pops and twenty
// running routines.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Tandory/TD_Manager.h"
#include "Tandory/UI/GamePanels/TD_GamePanel_Slots.h"
#include "Tandory/UI/TD_PopAnimations.h"
#include "Tandory/UI/TD_UIBase.h"
#include "Tandory/UI/TD_UIManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/json/JsonParser.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "host/GameWorld.h"

namespace {

class BenchPop : public Tandory::UI::TD_UIBase {
 public:
  engine::Routine OnEnter() override { co_await Tandory::UI::TD_PopAnimations::ScalePopEnter(*this); }
  engine::Routine OnExit() override { co_await Tandory::UI::TD_PopAnimations::ScalePopExit(*this); }
  void OnPause() override {}
  void OnResume() override {}
};

// Something every panel has: a behaviour that looks at a value each frame.
class Ticker : public engine::Behaviour {
 public:
  float value = 0;

 protected:
  void Update() override { value += engine::Time::unscaledDeltaTime(); }
};

engine::Routine Countdown(float* shown) {
  for (float t = 0;; t += engine::Time::unscaledDeltaTime()) {
    *shown = t;
    co_await engine::NextFrame{};
  }
}

// A panel-like tree: a root with a group, a background and rows of widgets.
void Panel(engine::GameObject& parent, const std::string& name, int widgets) {
  engine::GameObject& root = parent.CreateChild(name);
  root.AddComponent<engine::CanvasGroup>();
  root.CreateChild("bg").AddComponent<engine::Image>();
  engine::GameObject& content = root.CreateChild("content");
  for (int i = 0; i < widgets; ++i) {
    engine::GameObject& w = content.CreateChild("w_" + std::to_string(i));
    switch (i % 3) {
      case 0:
        w.AddComponent<engine::Image>();
        break;
      case 1:
        w.AddComponent<engine::Text>().text = "1234.56";
        break;
      default:
        w.AddComponent<engine::Image>();
        w.AddComponent<engine::Button>();
    }
    if (i % 10 == 0) w.AddComponent<Ticker>();
  }
}

// The shipped game world on a fixed clock and seed, the switch server on a closed port.
std::unique_ptr<engine::World> ShippedWorld(std::string& error) {
  host::GameWorldOptions options;
  options.assets = TANDORY_ASSETS;
  options.clock = "2026-03-01T10:00:00";
  options.seed = 1;
  options.switchPort = 9;
  return host::MakeGameWorld(options, error);
}

void BM_HeadlessFrame(benchmark::State& state) {
  std::string error;
  auto world = ShippedWorld(error);
  if (!world) {
    state.SkipWithError(error.c_str());
    return;
  }
  auto scope = world->Enter();
  world->log().SetEcho(false);
  world->resources().components().RegisterPlain<BenchPop>("BenchPop");
  world->Launch(0);

  auto* ui = Tandory::UI::TD_UIManager::Instance;
  engine::GameObject& gameRoot = ui->GamePanelRoot->gameObject();
  engine::GameObject& menuRoot = ui->MenuPanelRoot->gameObject();
  Panel(gameRoot, "game", 160);
  Panel(menuRoot, "menu", 120);
  const engine::JsonParseResult pop = engine::JsonParser::Parse(
      R"({"name":"pop","components":[{"type":"CanvasGroup"},{"type":"BenchPop"}],
          "children":[{"name":"bg"},{"name":"content"}]})");
  if (!pop) {
    state.SkipWithError(("the pop prefab: " + pop.error).c_str());
    return;
  }
  for (int i = 0; i < 2; ++i) {
    engine::GameObject* p = world->resources().InstantiateJson(*pop.value, "pop", &ui->PopPanelRoot->gameObject());
    Panel(*p, "widgets", 50);
    ui->Panel_Stack.push_back(p->GetComponent<Tandory::UI::TD_UIBase>());
  }
  std::vector<float> shown(20);
  for (int i = 0; i < 20; ++i) ui->StartCoroutine(Countdown(&shown[i]));

  for (int i = 0; i < 120; ++i) world->RunFrame(1.0f / 60);  // settle the pops' entries
  int64_t objects = 0;
  std::function<void(const engine::GameObject&)> count = [&](const engine::GameObject& o) {
    ++objects;
    for (auto& c : o.children()) count(*c);
  };
  for (auto& r : world->activeScene()->roots()) count(*r);

  for (auto _ : state) world->RunFrame(1.0f / 60);
  state.counters["objects"] = static_cast<double>(objects);
  state.counters["behaviours"] = static_cast<double>(world->behaviourCount());
  state.counters["routines"] = static_cast<double>(world->scheduler().runningCount());
}
BENCHMARK(BM_HeadlessFrame)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// One headless frame of the shipped game with the slot machine open and its
// reels running (a losing spin started again whenever one ends) under an
// open reward pop.
void BM_SlotsSpinningUnderRewardPop(benchmark::State& state) {
  std::string error;
  auto world = ShippedWorld(error);
  if (!world) {
    state.SkipWithError(error.c_str());
    return;
  }
  auto scope = world->Enter();
  world->log().SetEcho(false);
  world->Launch(0);
  for (int i = 0; i < 3; ++i) world->RunFrame(1.0f / 60);

  using Tandory::UI::TD_GamePanel_Slots;
  auto* ui = Tandory::UI::TD_UIManager::Instance;
  ui->ShowGamePanel(Tandory::UI::TD_GamePanelType::SlotsPanel);
  auto* slots =
      dynamic_cast<TD_GamePanel_Slots*>(ui->Get_UIPanel(static_cast<int>(Tandory::UI::TD_GamePanelType::SlotsPanel)));
  Tandory::TD_Manager::Instance->Show_MostRewardPanel(Tandory::TD_RewardPanelType::AdDouble,
                                                      Tandory::TD_RewardType::Gold, 150, 1);
  for (int i = 0; i < 120; ++i) world->RunFrame(1.0f / 60);  // the pop's entry
  auto spin = [slots] {
    slots->isSpining = true;
    slots->rewardType = TD_GamePanel_Slots::RewardType::Null;
    slots->StartCoroutine("StartSpin", slots->StartSpin());
  };
  for (auto _ : state) {
    if (!slots->isSpining) spin();
    world->RunFrame(1.0f / 60);
  }
  state.counters["pops"] = static_cast<double>(ui->Panel_Stack.size());
  state.counters["routines"] = static_cast<double>(world->scheduler().runningCount());
}
BENCHMARK(BM_SlotsSpinningUnderRewardPop)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
