/*
 * Turns pointer events on the scratch cover into one brush stroke on the enclosing panel: a press
 * starts it, a drag moves it and a release ends it. Awake looks the panel up once, and each
 * handler asks the weak reference again, so an event without a live panel does nothing.
 */
#include "Tandory/UI/GamePanels/TD_GamePanel_Scratch_Mask.h"

#include "Tandory/TD_FailMacros.h"
#include "Tandory/UI/GamePanels/TD_GamePanel_Scratch.h"
#include "engine/core/GameObject.h"

namespace Tandory::UI {

namespace {
engine::Vector3 ScreenPoint(const engine::PointerEventData& event) {
  // The brush calls take a 3D vector, so the flat screen point gets a depth of zero.
  return {event.position.x, event.position.y, 0.0f};
}
}  // namespace

void TD_GamePanel_Scratch_Mask::Awake() {
  parent = engine::Weak<TD_GamePanel_Scratch>(gameObject().GetComponentInParent<TD_GamePanel_Scratch>());
  TD_FAIL_COND_MSG(!parent.get(), "Find TD_GamePanel_Scratch Error : the cover lies outside a scratch panel.");
}

void TD_GamePanel_Scratch_Mask::OnPointerDown(const engine::PointerEventData& event) {
  if (TD_GamePanel_Scratch* panel = parent.get()) panel->StartBrush(ScreenPoint(event));
}

void TD_GamePanel_Scratch_Mask::OnDrag(const engine::PointerEventData& event) {
  if (TD_GamePanel_Scratch* panel = parent.get()) panel->SetBrushPos(ScreenPoint(event));
}

void TD_GamePanel_Scratch_Mask::OnPointerUp(const engine::PointerEventData& event) {
  if (TD_GamePanel_Scratch* panel = parent.get()) panel->EndBrush(ScreenPoint(event));
}

}  // namespace Tandory::UI
