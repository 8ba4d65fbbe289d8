#pragma once

#include <cstdint>

namespace engine {

// Frame time of one world. The frame loop passes each frame's unscaled time in
// (BeginFrame); nothing here reads a clock. Scaled time is the unscaled stream
// times the time scale; real time since start-up follows the unscaled stream, so
// a headless world at a fixed step runs every timer as a device at that rate would.
class FrameTime {
 public:
  void BeginFrame(float unscaledDelta);

  float unscaledDeltaTime() const { return unscaledDelta_; }
  float deltaTime() const { return unscaledDelta_ * timeScale_; }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
  double realtimeSinceStartup() const { return realtime_; }
  double time() const { return scaledTime_; }
  double unscaledTime() const { return realtime_; }
  int64_t frameCount() const { return frameCount_; }

 private:
  float unscaledDelta_ = 0.0f;
  float timeScale_ = 1.0f;
  double realtime_ = 0.0;
  double scaledTime_ = 0.0;
  int64_t frameCount_ = 0;
};

}  // namespace engine
