#pragma once

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "Tandory/TD_GamePanelType.h"
#include "Tandory/TD_MenuFlyTarget.h"
#include "Tandory/TD_PopPanelType.h"
#include "engine/core/Behaviour.h"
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
// works off, each task waiting for the pop's enter or exit animation. It owns
// every panel and atlas it loaded for the life of the scene.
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

  // Root names of the open pops, front last; for the driver.
  std::vector<std::string> PopStackNames() const;
  size_t queuedTaskCount() const { return Queue_PopPanel.size(); }
  bool taskRoutineRunning() const { return Cor_PopPanelTask.running(); }

  std::vector<TD_UIBase*> Panel_Stack;  // back is the frontmost pop
  std::vector<std::pair<int, std::string>> Type_Path_Dic;
  std::vector<std::pair<int, engine::Weak<TD_UIBase>>> LoadedPanel_Dic;  // in loading order
  std::vector<std::pair<int, std::string>> Type_SAPath_Dic;
  std::vector<std::pair<int, const engine::SpriteAtlas*>> LoadedSpriteAtlas_Dic;
  TD_UIBase* Current_GamePanel = nullptr;
  TD_MenuPanel* MenuPanel = nullptr;
  const engine::SpriteAtlas* MenuAtlas = nullptr;
  engine::RectTransform* PopPanelRoot = nullptr;
  engine::RectTransform* GamePanelRoot = nullptr;
  engine::RectTransform* MenuPanelRoot = nullptr;
  std::deque<PanelTask> Queue_PopPanel;
  engine::Coroutine Cor_PopPanelTask;
  engine::Weak<TD_UIBase> _Scratch;  // filled by the ticket refresher on first need
  TD_UIBase* _Slots = nullptr;

 private:
  void Enqueue(PanelTask task);
  engine::Routine ExcuteTask();
  engine::Routine ShowSteps(int key, TD_UIBase* loaded);
  engine::Routine CloseLoop(TD_UIBase& named);
  void PauseCovered();
  void ResumeUncovered();
  // Loads the panel at the key's path under `root`; null with a line logged when that fails.
  TD_UIBase* LoadPanel(const std::string& path, engine::RectTransform* root);
  const std::string* PathOf(int key) const;
  engine::Weak<TD_UIBase>* LoadedEntry(int key);
  bool OnStack(const TD_UIBase* panel) const;
  void EraseLoaded(int key);
};

}  // namespace Tandory::UI
