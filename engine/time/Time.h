#pragma once

#include <cstdint>

namespace engine {

// The current world's frame time (see FrameTime). Zero when no world is installed.
struct Time {
  static float unscaledDeltaTime();
  static float deltaTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  static double realtimeSinceStartup();
  static double time();
  static int64_t frameCount();
};

}  // namespace engine
