#pragma once

#include <map>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Sound without a device: a voice plays while less than its clip's length of
// unscaled frame time has passed since it started, and a looping voice until
// it is stopped.
class HeadlessAudio final : public AudioBackend {
 public:
  size_t voiceCount() const { return voices_.size(); }

 protected:
  void StartVoice(Voice voice, const AudioClip& clip, bool loop, bool muted) override;
  void StopVoice(Voice voice) override { voices_.erase(voice); }
  void SetVoiceLoop(Voice voice, bool loop) override;
  void SetVoiceMuted(Voice voice, bool muted) override;
  bool VoicePlaying(Voice voice) const override { return voices_.count(voice) > 0; }
  void Tick(float unscaledDelta) override;

 private:
  struct State {
    double length = 0.0;
    double elapsed = 0.0;
    bool loop = false;
    bool muted = false;
  };
  std::map<Voice, State> voices_;  // only voices still playing
};

}  // namespace engine
