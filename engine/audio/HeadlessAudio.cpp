#include "engine/audio/HeadlessAudio.h"

#include <cmath>

namespace engine {

namespace {
// Frame times summed in floats fall a hair short of the whole.
constexpr double kTimeSlack = 1e-6;

bool Ended(double elapsed, double length) { return elapsed + kTimeSlack >= length; }
}  // namespace

void HeadlessAudio::StartVoice(Voice voice, const AudioClip& clip, bool loop, bool muted) {
  State state{clip.length(), 0.0, loop, muted};
  if (loop || !Ended(0.0, state.length)) voices_[voice] = state;
}

void HeadlessAudio::SetVoiceLoop(Voice voice, bool loop) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  State& s = it->second;
  // A loop switched off plays out the pass it is in.
  if (s.loop && !loop && s.length > 0.0) s.elapsed = std::fmod(s.elapsed, s.length);
  s.loop = loop;
  if (!s.loop && Ended(s.elapsed, s.length)) voices_.erase(it);
}

void HeadlessAudio::SetVoiceMuted(Voice voice, bool muted) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.muted = muted;
}

void HeadlessAudio::Tick(float unscaledDelta) {
  for (auto it = voices_.begin(); it != voices_.end();) {
    State& s = it->second;
    s.elapsed += unscaledDelta;
    if (!s.loop && Ended(s.elapsed, s.length))
      it = voices_.erase(it);
    else
      ++it;
  }
}

}  // namespace engine
