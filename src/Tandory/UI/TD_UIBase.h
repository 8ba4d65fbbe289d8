#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Behaviour.h"

namespace engine {
class CanvasGroup;
}

namespace Tandory::UI {

// The base of every panel the UI manager loads: the menu panel, the game
// panels and the pops. A panel shows and hides itself only through the canvas
// group on its root; the manager drives it through the four operations below
// and never deactivates or destroys it.
//
// Because panels are hidden and never destroyed, a callback that must not
// outlive what asked for it (an ad's answer, above all) is bound to the
// panel's showing: one showing runs from an entry to the exit that follows,
// and `Exit()` ends it.
class TD_UIBase : public engine::Behaviour {
 public:
  // Brings the panel on screen; at its end the panel is visible and, for a pop, takes input.
  virtual engine::Routine OnEnter() = 0;
  // Another pop is about to cover this panel.
  virtual void OnPause() = 0;
  // This panel is on top again.
  virtual void OnResume() = 0;
  // Takes the panel off screen; at its end it is invisible and lets input through.
  virtual engine::Routine OnExit() = 0;

  // Ends the current showing, then runs the panel's exit. The UI manager hides
  // panels only through this, so no callback of a left showing ever acts.
  engine::Routine Exit();

  // `action`, to run only while the panel lives and the showing it was made in
  // lasts. A later call does nothing but log one line naming `what` (the ad's
  // placement, say).
  std::function<void()> ForThisShowing(std::function<void()> action, std::string what);
  template <typename Panel>
  std::function<void()> ForThisShowing(void (Panel::*action)(), std::string what) {
    Panel* panel = static_cast<Panel*>(this);
    return ForThisShowing([panel, action] { (panel->*action)(); }, std::move(what));
  }
  // Counts the showings that have ended.
  uint32_t Showing() const { return showing_; }

  // On the panel's own object: it dies with the panel.
  engine::CanvasGroup* canvasGroup = nullptr;

 protected:
  // The creation step: a subclass with its own calls this first.
  void Awake() override;

 private:
  uint32_t showing_ = 0;
};

}  // namespace Tandory::UI
