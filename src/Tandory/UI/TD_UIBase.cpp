#include "Tandory/UI/TD_UIBase.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace Tandory::UI {

void TD_UIBase::Awake() {
  canvasGroup = gameObject().GetComponent<engine::CanvasGroup>();
  // A panel without a group of its own still needs one to show and hide through.
  if (!canvasGroup) canvasGroup = &gameObject().AddComponent<engine::CanvasGroup>();
}

}  // namespace Tandory::UI
