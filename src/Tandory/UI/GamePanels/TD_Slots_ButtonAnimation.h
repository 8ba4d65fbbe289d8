#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class Image;
}

namespace Tandory::UI::ButtonAnimation {

// Sits on a slot machine's spin button (the slots panel's and the dice board's
// bonus slots) and reports the press and the release of the pointer, so the
// panel can push the button's label down while it is held.
class TD_Slots_ButtonAnimation : public engine::Behaviour,
                                 public engine::IPointerDownHandler,
                                 public engine::IPointerUpHandler {
 public:
  void Init(std::function<void()> onDown, std::function<void()> onUp);
  // The machines' own press: the label drops to (0, -11) while held and rises to
  // (0, 15) on release. The label is held weakly; a label that is gone is left alone.
  void InitLabelMoves(engine::Image& label);

  void OnPointerDown(const engine::PointerEventData& event) override;
  void OnPointerUp(const engine::PointerEventData& event) override;

  std::function<void()> downMethod;
  std::function<void()> upMethod;
};

}  // namespace Tandory::UI::ButtonAnimation
