/*
 * Keeps time for one clip at a time and raises its end event on the components of the same object.
 * A bool parameter that turns true arms the clips bound to it, and StartArmed plays an armed clip
 * at once or when the animator is next enabled. Update adds up frame time, and Finish ends the
 * clip and calls the receivers.
 */
#include "engine/gfx/Animator.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/gfx/AnimationEventReceiver.h"
#include "engine/platform/Debug.h"
#include "engine/platform/FailMacros.h"

namespace engine {

namespace {
// Summed frame times can fall just short of the length: ten steps of 0.1 add up to slightly less
// than 1.0 and would cost an extra frame.
constexpr double kTimeSlack = 1e-6;
}  // namespace

void Animator::SetBool(std::string_view name, bool value) {
  auto it = bools_.find(name);
  bool was = it != bools_.end() && it->second;
  if (it == bools_.end())
    bools_.emplace(std::string(name), value);
  else
    it->second = value;
  // Only a change counts. A parameter never set was false, so setting it to false first stores it
  // and arms nothing.
  if (was == value) return;
  // Turning false disarms a clip still waiting to start, but does not stop one that is playing.
  for (Clip& clip : clips_)
    if (!clip.whenTrue.empty() && clip.whenTrue == name) clip.armed = value;
  if (value && isActiveAndEnabled()) StartArmed();
}

bool Animator::GetBool(std::string_view name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

void Animator::AddClip(std::string name, float length, std::string endEvent, std::string whenTrue) {
  // A clip added while its parameter is already true is armed but not started here; it waits for
  // the next StartArmed.
  bool armed = !whenTrue.empty() && GetBool(whenTrue);
  clips_.push_back({std::move(name), length, std::move(endEvent), std::move(whenTrue), armed});
}

void Animator::Play(std::string_view clipName, float length, std::string_view endEvent) {
  // The new clip is built in full before current_ is overwritten, so a view into current_ itself
  // may be passed. The replaced clip raises no event.
  current_ = Clip{std::string(clipName), length, std::string(endEvent), {}, false};
  playing_ = true;
  elapsed_ = 0.0;
  startFrame_ = gameObject().world().time().frameCount();
}

bool Animator::Play(std::string_view clipName) {
  for (Clip& clip : clips_) {
    if (clip.name != clipName) continue;
    // Played by hand, it must not start a second time at the next enable.
    clip.armed = false;
    Play(clip.name, clip.length, clip.endEvent);
    return true;
  }
  ENGINE_WARN_FAIL_V_MSG(false, "Animator on " + gameObject().name() + ": no clip named " + std::string(clipName));
}

// Starts only the first armed clip in the order added, since another would replace it at once; the
// others stay armed for a later call.
void Animator::StartArmed() {
  for (Clip& clip : clips_) {
    if (!clip.armed) continue;
    clip.armed = false;
    std::string name = clip.name;
    Play(name, clip.length, clip.endEvent);
    return;
  }
}

void Animator::OnEnable() { StartArmed(); }

void Animator::OnDisable() { playing_ = false; }

void Animator::Update() {
  if (!playing_) return;
  const FrameTime& time = gameObject().world().time();
  // A clip started in frame 10 gets its first time in frame 11, so even one of zero length ends no
  // earlier than that.
  if (time.frameCount() <= startFrame_) return;  // the frame it started in does not count
  elapsed_ += time.unscaledDeltaTime();
  if (elapsed_ + kTimeSlack >= current_.length) Finish();
}

void Animator::Finish() {
  // Cleared before the event goes out, so that a clip started by a receiver keeps playing.
  playing_ = false;
  if (current_.endEvent.empty()) return;
  // Receivers may switch the animator off or start another clip; the list is taken first.
  std::vector<std::pair<Weak<Component>, IAnimationEventReceiver*>> receivers;
  for (auto& c : gameObject().components())
    if (auto* r = dynamic_cast<IAnimationEventReceiver*>(c.get())) receivers.emplace_back(c.get(), r);
  // Copied because a receiver that calls Play overwrites current_ while the loop is still running.
  std::string event = current_.endEvent;
  for (auto& [alive, receiver] : receivers) {
    // Skips a receiver that an earlier one destroyed. An exception below is logged, and the
    // remaining receivers still get the event.
    if (!alive.get()) continue;
    try {
      receiver->OnAnimationEvent(event);
    } catch (const std::exception& e) {
      Debug::LogError("Animator event " + event + " failed: " + e.what());
    }
  }
}

}  // namespace engine
