/*
 * Offers a spin on entry and asks for its own close when it resumes, so a pop closing above it
 * ends the showing; clickTime restarts at each exit.
 */
#include "Tandory/UI/PopPanels/TD_PopPanel_OutWheel_f.h"

#include "Tandory/UI/TD_PopAnimations.h"
#include "Tandory/UI/TD_UIManager.h"

namespace Tandory::UI {

engine::Routine TD_PopPanel_OutWheel_f::OnEnter() {
  ClearHandle();
  FadeInClose();
  co_await TD_PopAnimations::ScalePopEnter(*this);
}

void TD_PopPanel_OutWheel_f::OnResume() {
  if (TD_UIManager* ui = TD_UIManager::Instance) ui->ClosePopPanelAsync(key_);
}

engine::Routine TD_PopPanel_OutWheel_f::OnExit() {
  clickTime = 0;
  co_await TD_PopAnimations::ScalePopExit(*this);
}

}  // namespace Tandory::UI
