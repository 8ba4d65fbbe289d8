#pragma once

#include "Tandory/UI/PopPanels/TD_OutWheelPop.h"

namespace engine {
class GameObject;
}

namespace Tandory::UI {

// The out-wheel over the menu. It opens from the menu's out-wheel button and
// by itself whenever the menu's free-wheel countdown runs out; a free spin due
// offers the spin button, otherwise a lock shows the countdown until the next
// one. After a prize, and when it closes, the menu's countdown starts over, so
// a free spin not taken is lost.
class TD_PopPanel_OutWheel : public TD_OutWheelPop {
 public:
  TD_PopPanel_OutWheel() : TD_OutWheelPop(TD_PopPanelType::OutWheelPanel) {}

  engine::Routine OnEnter() override;
  // Back on top after a prize: locked, with a fresh countdown.
  void OnResume() override;
  engine::Routine OnExit() override;

  void BindFields(engine::Bindings& bindings) override;

  // ---- Scene widgets: objects of the pop's own prefab, which it owns ----
  engine::GameObject* go_lock = nullptr;

 private:
  // Shows the menu's countdown on the lock until it runs out, then offers the spin.
  engine::Routine WaitUnLock();
  void StartLock();
};

}  // namespace Tandory::UI
