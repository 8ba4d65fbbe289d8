/*
 * Forwards each call to the FrameTime of the current context, looked up anew every time, so the
 * answers follow a change of context. Without a FrameTime the readers return 0, except for the
 * time scale, which is 1, and SetTimeScale does nothing.
 */
#include "engine/time/Time.h"

#include "engine/platform/Context.h"
#include "engine/time/FrameTime.h"

namespace engine {

namespace {
FrameTime* Current() { return Context::Current().time; }
}  // namespace

float Time::unscaledDeltaTime() { return Current() ? Current()->unscaledDeltaTime() : 0.0f; }
float Time::deltaTime() { return Current() ? Current()->deltaTime() : 0.0f; }
float Time::timeScale() { return Current() ? Current()->timeScale() : 1.0f; }
void Time::SetTimeScale(float scale) {
  if (Current()) Current()->SetTimeScale(scale);
}
double Time::realtimeSinceStartup() { return Current() ? Current()->realtimeSinceStartup() : 0.0; }
double Time::time() { return Current() ? Current()->time() : 0.0; }
int64_t Time::frameCount() { return Current() ? Current()->frameCount() : 0; }

}  // namespace engine
