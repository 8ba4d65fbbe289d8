#pragma once

#include "engine/core/Component.h"

namespace engine {

// Alpha, interactable and blocks-raycasts of an object and everything below it.
// Down the hierarchy alphas multiply and the two flags combine with "and".
class CanvasGroup final : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;

  // The values in effect here, combined with every ancestor group.
  float effectiveAlpha() const;
  bool effectiveInteractable() const;
  bool effectiveBlocksRaycasts() const;
};

}  // namespace engine
