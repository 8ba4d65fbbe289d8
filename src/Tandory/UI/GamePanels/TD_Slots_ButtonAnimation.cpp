/*
 * Stores two callbacks and runs one on pointer down and the other on pointer up; Init replaces
 * both, and an empty one is skipped.
 */
#include "Tandory/UI/GamePanels/TD_Slots_ButtonAnimation.h"

#include <utility>

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Vector.h"
#include "engine/ui/Image.h"

namespace Tandory::UI::ButtonAnimation {

void TD_Slots_ButtonAnimation::Init(std::function<void()> onDown, std::function<void()> onUp) {
  downMethod = std::move(onDown);
  upMethod = std::move(onUp);
}

void TD_Slots_ButtonAnimation::InitLabelMoves(engine::Image& label) {
  // Each closure carries its own copy of the weak handle and its target position, so the callbacks
  // may outlive the label: get() then yields null and nothing moves.
  auto moveTo = [held = engine::Weak<engine::Image>(&label)](engine::Vector3 to) {
    return [held, to] {
      if (engine::Image* image = held.get()) image->transform().SetLocalPosition(to);
    };
  };
  Init(moveTo({0.0f, -11.0f, 0.0f}), moveTo({0.0f, 15.0f, 0.0f}));
}

void TD_Slots_ButtonAnimation::OnPointerDown(const engine::PointerEventData&) {
  if (downMethod) downMethod();
}

void TD_Slots_ButtonAnimation::OnPointerUp(const engine::PointerEventData&) {
  if (upMethod) upMethod();
}

}  // namespace Tandory::UI::ButtonAnimation
