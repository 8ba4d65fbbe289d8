/*
 * Gives each source at most one voice on the world's backend, known by the number in voice_: Play
 * ends the old voice before starting the next, and loop and mute are kept for later starts as well
 * as passed to the current voice.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/FailMacros.h"

namespace engine {

AudioSource::~AudioSource() { Stop(); }

AudioBackend* AudioSource::backend() const { return &gameObject().world().audio(); }

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (voice_) backend()->SetLoop(voice_, loop);
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  if (voice_) backend()->SetMuted(voice_, mute);
}

void AudioSource::Play() {
  ENGINE_WARN_FAIL_COND_MSG(!clip_, "AudioSource on " + gameObject().name() + ": no clip to play");
  ENGINE_WARN_FAIL_COND_MSG(!gameObject().activeInHierarchy(),
                            "AudioSource on " + gameObject().name() + ": cannot play on an inactive object");
  Stop();
  voice_ = backend()->Play(*clip_, loop_, mute_);
}

void AudioSource::Stop() {
  if (!voice_) return;
  backend()->Stop(voice_);
  voice_ = 0;
}

// A voice that ran out keeps its number here, so the backend must be asked.
bool AudioSource::isPlaying() const { return voice_ && backend()->IsPlaying(voice_); }

void AudioSource::Awake() {
  if (playOnAwake_ && clip_) Play();
}

}  // namespace engine
