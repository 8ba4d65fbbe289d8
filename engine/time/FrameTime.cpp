/*
 * Adds each frame's delta, floored at zero, to the real and scaled totals; deltaTime() needs the
 * new delta stored first.
 */
#include "engine/time/FrameTime.h"

namespace engine {

void FrameTime::BeginFrame(float unscaledDelta) {
  unscaledDelta_ = unscaledDelta < 0.0f ? 0.0f : unscaledDelta;
  realtime_ += unscaledDelta_;
  scaledTime_ += static_cast<double>(deltaTime());
  ++frameCount_;
}

}  // namespace engine
