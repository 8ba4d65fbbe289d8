/*
 * Shows the manager's message by making the canvas group opaque, then counts the display time down
 * frame by frame and hides it again through OnExit.
 */
#include "Tandory/UI/PopPanels/TD_PopPanel_Tips.h"

#include "Tandory/TD_Bind.h"
#include "Tandory/TD_Manager.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace Tandory {

void TD_PopPanel_Tips::BindFields(engine::Bindings& bindings) { TD_BIND(bindings, text_content); }

void TD_PopPanel_Tips::Awake() {
  canvasGroup = gameObject().GetComponent<engine::CanvasGroup>();
  // OnEnter and OnExit use the group unchecked, so one is added if the object has none.
  if (!canvasGroup) canvasGroup = &gameObject().AddComponent<engine::CanvasGroup>();
}

void TD_PopPanel_Tips::OnEnter() {
  canvasGroup->alpha = 1.0f;
  canvasGroup->blocksRaycasts = true;
  text_content->text = TD_Manager::Instance->str_Tips;
  StartCoroutine("AutoClose", AutoClose());
}

void TD_PopPanel_Tips::OnExit() {
  canvasGroup->alpha = 0.0f;
  canvasGroup->blocksRaycasts = false;
}

engine::Routine TD_PopPanel_Tips::AutoClose() {
  // Read once: a change of time_Tips during the countdown does not alter this run.
  float time = TD_Manager::Instance->time_Tips;
  while (time > 0.0f) {
    co_await engine::NextFrame{};
    time -= engine::Time::unscaledDeltaTime();
    // Written every frame, so a newer message replaces the shown one at once.
    text_content->text = TD_Manager::Instance->str_Tips;
  }
  OnExit();
}

}  // namespace Tandory
