#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AudioClip;

// Plays a clip on the world's audio backend. Loop and mute apply to the sound
// playing at once. Switching the object off or destroying the source stops it.
class AudioSource final : public Behaviour {
 public:
  ~AudioSource() override;

  const AudioClip* clip() const { return clip_; }
  void SetClip(const AudioClip* clip) { clip_ = clip; }
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool on) { playOnAwake_ = on; }

  // Starts the clip from its beginning (again, when it plays).
  void Play();
  void Stop();
  bool isPlaying() const;

 protected:
  void Awake() override;
  void OnDisable() override { Stop(); }

 private:
  AudioBackend* backend() const;

  const AudioClip* clip_ = nullptr;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnAwake_ = false;
  AudioBackend::Voice voice_ = 0;
};

}  // namespace engine
