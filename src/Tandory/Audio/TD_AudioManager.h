#pragma once

#include <map>
#include <string>
#include <vector>

#include "Tandory/TD_PlayAudioType.h"
#include "engine/core/Behaviour.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace engine

namespace Tandory::Audio {

// Plays the layer's sound effects on a pool of sound sources that lives on
// go_root. The pool grows when every source is busy and is never shrunk: a
// source is reused as soon as it is idle, so the pool is as large as the most
// sounds ever heard at once. Clips are loaded on the first play of their type
// and kept; the resources own them. The layer has no music, so the music
// switch and the pause request are accepted and do nothing.
class TD_AudioManager : public engine::Behaviour {
 public:
  static inline thread_local TD_AudioManager* Instance = nullptr;
  // The clip of every sound type, by resource path. Read-only while the game runs.
  static inline std::map<TD_PlayAudioType, std::string> dic_type_Path{
      {TD_PlayAudioType::Button, "TD_AudioClips/TD_AC_Button"},
      {TD_PlayAudioType::SpinDice, "TD_AudioClips/TD_AC_SpinDice"},
      {TD_PlayAudioType::SpinSlots, "TD_AudioClips/TD_AC_SpinSlots"},
      {TD_PlayAudioType::Fly, "TD_AudioClips/TD_AC_Fly"},
  };

  ~TD_AudioManager() override;

  void Init(engine::GameObject* asRoot);

  // Plays the type's clip once, muted when sound is off in the save store.
  // Returns the source used, or null (with one logged line) when nothing can play.
  engine::AudioSource* PlayOneShot(TD_PlayAudioType audioType);
  // As PlayOneShot, looping; the caller stops the source it gets back.
  engine::AudioSource* PlayLoop(TD_PlayAudioType audioType);

  // `oldState` is the sound setting before the player toggled it: sound that
  // was on mutes every source, sound that was off unmutes them.
  void SetSoundState(bool oldState);
  void SetMusicState(bool oldState);
  void PauseBgm(bool pause);

  // Loaded clips by type; a type whose clip did not load keeps a null entry.
  // The resources own the clips for the run.
  std::map<TD_PlayAudioType, const engine::AudioClip*> dic_type_ac;
  // Every source made so far, in creation order; they live on go_root, an
  // object of the scene that may go first, so both are held as Weak.
  std::vector<engine::Weak<engine::AudioSource>> as_all;
  engine::Weak<engine::GameObject> go_root;

 private:
  // The first idle source in creation order, else a new one; null without a root.
  engine::AudioSource* IdleSource();
};

}  // namespace Tandory::Audio
