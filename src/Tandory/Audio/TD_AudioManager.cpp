/*
 * Plays sound effects by type: PlayOneShot finds or loads the clip, takes an idle source from the
 * pool and starts it, and PlayLoop builds on that. New sources are added to go_root, which Init
 * sets, so Init has to come before the first play. A play that fails returns null, which callers
 * must check for.
 */
#include "Tandory/Audio/TD_AudioManager.h"

#include "Tandory/Save/TD_SaveManager.h"
#include "Tandory/TD_FailMacros.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Debug.h"

namespace Tandory::Audio {

TD_AudioManager::~TD_AudioManager() {
  if (Instance == this) Instance = nullptr;
}

void TD_AudioManager::Init(engine::GameObject* asRoot) {
  Instance = this;
  go_root = asRoot;
}

engine::AudioSource* TD_AudioManager::PlayOneShot(TD_PlayAudioType audioType) {
  if (auto loaded = dic_type_ac.find(audioType); loaded != dic_type_ac.end()) {
    const engine::AudioClip* clip = loaded->second;
    TD_FAIL_COND_V_MSG(!clip, nullptr, "Play TD_ShotAudio Error : loadedDic has key , but content is null.");
    engine::AudioSource* source = IdleSource();
    if (!source) return nullptr;
    source->SetClip(clip);
    // A pooled source may still be set to loop from an earlier PlayLoop.
    source->SetLoop(false);
    source->SetPlayOnAwake(false);
    // Read at every play: the settings pop may have switched sound since the last one.
    source->SetMute(!Save::TD_SaveManager::SoundOn());
    source->Play();
    return source;
  }

  auto path = dic_type_Path.find(audioType);
  TD_FAIL_COND_V_MSG(
      path == dic_type_Path.end(), nullptr,
      "Play TD_ShotAudio Error : audioPathDic not has this audio. type : " + EnumNameOrNumber(audioType));
  TD_FAIL_COND_V_MSG(path->second.empty(), nullptr,
                     "Play TD_ShotAudio Error : audioPathDic has key , but content is null.");
  engine::Resources* resources = engine::Resources::Current();
  // A clip that loads nothing is kept as a null entry, so it is not looked for again.
  dic_type_ac[audioType] = resources ? resources->LoadClip(path->second) : nullptr;
  // The entry now exists, even if it is null, so the second pass takes the branch at the top and
  // the recursion ends after one level.
  return PlayOneShot(audioType);
}

engine::AudioSource* TD_AudioManager::PlayLoop(TD_PlayAudioType audioType) {
  engine::AudioSource* source = PlayOneShot(audioType);
  // A looping source counts as playing until the caller stops it, so IdleSource does not hand it
  // out meanwhile.
  if (source) source->SetLoop(true);
  return source;
}

void TD_AudioManager::SetSoundState(bool oldState) {
  for (const engine::Weak<engine::AudioSource>& source : as_all)
    if (source) source->SetMute(oldState);
}

void TD_AudioManager::SetMusicState(bool) {}

void TD_AudioManager::PauseBgm(bool) {}

engine::AudioSource* TD_AudioManager::IdleSource() {
  // Sources gone with their object are forgotten.
  std::erase_if(as_all, [](const engine::Weak<engine::AudioSource>& source) { return !source; });
  // The erase above leaves live sources only, so they are dereferenced without a check. With two
  // sources both playing, a third sound falls through and gets a new source.
  for (const engine::Weak<engine::AudioSource>& source : as_all) {
    if (!source->isPlaying()) return source.get();
  }
  TD_FAIL_COND_V_MSG(!go_root, nullptr,
                     "Play TD_ShotAudio Error : go_root is null, no object to carry a sound source.");
  engine::AudioSource& source = go_root->AddComponent<engine::AudioSource>();
  as_all.emplace_back(&source);
  return &source;
}

}  // namespace Tandory::Audio
