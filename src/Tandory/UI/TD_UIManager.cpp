/*
 * Turns requests to show or close a panel into prefab loads, enter and exit routines, and pause
 * and resume calls. Pops take one of two routes over the same Panel_Stack: queued tasks wait for
 * the animation they start, while immediate calls start it and return. A loaded panel is kept in
 * LoadedPanel_Dic under its integer key, so a later show reuses the hidden object. Panels are held
 * weakly, so a key can be absent, alive or dead, and the code has to tell the three apart. Init
 * must run before the first show, since it supplies the roots that prefabs are placed under.
 */
#include "Tandory/UI/TD_UIManager.h"

#include <algorithm>

#include "Tandory/Save/TD_SaveManager.h"
#include "Tandory/TD_FailMacros.h"
#include "Tandory/TD_Manager.h"
#include "Tandory/UI/GamePanels/TD_GamePanel_Dice.h"
#include "Tandory/UI/GamePanels/TD_GamePanel_Scratch.h"
#include "Tandory/UI/GamePanels/TD_GamePanel_Slots.h"
#include "Tandory/UI/GamePanels/TD_GamePanel_Wheel.h"
#include "Tandory/UI/TD_MenuPanel.h"
#include "Tandory/UI/TD_TallScreenFit.h"
#include "Tandory/UI/TD_UIBase.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/platform/Debug.h"
#include "engine/routine/WaitFor.h"

namespace Tandory::UI {

namespace {

// These are appended directly to a panel's name or number, hence the leading space in each.
constexpr const char* kAlreadyOpen = " Error : panel has showed.";
constexpr const char* kNoPath = " Error : panelPathDic content is null or empty.";
constexpr const char* kStale = " Error : loadedDic has key , but content is null.";
constexpr const char* kNotOpen = " Error : panel has not show.";
constexpr const char* kNeverLoaded = " Error : panel has not loaded or show.";
constexpr const char* kAtlasNoPath = " Error : SAPathDic content is null or empty.";

std::string PopLine(bool show, TD_PopPanelType type, const char* suffix) {
  return std::string(show ? "Show TD_PopPanel-" : "Close TD_PopPanel-") + EnumNameOrNumber(type) + suffix;
}

void PopWarning(bool show, TD_PopPanelType type, const char* suffix) {
  engine::Debug::LogWarning(PopLine(show, type, suffix));
}

std::string GameLine(TD_GamePanelType type, const char* suffix) {
  return std::string("Show TD_GamePanel-") + EnumNameOrNumber(type) + suffix;
}

void AtlasWarning(int key, const char* suffix) {
  engine::Debug::LogWarning("Get TD_SpriteAtlas-" + std::to_string(key) + suffix);
}

int Key(TD_PopPanelType type) { return static_cast<int>(type); }
int Key(TD_GamePanelType type) { return static_cast<int>(type); }

// Panels and atlases share one key space, that of the two panel enumerations.
bool IsPanelKey(int key) {
  // The casts accept any integer; a value that is no enumerator shows itself by an empty name in
  // both enumerations.
  return !EnumName(static_cast<TD_GamePanelType>(key)).empty() || !EnumName(static_cast<TD_PopPanelType>(key)).empty();
}

using Game = TD_GamePanelType;
using Pop = TD_PopPanelType;

// Runs a panel's enter or exit on the panel itself, so that it ends with the panel.
engine::Coroutine RunOn(TD_UIBase& panel, engine::Routine routine) { return panel.StartCoroutine(std::move(routine)); }

// The slots panel, found among the loaded panels on first need and kept in _Slots.
TD_GamePanel_Slots* LoadedSlotsPanel(TD_UIManager& ui) {
  // The search runs only while _Slots has not been set. Once the panel it refers to is destroyed,
  // get() gives null, the cast passes that null on, and callers do nothing.
  if (!ui._Slots.assigned())
    for (auto& [key, panel] : ui.LoadedPanel_Dic)
      if (key == Key(TD_GamePanelType::SlotsPanel)) ui._Slots = panel;
  return dynamic_cast<TD_GamePanel_Slots*>(ui._Slots.get());
}

}  // namespace

// Lookups take the first row with a matching key. The two tables need not cover the same keys:
// Pop::Random has an atlas but no prefab, so a request to show it ends in the kNoPath line.
TD_UIManager::TD_UIManager()
    : Type_Path_Dic{
          {Game::DicePanel, "TD_Prefabs/TD_GamePanels/TD_GamePanel_Dice"},
          {Game::ScratchPanel, "TD_Prefabs/TD_GamePanels/TD_GamePanel_Scratch"},
          {Game::SlotsPanel, "TD_Prefabs/TD_GamePanels/TD_GamePanel_Slots"},
          {Pop::ExtraRewardPanel, "TD_Prefabs/TD_PopPanels/TD_PopPanel_ExtraReward"},
          {Pop::BuyDiceEnergy, "TD_Prefabs/TD_PopPanels/TD_PopPanel_DiceBuyEnergy"},
          {Pop::DiceSlotsPanel, "TD_Prefabs/TD_PopPanels/TD_PopPanel_DiceSlots"},
          {Pop::ShopPanel, "TD_Prefabs/TD_PopPanels/TD_PopPanel_Shop"},
          {Pop::Rateus, "TD_Prefabs/TD_PopPanels/TD_PopPanel_Rateus"},
          {Game::WheelPanel, "TD_Prefabs/TD_GamePanels/TD_GamePanel_Wheel"},
          {Pop::MostRewardPanel, "TD_Prefabs/TD_PopPanels/TD_PopPanel_Reward"},
          {Pop::CashRewardPanel, "TD_Prefabs/TD_PopPanels/TD_PopPanel_CashReward"},
          {Pop::GiftPanel, "TD_Prefabs/TD_PopPanels/TD_PopPanel_Gift"},
          {Pop::SettingPanel, "TD_Prefabs/TD_PopPanels/TD_PopPanel_Setting"},
          {Pop::OutWheelPanel, "TD_Prefabs/TD_PopPanels/TD_PopPanel_OutWheel"},
          {Pop::OutWheel_F_Panel, "TD_Prefabs/TD_PopPanels/TD_PopPanel_OutWheel_f"},
      },
      Type_SAPath_Dic{
          {Game::DicePanel, "TD_SpriteAltas/TD_GamePanel_Dice"},
          {Pop::ShopPanel, "TD_SpriteAltas/TD_PopPanel_Shop"},
          {Pop::Random, "TD_SpriteAltas/TD_PopPanel_Random"},
          {Game::ScratchPanel, "TD_SpriteAltas/TD_GamePanel_Scratch"},
          {Game::WheelPanel, "TD_SpriteAltas/TD_GamePanel_Wheel"},
          {Game::SlotsPanel, "TD_SpriteAltas/TD_GamePanel_Slots"},
          {Pop::MostRewardPanel, "TD_SpriteAltas/TD_PopPanel_Reward"},
          {Pop::CashRewardPanel, "TD_SpriteAltas/TD_PopPanel_CashReward"},
      } {}

TD_UIManager::~TD_UIManager() {
  // The pointer is cleared only if it still refers to this manager; another one whose Init ran
  // later stays in place.
  if (Instance == this) Instance = nullptr;
}

void TD_UIManager::Init(engine::RectTransform* gamePanelRoot, engine::RectTransform* menuPanelRoot,
                        engine::RectTransform* popPanelRoot) {
  GamePanelRoot = gamePanelRoot;
  MenuPanelRoot = menuPanelRoot;
  PopPanelRoot = popPanelRoot;
  // Instance is thread-local, so only code on the thread that called Init finds the manager
  // through it.
  Instance = this;
  // Every run starts with no game panel recorded.
  Save::TD_SaveManager::Current_GamePanel(-1);
}

// ---- lookups ----------------------------------------------------------------

const std::string* TD_UIManager::PathOf(int key) const {
  // The result points into Type_Path_Dic and holds only while that table is unchanged. Null means
  // no row; callers treat an empty path the same way.
  for (auto& [k, path] : Type_Path_Dic)
    if (k == key) return &path;
  return nullptr;
}

// A non-null result only means the key was loaded once; the Weak inside may already be dead. The
// pointer goes bad when LoadedPanel_Dic grows or shrinks, so copy the Weak before any wait.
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
  // Null is refused before the search, so a destroyed panel does not count as open even if a dead
  // slot is still on the stack.
  return panel && std::find(Panel_Stack.begin(), Panel_Stack.end(), panel) != Panel_Stack.end();
}

bool TD_UIManager::PruneStack() {
  // Read before the erase, which changes what back() is. With A under a dead pop the result is
  // true and A needs a resume; with a dead pop under B it is false, because B was on top all
  // along.
  const bool topGone = !Panel_Stack.empty() && !Panel_Stack.back();
  std::erase_if(Panel_Stack, [](const engine::Weak<TD_UIBase>& pop) { return !pop; });
  return topGone;
}

void TD_UIManager::DropDestroyedPops() {
  // A pop destroyed while open counts as closed: what it covered is on top again.
  if (PruneStack()) ResumeUncovered();
}

// Null stands for an empty stack and for a dead front slot alike. Prune before relying on it, or
// pops still open under a dead one are taken for none at all.
TD_UIBase* TD_UIManager::Top() const { return Panel_Stack.empty() ? nullptr : Panel_Stack.back().get(); }

TD_UIBase* TD_UIManager::LoadPanel(const std::string& path, const engine::Weak<engine::RectTransform>& root) {
  // A root that was assigned and has since been destroyed is a failure, while one that was never
  // assigned lets the prefab be created without a parent.
  TD_FAIL_COND_V_MSG(root.assigned() && !root, nullptr, "Load TD_UIPanel Error : the root for " + path + " is gone.");
  engine::Resources* resources = engine::Resources::Current();
  engine::GameObject* object = resources ? resources->Instantiate(path, root ? &root->gameObject() : nullptr) : nullptr;
  if (!object) return nullptr;
  auto* panel = object->GetComponent<TD_UIBase>();
  TD_FAIL_COND_V_MSG(!panel, nullptr, "prefab " + object->name() + ": its root has no panel behaviour");
  // The panel is not registered here; the caller adds it to LoadedPanel_Dic or, for the menu, to
  // MenuPanel.
  return panel;
}

// False for a pop that was loaded but is hidden now, as well as for one that was never loaded.
bool TD_UIManager::HasShow_PopPanel(TD_PopPanelType type) const {
  for (auto& [k, panel] : LoadedPanel_Dic)
    if (k == Key(type)) return OnStack(panel.get());
  return false;
}

TD_UIBase* TD_UIManager::Get_UIPanel(int key) {
  // A key of no panel at all is refused with the same line as one never loaded.
  TD_WARN_FAIL_ARG_COND_V_MSG(!IsPanelKey(key), nullptr, "Get TD_UIPanel Error : panel has not show.");
  engine::Weak<TD_UIBase>* entry = LoadedEntry(key);
  TD_WARN_FAIL_COND_V_MSG(!entry, nullptr, "Get TD_UIPanel Error : panel has not show.");
  // Being loaded is enough, so a hidden panel is returned too. One destroyed after loading gives
  // null without a log line.
  return entry->get();
}

std::vector<std::string> TD_UIManager::PopStackNames() const {
  std::vector<std::string> names;
  for (const engine::Weak<TD_UIBase>& pop : Panel_Stack)
    if (pop) names.push_back(pop->gameObject().name());
  return names;
}

// ---- the task queue ---------------------------------------------------------

void TD_UIManager::ShowPopPanelAsync(TD_PopPanelType type) { Enqueue(PanelTask{type, true}); }
void TD_UIManager::ClosePopPanelAsync(TD_PopPanelType type) { Enqueue(PanelTask{type, false}); }

void TD_UIManager::Enqueue(PanelTask task) {
  // The task goes in before the routine starts, because the routine can run inside StartCoroutine
  // and would otherwise find the queue empty and end. A routine already running reaches the task
  // in its own loop.
  Queue_PopPanel.push_back(task);
  if (Cor_PopPanelTask.running()) return;
  Cor_PopPanelTask = StartCoroutine("ExcuteTask", ExcuteTask());
  // It may have worked the whole queue off inside that call.
  if (!Cor_PopPanelTask.running()) Cor_PopPanelTask = {};
}

bool TD_UIManager::CloseTopPopPanelAsync() {
  DropDestroyedPops();
  TD_UIBase* top = Top();
  if (!top) return false;
  // The stack does not record types, so the pop's key is found by searching the loaded panels for
  // the same object.
  for (auto& [key, panel] : LoadedPanel_Dic) {
    if (panel == top) {
      ClosePopPanelAsync(static_cast<TD_PopPanelType>(key));
      // True means the close was queued, not that it is done. Two calls made while the routine is
      // busy can name the same pop; the second task then finds it closed and logs kNotOpen.
      return true;
    }
  }
  return false;
}

engine::Routine TD_UIManager::ExcuteTask() {
  while (!Queue_PopPanel.empty()) {
    PanelTask task = Queue_PopPanel.front();
    // Taken off before it is worked on, so queuedTaskCount() leaves out the task in progress.
    Queue_PopPanel.pop_front();
    DropDestroyedPops();
    int key = Key(task.t_panelType);
    if (engine::Weak<TD_UIBase>* entry = LoadedEntry(key)) {
      // Copied, because the entry it came from can move while the steps below wait and other
      // panels are loaded.
      engine::Weak<TD_UIBase> panel = *entry;
      if (!panel) {
        PopWarning(task.t_open, task.t_panelType, kStale);
      } else if (OnStack(panel.get())) {
        if (task.t_open)
          PopWarning(true, task.t_panelType, kAlreadyOpen);
        else
          co_await CloseLoop(panel);
      } else if (!task.t_open) {
        PopWarning(false, task.t_panelType, kNotOpen);
      } else {
        co_await ShowSteps(key, task.t_panelType, panel);
      }
    } else if (!task.t_open) {
      PopWarning(false, task.t_panelType, kNeverLoaded);
    } else {
      const std::string* path = PathOf(key);
      if (!path || path->empty())
        PopWarning(true, task.t_panelType, kNoPath);
      else
        co_await ShowSteps(key, task.t_panelType, {});
    }
  }
  // Clears the handle as the last step, so the next Enqueue starts a new routine.
  Cor_PopPanelTask = {};
}

// Waits while isGuid is set, which holds back the later tasks too, then checks again whatever may
// have changed meanwhile. The prefab's existence is tested before anything is paused, so a missing
// one leaves the covered panels alone.
engine::Routine TD_UIManager::ShowSteps(int key, TD_PopPanelType type, engine::Weak<TD_UIBase> loaded) {
  while (TD_Manager::Instance && TD_Manager::Instance->isGuid) co_await engine::NextFrame{};
  // The wait may have outlived the pop.
  if (loaded.assigned() && !loaded) {
    PopWarning(true, type, kStale);
    co_return;
  }
  DropDestroyedPops();
  TD_UIBase* panel = loaded.get();
  engine::Resources* resources = engine::Resources::Current();
  if (!panel && (!resources || !resources->Exists(*PathOf(key)))) {
    // A pop whose prefab is not among the assets: one line, and nothing it would cover is touched.
    LoadPanel(*PathOf(key), PopPanelRoot);
    co_return;
  }
  // Must come before the push below, since it pauses whatever is on top at this moment.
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
  // Pushed before OnEnter starts, so the pop already counts as open while its animation runs.
  Panel_Stack.emplace_back(panel);
  // A reused panel has its entry already; adding another would give the key two rows.
  if (!loaded.assigned()) LoadedPanel_Dic.emplace_back(key, panel);
  co_await engine::WaitFor(RunOn(*panel, panel->OnEnter()));
}

// With A, B and C open and C in front, closing A takes C, B and A off in that order, each exit
// awaited, and B and A are each resumed before their own exit. Closing B stops after B and resumes
// A.
engine::Routine TD_UIManager::CloseLoop(engine::Weak<TD_UIBase> named) {
  // Closes from the front down to the named pop; when the named one is
  // destroyed meanwhile, what lay under it stays open.
  while (named && !Panel_Stack.empty()) {
    engine::Weak<TD_UIBase> top = Panel_Stack.back();
    Panel_Stack.pop_back();
    if (!top) continue;
    // Decided before the wait, because the pop may be destroyed during its exit and could not be
    // compared reliably afterwards.
    const bool isNamed = top == named;
    co_await engine::WaitFor(RunOn(*top, top->Exit()));
    // The result is not needed: the front pop has just left, so what lies under it is resumed in
    // either case.
    PruneStack();
    ResumeUncovered();
    if (isNamed) break;
  }
}

void TD_UIManager::PauseCovered() {
  if (TD_UIBase* top = Top()) {
    top->OnPause();
    return;
  }
  // Reached only with no pop open. With one open, that pop alone is told, since it is what the new
  // one covers.
  if (MenuPanel) MenuPanel->OnPause();
  if (Current_GamePanel) Current_GamePanel->OnPause();
}

// Call it after the closed pop has left the stack; otherwise the pop that is leaving would be the
// one resumed.
void TD_UIManager::ResumeUncovered() {
  if (TD_UIBase* top = Top()) {
    top->OnResume();
    return;
  }
  if (MenuPanel) MenuPanel->OnResume();
  if (Current_GamePanel) Current_GamePanel->OnResume();
}

// ---- immediate forms --------------------------------------------------------

bool TD_UIManager::ShowPopPanel(TD_PopPanelType type) {
  int key = Key(type);
  TD_UIBase* panel = nullptr;
  bool fresh = false;
  DropDestroyedPops();
  if (engine::Weak<TD_UIBase>* entry = LoadedEntry(key)) {
    panel = entry->get();
    if (!panel) {
      // This call still fails, but with the dead entry gone the next one finds no entry and loads
      // the prefab anew.
      EraseLoaded(key);
      PopWarning(true, type, kStale);
      return false;
    }
    TD_WARN_FAIL_COND_V_MSG(OnStack(panel), false, PopLine(true, type, kAlreadyOpen));
  } else {
    const std::string* path = PathOf(key);
    TD_WARN_FAIL_COND_V_MSG(!path || path->empty(), false, PopLine(true, type, kNoPath));
    panel = LoadPanel(*path, PopPanelRoot);
    if (!panel) return false;
    fresh = true;
  }
  // Only a covered pop is paused on this route; the menu and the game panel get no call, unlike in
  // PauseCovered.
  if (TD_UIBase* top = Top()) top->OnPause();
  panel->gameObject().SetAsLastSibling();
  Panel_Stack.emplace_back(panel);
  if (fresh) LoadedPanel_Dic.emplace_back(key, panel);
  // The enter routine is started but not awaited, so true means the pop is opening, not that it is
  // fully on screen.
  RunOn(*panel, panel->OnEnter());
  return true;
}

bool TD_UIManager::ClosePopPanel(TD_PopPanelType type) {
  int key = Key(type);
  engine::Weak<TD_UIBase>* entry = LoadedEntry(key);
  if (entry && !*entry) {
    EraseLoaded(key);
    PopWarning(false, type, kStale);
    return false;
  }
  DropDestroyedPops();
  TD_UIBase* panel = entry ? entry->get() : nullptr;
  TD_WARN_FAIL_COND_V_MSG(!panel || !OnStack(panel), false, PopLine(false, type, kNotOpen));
  // The same front-to-back order as CloseLoop, but without waiting: closing the lowest of three
  // pops starts all three exits within this one call.
  while (!Panel_Stack.empty()) {
    TD_UIBase* top = Panel_Stack.back().get();
    Panel_Stack.pop_back();
    if (!top) continue;  // gone during an OnResume above
    RunOn(*top, top->Exit());
    if (TD_UIBase* next = Top()) next->OnResume();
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
    TD_WARN_FAIL_COND_V_MSG(!panel, false, GameLine(type, kStale));
    // Asking for the panel already shown is refused without a log line, and its enter routine is
    // not run again.
    if (panel == Current_GamePanel) return false;
    if (Current_GamePanel) RunOn(*Current_GamePanel, Current_GamePanel->Exit());
    RunOn(*panel, panel->OnEnter());
    Current_GamePanel = panel;
    return true;
  }
  const std::string* path = PathOf(key);
  TD_WARN_FAIL_COND_V_MSG(!path || path->empty(), false, GameLine(type, kNoPath));
  TD_UIBase* panel = LoadPanel(*path, GamePanelRoot);
  if (!panel) return false;
  // Applied only on the path that has just loaded the panel, and before OnEnter. The reuse path
  // above skips it, as the spreading is meant to happen once per panel.
  TD_TallScreenFit::Apply(panel->gameObject());
  // The old panel leaves only once the new one has loaded, so a failed load keeps it on screen.
  if (Current_GamePanel) RunOn(*Current_GamePanel, Current_GamePanel->Exit());
  panel->gameObject().SetAsLastSibling();
  RunOn(*panel, panel->OnEnter());
  LoadedPanel_Dic.emplace_back(key, panel);
  Current_GamePanel = panel;
  return true;
}

void TD_UIManager::CloseCurrentGamePanel() {
  if (!Current_GamePanel) return;
  RunOn(*Current_GamePanel, Current_GamePanel->Exit());
  // Only the reference is dropped. The panel stays in LoadedPanel_Dic, and the next ShowGamePanel
  // for its key reuses it.
  Current_GamePanel.reset();
  Save::TD_SaveManager::Current_GamePanel(-1);
}

bool TD_UIManager::ShowMenuPanel() {
  // A menu that was destroyed tests as false here, so it can be loaded again.
  TD_WARN_FAIL_COND_V_MSG(MenuPanel, false, "Show TD_MenuPanel Error : panel has show.");
  TD_UIBase* panel = LoadPanel(MenuPanelPath, MenuPanelRoot);
  if (!panel) return false;
  auto* menu = dynamic_cast<TD_MenuPanel*>(panel);
  TD_FAIL_COND_V_MSG(!menu, false, "prefab " + panel->gameObject().name() + ": its root has no TD_MenuPanel");
  // Set before OnEnter, so a refresh requested while the menu enters already reaches it. The menu
  // is not put in LoadedPanel_Dic, and so Get_UIPanel does not find it.
  MenuPanel = menu;
  RunOn(*menu, menu->OnEnter());
  return true;
}

// ---- atlases ----------------------------------------------------------------
// The resources keep every atlas they loaded for the run; the cache keeps the
// path and asks them again, so nothing here can outlive what it refers to.

const engine::SpriteAtlas* TD_UIManager::GetSpriteAtlas(int key) {
  // A key of no panel at all is refused with the same line as one without a path.
  TD_WARN_FAIL_ARG_COND_V_MSG(!IsPanelKey(key), nullptr, "Get TD_SpriteAtlas-" + std::to_string(key) + kAtlasNoPath);
  engine::Resources* resources = engine::Resources::Current();
  for (auto it = LoadedSpriteAtlas_Dic.begin(); it != LoadedSpriteAtlas_Dic.end(); ++it) {
    if (it->first != key) continue;
    const engine::SpriteAtlas* atlas = resources && !it->second.empty() ? resources->LoadAtlas(it->second) : nullptr;
    if (atlas) return atlas;
    AtlasWarning(key, kStale);
    // The erase invalidates the iterator, so the loop must be left at once. With the entry gone,
    // the next request goes through the path table again.
    LoadedSpriteAtlas_Dic.erase(it);
    return nullptr;
  }
  for (auto& [k, path] : Type_SAPath_Dic) {
    if (!(k == key) || path.empty()) continue;
    const engine::SpriteAtlas* atlas = resources ? resources->LoadAtlas(path) : nullptr;
    // A failed load is stored as an empty path. The first request then returns null without a line
    // from here, the second logs kStale and drops the entry, and the third tries the load again.
    LoadedSpriteAtlas_Dic.emplace_back(key, atlas ? path : std::string());
    return atlas;
  }
  AtlasWarning(key, kAtlasNoPath);
  return nullptr;
}

const engine::SpriteAtlas* TD_UIManager::GetMenuSpriteAtlas() {
  // Loaded once by the resources; a failed load is tried again at the next request.
  engine::Resources* resources = engine::Resources::Current();
  return resources ? resources->LoadAtlas(MenuAtlasPath) : nullptr;
}

// ---- forwarding -------------------------------------------------------------
// Four of these forward to game panels the layer does not have; those have
// nothing to refresh.

void TD_UIManager::FlyEffectTo_MenuTarget(engine::Vector3 startPos, TD_MenuFlyTarget flyTarget, int32_t num) {
  // With no menu alive the effect is dropped, not kept for later; the menu refreshers below do the
  // same.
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
  // Searched again whenever no live panel is held, so a scratch panel loaded after an earlier
  // refresh is still found.
  if (!_Scratch.get())
    if (engine::Weak<TD_UIBase>* entry = LoadedEntry(Key(TD_GamePanelType::ScratchPanel))) _Scratch = entry->get();
  if (auto* scratch = dynamic_cast<TD_GamePanel_Scratch*>(_Scratch.get())) scratch->UpdateScratchTicketNumText();
}
void TD_UIManager::UpdateSlotsSpinButton(int32_t gold) {
  TD_GamePanel_Slots* slots = LoadedSlotsPanel(*this);
  // A slots panel that is loaded but not the current game panel is left as it is;
  // UpdateSlotsPanel_FruitText, by contrast, refreshes it even while hidden.
  if (slots && Current_GamePanel.get() == slots) slots->UpdateSpinButtonState(gold);
}
void TD_UIManager::UpdateDicePanel_DiceLifeText() {
  // A dice panel that was not loaded or has been destroyed is passed over silently, since the cast
  // of a null pointer gives null.
  for (auto& [key, panel] : LoadedPanel_Dic)
    if (key == Key(TD_GamePanelType::DicePanel))
      if (auto* dice = dynamic_cast<TD_GamePanel_Dice*>(panel.get())) dice->UpdateDiceLifeAndGiftStepText();
}
void TD_UIManager::UpdateWheelTicketText() {
  // Through Get_UIPanel, which reports a wheel panel that was never loaded.
  if (auto* wheel = dynamic_cast<TD_GamePanel_Wheel*>(Get_UIPanel(Key(TD_GamePanelType::WheelPanel))))
    wheel->UpdateWheelTicketShow();
}
void TD_UIManager::UpdateSlotsPanel_FruitText() {
  if (TD_GamePanel_Slots* slots = LoadedSlotsPanel(*this)) slots->UpdateFruitNumText();
}

}  // namespace Tandory::UI
