#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Color.h"

namespace engine {

// Something drawn on the canvas: a colour and whether it takes the pointer.
// The event system hits only graphics that are raycast targets.
class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycastTarget = true;

  bool AnswersRaycasts() const override { return true; }
  bool TakesRaycast() const override { return raycastTarget; }

 protected:
  explicit Graphic(bool raycastTargetByDefault) : raycastTarget(raycastTargetByDefault) {}
};

}  // namespace engine
