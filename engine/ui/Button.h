#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Listeners.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Image;

// A clickable control. The event system clicks it when the pointer goes down
// and up over it (or over a child without a click handler of its own); the
// click runs the listeners only while the button and every canvas group
// above it are interactable.
class Button final : public Component, public IPointerClickHandler {
 public:
  Listeners<> onClick;
  bool interactable = true;

  // Interactable here and in every ancestor canvas group.
  bool isInteractable() const;
  // The image that shows the button: the one set, else the image on its object.
  Image* targetGraphic() const;
  void SetTargetGraphic(Image* image);

  // Runs the listeners when interactable.
  void OnPointerClick(const PointerEventData& event) override;

 private:
  Weak<Image> target_;
};

}  // namespace engine
