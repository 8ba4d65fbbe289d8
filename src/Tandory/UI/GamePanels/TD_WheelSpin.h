#pragma once

#include <cstdint>

#include "engine/routine/Routine.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace Tandory::UI {

// The turn of a prize wheel, shared by the wheel game and both out-wheel pops:
// a fast clockwise turn, a snap to the drawn sector, an overshoot and a swing
// back onto it, then the centre handle flashes. The prize is drawn before the
// turn; the turn only shows it. Whatever the frame times, the wheel comes to
// rest at exactly the sector's end angle.
class TD_WheelSpin {
 public:
  // The wheel's angle at which sector `index` faces the pointer at the top:
  // (-30 x index - 90) reduced into [0, 360).
  static float EndAngle(int32_t index);

  // Turns `wheel` onto sector `index` with the looping spin sound, and ends in
  // the frame the wheel stops there. The caller runs it on the panel that owns the wheel.
  static engine::Routine Turn(engine::RectTransform& wheel, int32_t index);
  // White 0.3 s, clear 0.3 s, white 0.3 s, starting on the next frame; stays white.
  static engine::Routine FlashHandle(engine::Image& handle);

  // The wheel's angle reduced into [0, 360).
  static float Reduced(float degrees);

  static constexpr float TurnSeconds = 0.6f;
  static constexpr float TurnSpeed = 800.0f;  // degrees per second, clockwise
  static constexpr float BackSpeedStart = 300.0f;
  static constexpr float OvershootStep = 40.0f;  // back speed lost per frame
  static constexpr float SwingStep = 20.0f;      // back speed gained per frame
  static constexpr float StopWindow = 4.0f;      // degrees around the end angle
  static constexpr float FlashSeconds = 0.3f;
};

}  // namespace Tandory::UI
