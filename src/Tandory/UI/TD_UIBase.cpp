#include "Tandory/UI/TD_UIBase.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Debug.h"
#include "engine/ui/CanvasGroup.h"

namespace Tandory::UI {

void TD_UIBase::Awake() {
  canvasGroup = gameObject().GetComponent<engine::CanvasGroup>();
  // A panel without a group of its own still needs one to show and hide through.
  if (!canvasGroup) canvasGroup = &gameObject().AddComponent<engine::CanvasGroup>();
}

engine::Routine TD_UIBase::Exit() {
  ++showing_;
  return OnExit();
}

std::function<void()> TD_UIBase::ForThisShowing(std::function<void()> action, std::string what) {
  // The action only runs after the panel has been found alive, so it may
  // refer to the panel directly.
  return
      [self = engine::Weak<TD_UIBase>(this), showing = showing_, action = std::move(action), what = std::move(what)] {
        TD_UIBase* panel = self.get();
        if (!panel) {
          engine::Debug::LogWarning("Callback TD_UIBase Error : the panel that asked for " + what +
                                    " is gone, nothing is done.");
          return;
        }
        if (panel->showing_ != showing) {
          engine::Debug::LogWarning("Callback " + panel->gameObject().name() + " Error : the showing that asked for " +
                                    what + " has ended, nothing is done.");
          return;
        }
        action();
      };
}

}  // namespace Tandory::UI
