/*
 * Plays clips through the SDL mixer backend on the dummy audio driver and checks when voices count
 * as playing. The fixture enters a World, chooses the driver and makes a temporary directory; each
 * test then opens the backend, so the driver is set before SDL audio starts. Sound comes from a
 * WAV file of silence written on the spot, or from a path with no file to provoke a load failure.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/backend/sdl/SdlMixerAudio.h"
#include "engine/core/World.h"

namespace {

// Two seconds of silence, 8 kHz mono 16-bit: long enough that nothing ends during a test.
std::filesystem::path WriteSilence(const std::filesystem::path& file) {
  // Rate times 2 bytes per sample times 2 seconds: 32000 bytes.
  const uint32_t rate = 8000, bytes = rate * 2 * 2;
  std::string out = "RIFF";
  // WAV numbers are little-endian, so the low byte goes first: 8000, or 0x1F40, becomes 40 1F 00
  // 00.
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i) & 0xff));
  };
  auto u16 = [&](uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
  };
  // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the format chunk and 8 for
  // the data header make 36, plus the samples, 32036 in all.
  u32(36 + bytes);
  out += "WAVEfmt ";
  // Chunk length 16, PCM, one channel, the sample rate, 16000 bytes per second, 2 bytes per frame,
  // 16 bits per sample.
  u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
  out += "data";
  u32(bytes);
  out.append(bytes, '\0');
  // The temporary stream closes at the end of this statement, so the file is complete before its
  // path is returned.
  std::ofstream(file, std::ios::binary) << out;
  return file;
}

// The mixer on SDL's dummy audio driver: real voices on mixer channels, no device.
class MixerAudioTest : public ::testing::Test {
 protected:
  MixerAudioTest() : scope_(world_.Enter()) {
    world_.log().SetEcho(false);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    dir_ = std::filesystem::path(::testing::TempDir()) / "engine_render_mixer";
    std::filesystem::create_directories(dir_);
  }
  ~MixerAudioTest() override { std::filesystem::remove_all(dir_); }

  engine::World world_;
  engine::ContextScope scope_;
  std::filesystem::path dir_;
};

TEST_F(MixerAudioTest, VoicesPlayLoopMuteAndStopOnMixerChannels) {
  std::string error;
  auto audio = engine::SdlMixerAudio::Open(error);
  ASSERT_NE(audio, nullptr) << error;
  engine::AudioClip clip("TD_AudioClips/Silence", WriteSilence(dir_ / "silence.wav"), 2.0f, 8000, 1);

  auto once = audio->Play(clip, false, false);
  auto looped = audio->Play(clip, false, true);
  audio->SetLoop(looped, true);  // as PlayLoop does, right after the start
  EXPECT_TRUE(audio->IsPlaying(once));
  EXPECT_TRUE(audio->IsPlaying(looped));
  audio->Advance(1.0f / 60);
  EXPECT_TRUE(audio->IsPlaying(looped)) << "restarting as a loop keeps it playing";
  audio->SetMuted(looped, false);
  audio->SetLoop(looped, false);
  EXPECT_TRUE(audio->IsPlaying(looped)) << "a loop switched off plays out its pass";

  audio->Stop(once);
  audio->Advance(1.0f / 60);
  EXPECT_FALSE(audio->IsPlaying(once));
  EXPECT_TRUE(audio->IsPlaying(looped));
  // Unlike the stop above, this one is checked with no Advance in between: the voice must end at
  // once.
  audio->Stop(looped);
  EXPECT_FALSE(audio->IsPlaying(looped));

  ASSERT_EQ(audio->plays().size(), 2u);
  EXPECT_EQ(audio->plays()[1], (engine::AudioBackend::PlayRecord{"TD_AudioClips/Silence", true, true}));
}

TEST_F(MixerAudioTest, AClipThatDoesNotLoadIsSilentAndSaysSo) {
  std::string error;
  auto audio = engine::SdlMixerAudio::Open(error);
  ASSERT_NE(audio, nullptr) << error;
  engine::AudioClip broken("TD_AudioClips/Broken", dir_ / "missing.wav", 1.0f, 8000, 1);
  auto first = audio->Play(broken, false, false);
  // Repeats the failure so that the count below can tell one warning per clip from one per play.
  audio->Play(broken, false, false);
  EXPECT_FALSE(audio->IsPlaying(first));
  int lines = 0;
  for (const auto& line : world_.log().lines())
    lines +=
        line.level == engine::Log::Level::Warning && line.text.find("audio: cannot play TD_AudioClips/Broken") == 0;
  EXPECT_EQ(lines, 1) << "one line, not one per play";
}

}  // namespace
