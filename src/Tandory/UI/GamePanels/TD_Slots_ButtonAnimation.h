#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/ui/PointerHandlers.h"

namespace Tandory::UI::ButtonAnimation {

// Sits on the slots panel's spin button and reports the press and the release
// of the pointer, so the panel can push the button's label down while it is held.
class TD_Slots_ButtonAnimation : public engine::Behaviour,
                                 public engine::IPointerDownHandler,
                                 public engine::IPointerUpHandler {
 public:
  void Init(std::function<void()> onDown, std::function<void()> onUp);

  void OnPointerDown(const engine::PointerEventData& event) override;
  void OnPointerUp(const engine::PointerEventData& event) override;

  std::function<void()> downMethod;
  std::function<void()> upMethod;
};

}  // namespace Tandory::UI::ButtonAnimation
