#pragma once

#include "Tandory/TD_PlayAudioType.h"
#include "engine/core/Behaviour.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace Tandory::Audio {

// Plays the layer's sound effects on a pool of sound sources under go_root.
class TD_AudioManager : public engine::Behaviour {
 public:
  static inline thread_local TD_AudioManager* Instance = nullptr;
  ~TD_AudioManager() override;

  void Init(engine::GameObject* asRoot);
  engine::AudioSource* PlayOneShot(TD_PlayAudioType audioType);
  engine::AudioSource* PlayLoop(TD_PlayAudioType audioType);

  engine::GameObject* go_root = nullptr;
};

}  // namespace Tandory::Audio
