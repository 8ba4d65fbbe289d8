/*
 * Switches the out-wheel between a spin on offer and a lock with a countdown. The menu panel owns
 * both facts it depends on, canFreeRotateWheel and freeWheeltimer; entry reads the first, and
 * WaitUnLock polls the second each frame.
 */
#include "Tandory/UI/PopPanels/TD_PopPanel_OutWheel.h"

#include "Tandory/TD_Bind.h"
#include "Tandory/UI/TD_MenuPanel.h"
#include "Tandory/UI/TD_PopAnimations.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace Tandory::UI {

void TD_PopPanel_OutWheel::BindFields(engine::Bindings& b) {
  TD_OutWheelPop::BindFields(b);
  TD_BIND(b, go_lock);
  TD_BIND(b, text_locktime);
}

engine::Routine TD_PopPanel_OutWheel::OnEnter() {
  ClearHandle();
  TD_MenuPanel* menu = Menu();
  const bool freeSpin = menu && menu->canFreeRotateWheel;
  // Routines left from an earlier showing would fade the close button or change the lock against
  // the state chosen below.
  StopCoroutine(TD_GiveupControl::RoutineName);
  StopCoroutine(LockRoutine);
  if (freeSpin) {
    FadeInClose();
    SetSpinShown(true);
    SetActive(go_lock, false);
  } else {
    ShowClose();
    StartLock();
  }
  co_await TD_PopAnimations::ScalePopEnter(*this);
}

void TD_PopPanel_OutWheel::OnResume() {
  // The reset comes before StartLock, since WaitUnLock reads this timer and would unlock at once
  // on zero.
  if (TD_MenuPanel* menu = Menu()) menu->ResetTimer();
  StopCoroutine(LockRoutine);
  StartLock();
}

engine::Routine TD_PopPanel_OutWheel::OnExit() {
  clickTime = 0;
  if (TD_MenuPanel* menu = Menu()) menu->ResetTimer();
  co_await TD_PopAnimations::ScalePopExit(*this);
}

void TD_PopPanel_OutWheel::StartLock() {
  SetActive(go_lock, true);
  SetSpinShown(false);
  StartCoroutine(LockRoutine, WaitUnLock());
}

engine::Routine TD_PopPanel_OutWheel::WaitUnLock() {
  for (;;) {
    TD_MenuPanel* menu = Menu();
    // A missing menu counts as no time left, so the spin is offered.
    const float left = menu ? menu->freeWheeltimer : 0.0f;
    if (left <= 0.0f) {
      SetActive(go_lock, false);
      SetSpinShown(true);
      co_return;
    }
    text_locktime->text = TD_MenuPanel::WheelTimeText(left);
    co_await engine::NextFrame{};
  }
}

}  // namespace Tandory::UI
