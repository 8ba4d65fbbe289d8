#pragma once

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Color.h"

namespace engine {
class CanvasGroup;
class Graphic;
}  // namespace engine

namespace Tandory::UI {

// The decline control of a pop (a no-thanks text, a give-up image or a close
// button) that shows only after a delay and then fades in. Each pop says which
// kind it has and how fast it fades; the delay and the fade are written once here.
class TD_GiveupControl {
 public:
  // A canvas group whose alpha rises by `rate` per second; shown: alpha 1, blocking.
  static TD_GiveupControl Group(engine::CanvasGroup& group, float rate);
  // An image whose colour rises by white times `rate` per second from clear;
  // shown: white and a raycast target.
  static TD_GiveupControl Tint(engine::Graphic& graphic, float rate);
  // A text whose progress rises by `rate` per second; its colour is the end
  // colour's red, green and blue with alpha progress x 255 cut to a whole step.
  static TD_GiveupControl Fade(engine::Graphic& graphic, engine::Color endColor, float rate);

  // Fully transparent and not receiving clicks.
  void Clear() const;
  float alpha() const;

  // The routine pops start under the name "WaitShowNothanks": ends at once when
  // the control is visible already; else waits one second of unscaled time and
  // fades the control in, frame by frame, until it is fully shown.
  // Takes the control by value: the routine outlives the caller's copy.
  static engine::Routine WaitShowNothanks(TD_GiveupControl control);

  static constexpr const char* RoutineName = "WaitShowNothanks";
  static constexpr float DelaySeconds = 1.0f;

 private:
  enum class Kind { Group, Tint, Fade };
  TD_GiveupControl(Kind kind, float rate) : kind_(kind), rate_(rate) {}
  // False once the widget is gone; nothing is done to a gone widget.
  bool alive() const { return kind_ == Kind::Group ? static_cast<bool>(group_) : static_cast<bool>(graphic_); }
  // Raises the opacity by one frame's worth; true once fully shown.
  bool Step(float& progress, float dt) const;
  void Show() const;

  Kind kind_;
  float rate_;
  // The pop's widget; held as Weak, since the fade routine keeps a copy across frames.
  engine::Weak<engine::CanvasGroup> group_;
  engine::Weak<engine::Graphic> graphic_;
  engine::Color end_;
};

}  // namespace Tandory::UI
