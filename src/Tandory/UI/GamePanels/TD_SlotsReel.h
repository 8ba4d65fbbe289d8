#pragma once

#include "engine/core/Vector.h"

namespace engine {
class Image;
}

namespace Tandory::UI {

// One reel of a slot machine: a repeating strip whose "_MainTex" offset
// scrolls it. It runs until the spin's timer reaches its stop time, then jumps
// to its stop offset, drifts a little past it and swings back onto it. The
// settle steps are counted per frame, as the machines have always done.
struct TD_SlotsReel {
  TD_SlotsReel() = default;
  // Ready to run from the image's current offset towards `stopOffsetY`, stopping at `stopTime`.
  TD_SlotsReel(engine::Image* image, float stopTime, float stopOffsetY);

  // One frame: the running offset has moved on by `run`; true once the reel stands.
  bool Step(float timer, float run, float finalOffsetX);

  static engine::Vector2 OffsetOf(const engine::Image& image);
  static void SetOffset(engine::Image& image, engine::Vector2 offset);

  static constexpr const char* mat_mainTex_Key = "_MainTex";
  static constexpr float RunSpeed = 2.6f;       // strip heights per second
  static constexpr float TimerRate = 2.0f;      // the spin's timer per second
  static constexpr float SettleSpeed = 0.005f;  // the first drift step
  static constexpr float DriftSlowdown = 0.0005f;
  static constexpr float SwingSlowdown = 0.002f;

  engine::Image* image = nullptr;  // owned by the machine's prefab, like the machine itself
  float spinTime = 0.0f;
  float startOffsetY = 0.0f;
  float endOffsetY = 0.0f;
  float backSpeed = SettleSpeed;
  float backTimer = 0.0f;
  bool back = false;
  bool stop = false;
};

}  // namespace Tandory::UI
