#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

// Sound through SDL_mixer: each voice plays its clip's file on a mixer
// channel. A muted voice plays at volume 0, so that unmuting it is heard at
// once; switching a loop off lets the pass under way play out.
class SdlMixerAudio final : public AudioBackend {
 public:
  // Opens the default audio device; null with `error` set when there is none.
  static std::unique_ptr<SdlMixerAudio> Open(std::string& error);
  ~SdlMixerAudio() override;
  SdlMixerAudio(const SdlMixerAudio&) = delete;
  SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

 protected:
  void StartVoice(Voice voice, const AudioClip& clip, bool loop, bool muted) override;
  void StopVoice(Voice voice) override;
  void SetVoiceLoop(Voice voice, bool loop) override;
  void SetVoiceMuted(Voice voice, bool muted) override;
  bool VoicePlaying(Voice voice) const override;
  void Tick(float unscaledDelta) override;

 private:
  SdlMixerAudio() = default;
  Mix_Chunk* ChunkFor(const AudioClip& clip);

  struct Playing {
    int channel = -1;
    Mix_Chunk* chunk = nullptr;
    double length = 0;   // seconds
    double elapsed = 0;  // since the start, in frame time
    bool loop = false;
  };
  std::map<std::string, Mix_Chunk*> chunks_;  // by file; null when it does not load
  std::map<Voice, Playing> voices_;
  std::map<int, Voice> channels_;  // which voice a channel plays
};

}  // namespace engine
