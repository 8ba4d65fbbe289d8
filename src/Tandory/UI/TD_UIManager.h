#pragma once

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "Tandory/TD_GamePanelType.h"
#include "Tandory/TD_MenuFlyTarget.h"
#include "Tandory/TD_PopPanelType.h"
#include "Tandory/UI/TD_PanelKey.h"
#include "engine/core/Behaviour.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Vector.h"

namespace engine {
class RectTransform;
class SpriteAtlas;
}  // namespace engine

namespace Tandory::UI {

class TD_UIBase;
class TD_MenuPanel;

// One queued show or close of a pop.
struct PanelTask {
  TD_PopPanelType t_panelType = TD_PopPanelType::ExchangePanel;
  bool t_open = false;
};

// Loads, shows, stacks and hides the layer's panels and caches its sprite
// atlases. Pops open and close one at a time through a queue that one routine
// works off, each task waiting for the pop's enter or exit animation, which
// runs on the pop itself. It owns every panel and atlas it loaded for the life
// of the scene, yet holds each only as a Weak: a panel destroyed from outside
// is skipped (and leaves the stack) and the queue goes on.
class TD_UIManager : public engine::Behaviour {
 public:
  static inline thread_local TD_UIManager* Instance = nullptr;
  static constexpr const char* MenuPanelPath = "TD_Prefabs/TD_MenuPanel";
  static constexpr const char* MenuAtlasPath = "TD_SpriteAltas/TD_MenuPanel";

  TD_UIManager();
  ~TD_UIManager() override;

  void Init(engine::RectTransform* gamePanelRoot, engine::RectTransform* menuPanelRoot,
            engine::RectTransform* popPanelRoot);

  // Pops through the queue.
  void ShowPopPanelAsync(TD_PopPanelType type);
  void ClosePopPanelAsync(TD_PopPanelType type);
  bool CloseTopPopPanelAsync();
  // Pops at once, without the queue.
  bool ShowPopPanel(TD_PopPanelType type);
  bool ClosePopPanel(TD_PopPanelType type);
  bool HasShow_PopPanel(TD_PopPanelType type) const;

  // Game panels and the menu.
  bool ShowGamePanel(TD_GamePanelType type);
  void CloseCurrentGamePanel();
  bool ShowMenuPanel();

  TD_UIBase* Get_UIPanel(int key);
  const engine::SpriteAtlas* GetSpriteAtlas(int key);
  const engine::SpriteAtlas* GetMenuSpriteAtlas();
  void FlyEffectTo_MenuTarget(engine::Vector3 startPos, TD_MenuFlyTarget flyTarget, int32_t num);

  // Refreshers: called after the value they show has changed.
  void UpdateMenuPanel_CashText();
  void UpdateMenuPanel_GoldText();
  void UpdateMenuPanel_SpecialTokenText();
  void UpdateWheelRP();
  void UpdateSignRP();
  void Update_ScratchTicketText();
  void UpdateSlotsSpinButton(int32_t gold);
  void UpdateDicePanel_DiceLifeText();
  void UpdateWheelTicketText();
  void UpdateSlotsPanel_FruitText();

  // Root names of the open pops, front last; for the driver. A pop destroyed
  // while open is not among them.
  std::vector<std::string> PopStackNames() const;
  size_t queuedTaskCount() const { return Queue_PopPanel.size(); }
  bool taskRoutineRunning() const { return Cor_PopPanelTask.running(); }

  std::vector<engine::Weak<TD_UIBase>> Panel_Stack;  // back is the frontmost pop
  std::vector<std::pair<TD_PanelKey, std::string>> Type_Path_Dic;
  std::vector<std::pair<int, engine::Weak<TD_UIBase>>> LoadedPanel_Dic;  // in loading order
  std::vector<std::pair<TD_PanelKey, std::string>> Type_SAPath_Dic;
  // The path each requested atlas was loaded from, resolved through the
  // resources at every request; empty when loading gave nothing.
  std::vector<std::pair<int, std::string>> LoadedSpriteAtlas_Dic;
  engine::Weak<TD_UIBase> Current_GamePanel;
  engine::Weak<TD_MenuPanel> MenuPanel;
  engine::Weak<engine::RectTransform> PopPanelRoot;
  engine::Weak<engine::RectTransform> GamePanelRoot;
  engine::Weak<engine::RectTransform> MenuPanelRoot;
  std::deque<PanelTask> Queue_PopPanel;
  engine::Coroutine Cor_PopPanelTask;
  engine::Weak<TD_UIBase> _Scratch;
  engine::Weak<TD_UIBase> _Slots;

 private:
  void Enqueue(PanelTask task);
  engine::Routine ExcuteTask();
  // `loaded` is unassigned for a pop shown for the first time.
  engine::Routine ShowSteps(int key, TD_PopPanelType type, engine::Weak<TD_UIBase> loaded);
  engine::Routine CloseLoop(engine::Weak<TD_UIBase> named);
  void PauseCovered();
  void ResumeUncovered();
  // Drops the pops destroyed while open; true when the frontmost was one of them.
  bool PruneStack();
  // PruneStack, and OnResume of what the frontmost one covered when it went.
  void DropDestroyedPops();
  TD_UIBase* Top() const;
  // Loads the panel at the key's path under `root`; null with a line logged when that fails.
  TD_UIBase* LoadPanel(const std::string& path, const engine::Weak<engine::RectTransform>& root);
  const std::string* PathOf(int key) const;
  engine::Weak<TD_UIBase>* LoadedEntry(int key);
  bool OnStack(const TD_UIBase* panel) const;
  void EraseLoaded(int key);
};

}  // namespace Tandory::UI
