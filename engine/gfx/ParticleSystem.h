#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

// A particle effect. Headless it only keeps time: it plays for `duration`
// seconds of unscaled frame time after the frame it was started in (or until
// stopped, when it loops). Switching its object off stops it.
class ParticleSystem final : public Behaviour {
 public:
  float duration = 1.0f;
  bool loop = false;
  bool playOnAwake = false;

  // Plays this system and, with children, every system below its object.
  // A system already playing keeps going; one on an inactive object stays still.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true);
  bool isPlaying() const;

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  void PlaySelf();

  bool playing_ = false;
  double startedAt_ = 0.0;  // unscaled time of the frame it started in
};

}  // namespace engine
