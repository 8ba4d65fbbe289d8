#include "Tandory/UI/TD_UIManager.h"

#include <algorithm>

#include "Tandory/Save/TD_SaveManager.h"
#include "Tandory/TD_Manager.h"
#include "Tandory/UI/GamePanels/TD_GamePanel_Dice.h"
#include "Tandory/UI/TD_MenuPanel.h"
#include "Tandory/UI/TD_UIBase.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/platform/Debug.h"

namespace Tandory::UI {

namespace {

constexpr const char* kAlreadyOpen = " Error : panel has showed.";
constexpr const char* kNoPath = " Error : panelPathDic content is null or empty.";
constexpr const char* kStale = " Error : loadedDic has key , but content is null.";
constexpr const char* kNotOpen = " Error : panel has not show.";
constexpr const char* kNeverLoaded = " Error : panel has not loaded or show.";
constexpr const char* kAtlasNoPath = " Error : SAPathDic content is null or empty.";

void PopWarning(bool show, TD_PopPanelType type, const char* suffix) {
  engine::Debug::LogWarning(std::string(show ? "Show TD_PopPanel-" : "Close TD_PopPanel-") + EnumNameOrNumber(type) +
                            suffix);
}

void GameWarning(TD_GamePanelType type, const char* suffix) {
  engine::Debug::LogWarning(std::string("Show TD_GamePanel-") + EnumNameOrNumber(type) + suffix);
}

void AtlasWarning(int key, const char* suffix) {
  engine::Debug::LogWarning("Get TD_SpriteAtlas-" + std::to_string(key) + suffix);
}

int Key(TD_PopPanelType type) { return static_cast<int>(type); }
int Key(TD_GamePanelType type) { return static_cast<int>(type); }

}  // namespace

TD_UIManager::TD_UIManager()
    : Type_Path_Dic{
          {1, "TD_Prefabs/TD_GamePanels/TD_GamePanel_Dice"},
          {0, "TD_Prefabs/TD_GamePanels/TD_GamePanel_Scratch"},
          {2, "TD_Prefabs/TD_GamePanels/TD_GamePanel_Slots"},
          {6, "TD_Prefabs/TD_PopPanels/TD_PopPanel_ExtraReward"},
          {9, "TD_Prefabs/TD_PopPanels/TD_PopPanel_DiceBuyEnergy"},
          {5, "TD_Prefabs/TD_PopPanels/TD_PopPanel_DiceSlots"},
          {7, "TD_Prefabs/TD_PopPanels/TD_PopPanel_Shop"},
          {10, "TD_Prefabs/TD_PopPanels/TD_PopPanel_Rateus"},
          {3, "TD_Prefabs/TD_GamePanels/TD_GamePanel_Wheel"},
          {11, "TD_Prefabs/TD_PopPanels/TD_PopPanel_Reward"},
          {12, "TD_Prefabs/TD_PopPanels/TD_PopPanel_CashReward"},
          {13, "TD_Prefabs/TD_PopPanels/TD_PopPanel_Gift"},
          {15, "TD_Prefabs/TD_PopPanels/TD_PopPanel_Setting"},
          {16, "TD_Prefabs/TD_PopPanels/TD_PopPanel_OutWheel"},
          {17, "TD_Prefabs/TD_PopPanels/TD_PopPanel_OutWheel_f"},
      },
      Type_SAPath_Dic{
          {1, "TD_SpriteAltas/TD_GamePanel_Dice"},   {7, "TD_SpriteAltas/TD_PopPanel_Shop"},
          {8, "TD_SpriteAltas/TD_PopPanel_Random"},  {0, "TD_SpriteAltas/TD_GamePanel_Scratch"},
          {3, "TD_SpriteAltas/TD_GamePanel_Wheel"},  {2, "TD_SpriteAltas/TD_GamePanel_Slots"},
          {11, "TD_SpriteAltas/TD_PopPanel_Reward"}, {12, "TD_SpriteAltas/TD_PopPanel_CashReward"},
      } {}

TD_UIManager::~TD_UIManager() {
  if (Instance == this) Instance = nullptr;
}

void TD_UIManager::Init(engine::RectTransform* gamePanelRoot, engine::RectTransform* menuPanelRoot,
                        engine::RectTransform* popPanelRoot) {
  GamePanelRoot = gamePanelRoot;
  MenuPanelRoot = menuPanelRoot;
  PopPanelRoot = popPanelRoot;
  Instance = this;
  // Every run starts with no game panel recorded.
  Save::TD_SaveManager::Current_GamePanel(-1);
}

// ---- lookups ----------------------------------------------------------------

const std::string* TD_UIManager::PathOf(int key) const {
  for (auto& [k, path] : Type_Path_Dic)
    if (k == key) return &path;
  return nullptr;
}

engine::Weak<TD_UIBase>* TD_UIManager::LoadedEntry(int key) {
  for (auto& [k, panel] : LoadedPanel_Dic)
    if (k == key) return &panel;
  return nullptr;
}

void TD_UIManager::EraseLoaded(int key) {
  LoadedPanel_Dic.erase(
      std::remove_if(LoadedPanel_Dic.begin(), LoadedPanel_Dic.end(), [key](auto& entry) { return entry.first == key; }),
      LoadedPanel_Dic.end());
}

bool TD_UIManager::OnStack(const TD_UIBase* panel) const {
  return std::find(Panel_Stack.begin(), Panel_Stack.end(), panel) != Panel_Stack.end();
}

TD_UIBase* TD_UIManager::LoadPanel(const std::string& path, engine::RectTransform* root) {
  engine::Resources* resources = engine::Resources::Current();
  engine::GameObject* object = resources ? resources->Instantiate(path, root ? &root->gameObject() : nullptr) : nullptr;
  if (!object) return nullptr;
  auto* panel = object->GetComponent<TD_UIBase>();
  if (!panel) engine::Debug::LogError("prefab " + object->name() + ": its root has no panel behaviour");
  return panel;
}

bool TD_UIManager::HasShow_PopPanel(TD_PopPanelType type) const {
  for (auto& [k, panel] : LoadedPanel_Dic)
    if (k == Key(type)) return OnStack(panel.get());
  return false;
}

TD_UIBase* TD_UIManager::Get_UIPanel(int key) {
  if (engine::Weak<TD_UIBase>* entry = LoadedEntry(key)) return entry->get();
  engine::Debug::LogWarning("Get TD_UIPanel Error : panel has not show.");
  return nullptr;
}

std::vector<std::string> TD_UIManager::PopStackNames() const {
  std::vector<std::string> names;
  for (TD_UIBase* p : Panel_Stack) names.push_back(p->gameObject().name());
  return names;
}

// ---- the task queue ---------------------------------------------------------

void TD_UIManager::ShowPopPanelAsync(TD_PopPanelType type) { Enqueue(PanelTask{type, true}); }
void TD_UIManager::ClosePopPanelAsync(TD_PopPanelType type) { Enqueue(PanelTask{type, false}); }

void TD_UIManager::Enqueue(PanelTask task) {
  Queue_PopPanel.push_back(task);
  if (Cor_PopPanelTask.running()) return;
  Cor_PopPanelTask = StartCoroutine("ExcuteTask", ExcuteTask());
  // It may have worked the whole queue off inside that call.
  if (!Cor_PopPanelTask.running()) Cor_PopPanelTask = {};
}

bool TD_UIManager::CloseTopPopPanelAsync() {
  if (Panel_Stack.empty()) return false;
  TD_UIBase* top = Panel_Stack.back();
  for (auto& [key, panel] : LoadedPanel_Dic) {
    if (panel.get() == top) {
      ClosePopPanelAsync(static_cast<TD_PopPanelType>(key));
      return true;
    }
  }
  return false;
}

engine::Routine TD_UIManager::ExcuteTask() {
  while (!Queue_PopPanel.empty()) {
    PanelTask task = Queue_PopPanel.front();
    Queue_PopPanel.pop_front();
    int key = Key(task.t_panelType);
    if (engine::Weak<TD_UIBase>* entry = LoadedEntry(key)) {
      TD_UIBase* panel = entry->get();
      if (!panel) {
        PopWarning(task.t_open, task.t_panelType, kStale);
      } else if (OnStack(panel)) {
        if (task.t_open)
          PopWarning(true, task.t_panelType, kAlreadyOpen);
        else
          co_await CloseLoop(*panel);
      } else if (!task.t_open) {
        PopWarning(false, task.t_panelType, kNotOpen);
      } else {
        co_await ShowSteps(key, panel);
      }
    } else if (!task.t_open) {
      PopWarning(false, task.t_panelType, kNeverLoaded);
    } else {
      const std::string* path = PathOf(key);
      if (!path || path->empty())
        PopWarning(true, task.t_panelType, kNoPath);
      else
        co_await ShowSteps(key, nullptr);
    }
  }
  Cor_PopPanelTask = {};
}

engine::Routine TD_UIManager::ShowSteps(int key, TD_UIBase* loaded) {
  while (TD_Manager::Instance && TD_Manager::Instance->isGuid) co_await engine::NextFrame{};
  TD_UIBase* panel = loaded;
  engine::Resources* resources = engine::Resources::Current();
  if (!panel && (!resources || !resources->Exists(*PathOf(key)))) {
    // A pop this build does not have: one line, and nothing it would cover is touched.
    LoadPanel(*PathOf(key), PopPanelRoot);
    co_return;
  }
  PauseCovered();
  if (!panel) {
    panel = LoadPanel(*PathOf(key), PopPanelRoot);
    if (!panel) {
      // Nothing covers them after all.
      ResumeUncovered();
      co_return;
    }
  }
  panel->gameObject().SetAsLastSibling();
  Panel_Stack.push_back(panel);
  if (!loaded) LoadedPanel_Dic.emplace_back(key, panel);
  co_await panel->OnEnter();
}

engine::Routine TD_UIManager::CloseLoop(TD_UIBase& named) {
  while (!Panel_Stack.empty()) {
    TD_UIBase* top = Panel_Stack.back();
    Panel_Stack.pop_back();
    co_await top->OnExit();
    ResumeUncovered();
    if (top == &named) break;
  }
}

void TD_UIManager::PauseCovered() {
  if (Panel_Stack.empty()) {
    if (MenuPanel) MenuPanel->OnPause();
    if (Current_GamePanel) Current_GamePanel->OnPause();
  } else {
    Panel_Stack.back()->OnPause();
  }
}

void TD_UIManager::ResumeUncovered() {
  if (!Panel_Stack.empty()) {
    Panel_Stack.back()->OnResume();
  } else {
    if (MenuPanel) MenuPanel->OnResume();
    if (Current_GamePanel) Current_GamePanel->OnResume();
  }
}

// ---- immediate forms --------------------------------------------------------

bool TD_UIManager::ShowPopPanel(TD_PopPanelType type) {
  int key = Key(type);
  TD_UIBase* panel = nullptr;
  bool fresh = false;
  if (engine::Weak<TD_UIBase>* entry = LoadedEntry(key)) {
    panel = entry->get();
    if (!panel) {
      EraseLoaded(key);
      PopWarning(true, type, kStale);
      return false;
    }
    if (OnStack(panel)) {
      PopWarning(true, type, kAlreadyOpen);
      return false;
    }
  } else {
    const std::string* path = PathOf(key);
    if (!path || path->empty()) {
      PopWarning(true, type, kNoPath);
      return false;
    }
    panel = LoadPanel(*path, PopPanelRoot);
    if (!panel) return false;
    fresh = true;
  }
  if (!Panel_Stack.empty()) Panel_Stack.back()->OnPause();
  panel->gameObject().SetAsLastSibling();
  Panel_Stack.push_back(panel);
  if (fresh) LoadedPanel_Dic.emplace_back(key, panel);
  StartCoroutine(panel->OnEnter());
  return true;
}

bool TD_UIManager::ClosePopPanel(TD_PopPanelType type) {
  int key = Key(type);
  engine::Weak<TD_UIBase>* entry = LoadedEntry(key);
  if (entry && !entry->get()) {
    EraseLoaded(key);
    PopWarning(false, type, kStale);
    return false;
  }
  TD_UIBase* panel = entry ? entry->get() : nullptr;
  if (!panel || !OnStack(panel)) {
    PopWarning(false, type, kNotOpen);
    return false;
  }
  while (!Panel_Stack.empty()) {
    TD_UIBase* top = Panel_Stack.back();
    Panel_Stack.pop_back();
    StartCoroutine(top->OnExit());
    if (!Panel_Stack.empty()) Panel_Stack.back()->OnResume();
    if (top == panel) break;
  }
  return true;
}

// ---- game panels and the menu -----------------------------------------------

bool TD_UIManager::ShowGamePanel(TD_GamePanelType type) {
  int key = Key(type);
  // Recorded first, also when showing then fails.
  Save::TD_SaveManager::Current_GamePanel(key);
  if (engine::Weak<TD_UIBase>* entry = LoadedEntry(key)) {
    TD_UIBase* panel = entry->get();
    if (!panel) {
      GameWarning(type, kStale);
      return false;
    }
    if (panel == Current_GamePanel) return false;
    if (Current_GamePanel) StartCoroutine(Current_GamePanel->OnExit());
    StartCoroutine(panel->OnEnter());
    Current_GamePanel = panel;
    return true;
  }
  const std::string* path = PathOf(key);
  if (!path || path->empty()) {
    GameWarning(type, kNoPath);
    return false;
  }
  TD_UIBase* panel = LoadPanel(*path, GamePanelRoot);
  if (!panel) return false;
  if (Current_GamePanel) StartCoroutine(Current_GamePanel->OnExit());
  panel->gameObject().SetAsLastSibling();
  StartCoroutine(panel->OnEnter());
  LoadedPanel_Dic.emplace_back(key, panel);
  Current_GamePanel = panel;
  return true;
}

void TD_UIManager::CloseCurrentGamePanel() {
  if (!Current_GamePanel) return;
  StartCoroutine(Current_GamePanel->OnExit());
  Current_GamePanel = nullptr;
  Save::TD_SaveManager::Current_GamePanel(-1);
}

bool TD_UIManager::ShowMenuPanel() {
  if (MenuPanel) {
    engine::Debug::LogWarning("Show TD_MenuPanel Error : panel has show.");
    return false;
  }
  TD_UIBase* panel = LoadPanel(MenuPanelPath, MenuPanelRoot);
  if (!panel) return false;
  auto* menu = dynamic_cast<TD_MenuPanel*>(panel);
  if (!menu) {
    engine::Debug::LogError("prefab " + panel->gameObject().name() + ": its root has no TD_MenuPanel");
    return false;
  }
  MenuPanel = menu;
  StartCoroutine(menu->OnEnter());
  return true;
}

// ---- atlases ----------------------------------------------------------------

const engine::SpriteAtlas* TD_UIManager::GetSpriteAtlas(int key) {
  for (auto it = LoadedSpriteAtlas_Dic.begin(); it != LoadedSpriteAtlas_Dic.end(); ++it) {
    if (it->first != key) continue;
    if (it->second) return it->second;
    AtlasWarning(key, kStale);
    LoadedSpriteAtlas_Dic.erase(it);
    return nullptr;
  }
  for (auto& [k, path] : Type_SAPath_Dic) {
    if (k != key || path.empty()) continue;
    engine::Resources* resources = engine::Resources::Current();
    const engine::SpriteAtlas* atlas = resources ? resources->LoadAtlas(path) : nullptr;
    LoadedSpriteAtlas_Dic.emplace_back(key, atlas);
    return atlas;
  }
  AtlasWarning(key, kAtlasNoPath);
  return nullptr;
}

const engine::SpriteAtlas* TD_UIManager::GetMenuSpriteAtlas() {
  if (!MenuAtlas) {
    engine::Resources* resources = engine::Resources::Current();
    MenuAtlas = resources ? resources->LoadAtlas(MenuAtlasPath) : nullptr;
  }
  return MenuAtlas;
}

// ---- forwarding -------------------------------------------------------------
// The game panels that some of these forward to join the layer in later steps;
// until a panel exists its refresher has nothing to refresh.

void TD_UIManager::FlyEffectTo_MenuTarget(engine::Vector3 startPos, TD_MenuFlyTarget flyTarget, int32_t num) {
  if (MenuPanel) MenuPanel->FlyToTarget(startPos, flyTarget, num);
}
void TD_UIManager::UpdateMenuPanel_CashText() {
  if (MenuPanel) MenuPanel->UpdateCashText();
}
void TD_UIManager::UpdateMenuPanel_GoldText() {
  if (MenuPanel) MenuPanel->UpdateGoldText();
}
void TD_UIManager::UpdateMenuPanel_SpecialTokenText() {
  if (MenuPanel) MenuPanel->UpdateSpecialTokenText();
}
void TD_UIManager::UpdateWheelRP() {
  if (MenuPanel) MenuPanel->UpdateWheelRP();
}
void TD_UIManager::UpdateSignRP() {
  if (MenuPanel) MenuPanel->UpdateSignRP();
}
void TD_UIManager::Update_ScratchTicketText() {
  if (MenuPanel) MenuPanel->UpdateScratchTicketText();
}
void TD_UIManager::UpdateSlotsSpinButton(int32_t) {}
void TD_UIManager::UpdateDicePanel_DiceLifeText() {
  for (auto& [key, panel] : LoadedPanel_Dic)
    if (key == Key(TD_GamePanelType::DicePanel))
      if (auto* dice = dynamic_cast<TD_GamePanel_Dice*>(panel.get())) dice->UpdateDiceLifeAndGiftStepText();
}
void TD_UIManager::UpdateWheelTicketText() { Get_UIPanel(Key(TD_GamePanelType::WheelPanel)); }
void TD_UIManager::UpdateSlotsPanel_FruitText() {}

}  // namespace Tandory::UI
