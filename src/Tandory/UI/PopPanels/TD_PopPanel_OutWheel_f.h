#pragma once

#include "Tandory/UI/PopPanels/TD_OutWheelPop.h"

namespace Tandory::UI {

// The host game's reward wheel: the out-wheel opened through the manager's
// host hook, with one spin per opening. It closes itself once its prize pop
// has closed. It stays visible while open: it is shown and hidden only
// through its canvas group, as every pop is.
class TD_PopPanel_OutWheel_f : public TD_OutWheelPop {
 public:
  TD_PopPanel_OutWheel_f() : TD_OutWheelPop(TD_PopPanelType::OutWheel_F_Panel) {}

  // The spin offered; the close button fades in.
  engine::Routine OnEnter() override;
  // Back on top after its prize: the pop closes.
  void OnResume() override;
  engine::Routine OnExit() override;
};

}  // namespace Tandory::UI
