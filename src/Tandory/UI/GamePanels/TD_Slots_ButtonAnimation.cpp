#include "Tandory/UI/GamePanels/TD_Slots_ButtonAnimation.h"

#include <utility>

namespace Tandory::UI::ButtonAnimation {

void TD_Slots_ButtonAnimation::Init(std::function<void()> onDown, std::function<void()> onUp) {
  downMethod = std::move(onDown);
  upMethod = std::move(onUp);
}

void TD_Slots_ButtonAnimation::OnPointerDown(const engine::PointerEventData&) {
  if (downMethod) downMethod();
}

void TD_Slots_ButtonAnimation::OnPointerUp(const engine::PointerEventData&) {
  if (upMethod) upMethod();
}

}  // namespace Tandory::UI::ButtonAnimation
