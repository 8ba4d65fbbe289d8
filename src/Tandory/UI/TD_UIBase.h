#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class CanvasGroup;
}

namespace Tandory::UI {

// The base of every panel the UI manager loads: the menu panel, the game
// panels and the pops. A panel shows and hides itself only through the canvas
// group on its root; the manager drives it through the four operations below
// and never deactivates or destroys it.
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

  // On the panel's own object: it dies with the panel.
  engine::CanvasGroup* canvasGroup = nullptr;

 protected:
  // The creation step: a subclass with its own calls this first.
  void Awake() override;
};

}  // namespace Tandory::UI
