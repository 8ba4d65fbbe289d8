/*
 * Decides whether a click reaches the listeners: the button's own flag, its object being active
 * and all canvas groups above must agree, checked at the moment of the click.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine {

bool Button::isInteractable() const {
  return interactable && gameObject().activeInHierarchy() && CanvasGroup::EffectiveInteractable(gameObject());
}

Image* Button::targetGraphic() const {
  // With no image set, or once the set one is gone, the object's own image is used.
  if (Image* set = target_.get()) return set;
  return gameObject().GetComponent<Image>();
}

void Button::SetTargetGraphic(Image* image) { target_ = Weak<Image>(image); }

void Button::OnPointerClick(const PointerEventData&) {
  if (isInteractable()) onClick.Invoke();
}

}  // namespace engine
