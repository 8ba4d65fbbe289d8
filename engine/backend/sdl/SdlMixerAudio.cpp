/*
 * Plays voices on SDL_mixer channels, keeping two maps in step: voice to channel state, and
 * channel back to voice. Starting a voice fetches its decoded chunk from a per-file cache, takes a
 * free channel and records both directions. Tick adds up play time and drops voices whose channel
 * has gone quiet, so later calls for them do nothing. Open must succeed before an object exists,
 * and the destructor undoes what Open set up.
 */
#include "engine/backend/sdl/SdlMixerAudio.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/platform/BoundedFile.h"
#include "engine/platform/Debug.h"
#include "engine/platform/FailMacros.h"
#include "engine/platform/FileLimits.h"

namespace engine {

namespace {
constexpr int kChannels = 32;

// ALSA's library writes its own notes to stderr while SDL looks for a device
// (eight lines on a machine without a sound card). SDL's error names the
// failure that matters, so the notes are dropped.
void DropAlsaNote(const char*, int, const char*, int, const char*, ...) {}
}  // namespace

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::Open(std::string& error) {
  SDL_SetMainReady();
  snd_lib_error_set_handler(DropAlsaNote);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  // The audio subsystem is already up here, so a failure has to shut it down again before
  // returning null.
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  return std::unique_ptr<SdlMixerAudio>(new SdlMixerAudio());
}

// Order matters: channels stop before the chunks they read are freed, and chunks go before the
// mixer closes. SDL itself quits only when no other subsystem is still running.
SdlMixerAudio::~SdlMixerAudio() {
  Mix_HaltChannel(-1);
  for (auto& [file, chunk] : chunks_)
    if (chunk) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (SDL_WasInit(0) == 0) SDL_Quit();
}

// A failed load is cached as null too, so a bad file is read and warned about once, and later
// starts return quietly.
Mix_Chunk* SdlMixerAudio::ChunkFor(const AudioClip& clip) {
  std::string file = clip.file().string();
  if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
  std::string why;
  const std::optional<std::string> bytes = BoundedFile::Read(file, FileLimits::kSound, why);
  // The mixer decodes into its own buffer, so the file's bytes may go when this function returns.
  Mix_Chunk* chunk =
      bytes ? Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1) : nullptr;
  if (!chunk) Debug::LogWarning("audio: cannot play " + clip.path() + " (" + (bytes ? Mix_GetError() : why) + ")");
  chunks_.emplace(file, chunk);
  return chunk;
}

void SdlMixerAudio::StartVoice(Voice voice, const AudioClip& clip, bool loop, bool muted) {
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return;
  int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  ENGINE_WARN_FAIL_COND_MSG(channel < 0, "audio: no free channel for " + clip.path());
  // A channel that finished earlier may still be listed for an older voice.
  if (auto old = channels_.find(channel); old != channels_.end()) voices_.erase(old->second);
  // A channel keeps its volume from the sound before, so it is set for unmuted voices as well.
  Mix_Volume(channel, muted ? 0 : MIX_MAX_VOLUME);
  channels_[channel] = voice;
  voices_[voice] = {channel, chunk, clip.length(), 0.0, loop};
}

void SdlMixerAudio::StopVoice(Voice voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  Mix_HaltChannel(it->second.channel);
  channels_.erase(it->second.channel);
  voices_.erase(it);
}

void SdlMixerAudio::SetVoiceLoop(Voice voice, bool loop) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || it->second.loop == loop) return;
  Playing& p = it->second;
  p.loop = loop;
  if (loop) {
    // The mixer cannot lengthen a play under way: start it again, looping, on its channel.
    Mix_PlayChannel(p.channel, p.chunk, -1);
    p.elapsed = 0;
  } else if (p.length > 0) {
    // Time left in the current pass: with a 2 s clip and 5.5 s elapsed, fmod gives 1.5, so the
    // channel expires in 500 ms.
    double left = p.length - std::fmod(p.elapsed, p.length);
    Mix_ExpireChannel(p.channel, static_cast<int>(std::lround(left * 1000.0)));
  }
}

void SdlMixerAudio::SetVoiceMuted(Voice voice, bool muted) {
  if (auto it = voices_.find(voice); it != voices_.end()) Mix_Volume(it->second.channel, muted ? 0 : MIX_MAX_VOLUME);
}

bool SdlMixerAudio::VoicePlaying(Voice voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && Mix_Playing(it->second.channel);
}

void SdlMixerAudio::Tick(float unscaledDelta) {
  for (auto it = voices_.begin(); it != voices_.end();) {
    it->second.elapsed += unscaledDelta;
    if (!Mix_Playing(it->second.channel)) {
      channels_.erase(it->second.channel);
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
