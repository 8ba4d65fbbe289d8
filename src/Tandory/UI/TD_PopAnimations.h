#pragma once

#include "engine/routine/Routine.h"

namespace Tandory::UI {

class TD_UIBase;

// The show and hide animations that panels share, written once. A pop runs
// its own steps before and after awaiting one of these, inside its own enter
// or exit routine, which runs on the pop: the panel (and its canvas group)
// outlives them, so they hold it by reference.
struct TD_PopAnimations {
  // Game panels and the menu: visible and blocking at once, then one frame.
  static engine::Routine InstantShow(TD_UIBase& panel);
  // Invisible and letting input through at once, then one frame.
  static engine::Routine InstantHide(TD_UIBase& panel);
  // The scale pop's enter: the content (child 1) grows from 0.8 to 1 while the
  // alpha rises from 0.8, in unscaled time; then interactable.
  static engine::Routine ScalePopEnter(TD_UIBase& panel);
  // The scale pop's exit: not interactable at once, shrinks back to 0.8 while
  // fading out, then no longer blocks input.
  static engine::Routine ScalePopExit(TD_UIBase& panel);

  static constexpr float ScaleFrom = 0.8f;
  static constexpr float ScaleRate = 2.0f;  // scale and alpha per second
};

}  // namespace Tandory::UI
