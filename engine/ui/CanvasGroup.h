#pragma once

#include "engine/core/Component.h"

namespace engine {

class GameObject;

// Alpha, interactable and blocks-raycasts of an object and everything below it.
// Down the hierarchy alphas multiply and the two flags combine with "and".
class CanvasGroup final : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;

  bool AnswersRaycasts() const override { return true; }
  bool StopsRaycasts() const override { return !blocksRaycasts; }

  // The values in effect here, combined with every ancestor group.
  float effectiveAlpha() const { return EffectiveAlpha(gameObject()); }
  bool effectiveInteractable() const { return EffectiveInteractable(gameObject()); }
  bool effectiveBlocksRaycasts() const { return EffectiveBlocksRaycasts(gameObject()); }

  // The same for any object: every group on it and above it (1 and true with none).
  static float EffectiveAlpha(const GameObject& object);
  static bool EffectiveInteractable(const GameObject& object);
  static bool EffectiveBlocksRaycasts(const GameObject& object);
};

}  // namespace engine
