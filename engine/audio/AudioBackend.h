#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// What makes the sound of one world. Sources start voices on it and ask them
// whether they still play. An implementation fills in the protected voice
// operations: the headless one keeps time by clip length, a device one plays.
//
// Every start is recorded, with the loop and mute flags as the caller left
// them: changes to a voice in the frame it was started in (PlayLoop turns loop
// on right after the start) still count; the next frame settles the record.
// Only the latest kMaxPlayRecords starts are kept, so that a long session does
// not grow by every sound it plays; droppedPlays() counts the older ones.
class AudioBackend {
 public:
  using Voice = int64_t;  // 0 is no voice

  static constexpr size_t kMaxPlayRecords = 1024;

  struct PlayRecord {
    std::string clip;  // the clip's resource path
    bool loop = false;
    bool muted = false;
    bool operator==(const PlayRecord&) const = default;
  };

  virtual ~AudioBackend() = default;

  Voice Play(const AudioClip& clip, bool loop, bool muted) {
    Voice voice = next_++;
    if (plays_.size() == kMaxPlayRecords) {
      plays_.pop_front();
      ++dropped_;
    }
    open_[voice] = dropped_ + plays_.size();
    plays_.push_back({clip.path(), loop, muted});
    StartVoice(voice, clip, loop, muted);
    return voice;
  }
  void Stop(Voice voice) {
    if (voice) StopVoice(voice);
  }
  void SetLoop(Voice voice, bool loop) {
    if (!voice) return;
    if (PlayRecord* play = OpenRecord(voice)) play->loop = loop;
    SetVoiceLoop(voice, loop);
  }
  void SetMuted(Voice voice, bool muted) {
    if (!voice) return;
    if (PlayRecord* play = OpenRecord(voice)) play->muted = muted;
    SetVoiceMuted(voice, muted);
  }
  bool IsPlaying(Voice voice) const { return voice && VoicePlaying(voice); }

  // A new frame begins after `unscaledDelta` seconds; the plays so far are settled.
  void Advance(float unscaledDelta) {
    open_.clear();
    Tick(unscaledDelta);
  }

  // The latest plays (at most kMaxPlayRecords), oldest first.
  const std::deque<PlayRecord>& plays() const { return plays_; }
  // How many earlier plays are no longer kept.
  uint64_t droppedPlays() const { return dropped_; }

 protected:
  virtual void StartVoice(Voice voice, const AudioClip& clip, bool loop, bool muted) = 0;
  virtual void StopVoice(Voice voice) = 0;
  virtual void SetVoiceLoop(Voice voice, bool loop) = 0;
  virtual void SetVoiceMuted(Voice voice, bool muted) = 0;
  virtual bool VoicePlaying(Voice voice) const = 0;
  virtual void Tick(float unscaledDelta) = 0;

 private:
  // The record of a voice started this frame, while it is still kept.
  PlayRecord* OpenRecord(Voice voice) {
    auto it = open_.find(voice);
    if (it == open_.end() || it->second < dropped_) return nullptr;
    return &plays_[it->second - dropped_];
  }

  Voice next_ = 1;
  std::deque<PlayRecord> plays_;
  uint64_t dropped_ = 0;
  std::map<Voice, uint64_t> open_;  // voices started this frame, to the number of their record
};

}  // namespace engine
