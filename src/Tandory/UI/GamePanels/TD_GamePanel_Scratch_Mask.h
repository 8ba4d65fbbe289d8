#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace Tandory::UI {

class TD_GamePanel_Scratch;

// Sits on the scratch card's cover and hands the pointer's press, drag and
// release, as screen points, to the panel found among its ancestors.
class TD_GamePanel_Scratch_Mask : public engine::Behaviour,
                                  public engine::IPointerDownHandler,
                                  public engine::IPointerUpHandler,
                                  public engine::IDragHandler {
 public:
  void OnPointerDown(const engine::PointerEventData& event) override;
  void OnDrag(const engine::PointerEventData& event) override;
  void OnPointerUp(const engine::PointerEventData& event) override;

  engine::Weak<TD_GamePanel_Scratch> parent;

 protected:
  void Awake() override;
};

}  // namespace Tandory::UI
