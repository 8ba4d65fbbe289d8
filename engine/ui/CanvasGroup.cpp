#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

namespace {
template <typename F>
void ForEachGroup(const GameObject* from, F&& f) {
  for (const GameObject* o = from; o; o = o->parent())
    if (auto* g = o->GetComponent<CanvasGroup>()) f(*g);
}
}  // namespace

float CanvasGroup::effectiveAlpha() const {
  float a = 1.0f;
  ForEachGroup(&gameObject(), [&](const CanvasGroup& g) { a *= g.alpha; });
  return a;
}

bool CanvasGroup::effectiveInteractable() const {
  bool on = true;
  ForEachGroup(&gameObject(), [&](const CanvasGroup& g) { on = on && g.interactable; });
  return on;
}

bool CanvasGroup::effectiveBlocksRaycasts() const {
  bool on = true;
  ForEachGroup(&gameObject(), [&](const CanvasGroup& g) { on = on && g.blocksRaycasts; });
  return on;
}

}  // namespace engine
