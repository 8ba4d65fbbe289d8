#include "Tandory/Audio/TD_AudioManager.h"

namespace Tandory::Audio {

void TD_AudioManager::Init(engine::GameObject* asRoot) {
  Instance = this;
  go_root = asRoot;
}

// Sound sources arrive with the sound player; until then nothing plays.
engine::AudioSource* TD_AudioManager::PlayOneShot(TD_PlayAudioType) { return nullptr; }

engine::AudioSource* TD_AudioManager::PlayLoop(TD_PlayAudioType audioType) { return PlayOneShot(audioType); }

TD_AudioManager::~TD_AudioManager() {
  if (Instance == this) Instance = nullptr;
}

}  // namespace Tandory::Audio
