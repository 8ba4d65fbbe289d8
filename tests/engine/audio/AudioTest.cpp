/*
 * Tests sound from the bytes of a WAV file to the record of what was played. The fixture writes
 * small files under a temporary root, Resources turns them into clips, and an AudioSource plays
 * them through the world's audio backend. Results are read from isPlaying, the backend's play
 * records and the log. Playback moves on only when a test runs frames: the usual clip lasts 0.1 s,
 * which is six frames of 1/60 s.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/EngineComponents.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/HeadlessAudio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace {

using engine::AudioSource;
using Record = engine::AudioBackend::PlayRecord;

// Tests fill this by position, as in {1, 8000, 16, 1600}, so the order of the fields matters and a
// new one belongs at the end.
struct WavShape {
  uint16_t channels = 1;
  uint32_t sampleRate = 8000;
  uint16_t bitsPerSample = 16;
  // With the format this sets the length: 1600 bytes at 8000 samples a second and 2 bytes a sample
  // last 0.1 s.
  uint32_t dataBytes = 0;
  uint32_t claimedDataBytes = 0;  // 0: the true size
  bool listChunkFirst = false;    // an odd-sized chunk before the format chunk
};

// Writes the chunks in file order, with a 16-byte format chunk and silent samples. Sizes come
// straight from the shape, so a test can describe a file whose header doesn't match its contents.
std::string WavBytes(const WavShape& s) {
  std::string out;
  // WAV numbers are stored low byte first; shifting gives that order on every machine. 16 becomes
  // the bytes 16, 0, 0, 0.
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(char(v >> (8 * i) & 0xff));
  };
  auto u16 = [&](uint16_t v) {
    out.push_back(char(v & 0xff));
    out.push_back(char(v >> 8));
  };
  out += "RIFF";
  u32(0);  // readers do not need the RIFF size
  out += "WAVE";
  if (s.listChunkFirst) {
    out += "LIST";
    // The size 3 leaves out the pad byte that RIFF puts after an odd-sized chunk. A reader that
    // skips only 3 bytes lands on the pad and misses "fmt ".
    u32(3);
    out += "abc";
    out.push_back('\0');  // pad byte
  }
  // Bytes for one sample of all channels: 2 channels of 16 bits give 4.
  uint16_t blockAlign = uint16_t(s.channels * s.bitsPerSample / 8);
  out += "fmt ";
  u32(16);
  u16(1);
  u16(s.channels);
  u32(s.sampleRate);
  u32(s.sampleRate * blockAlign);
  u16(blockAlign);
  u16(s.bitsPerSample);
  out += "data";
  // Only the header's figure changes with a claimed size; the bytes appended below are still
  // dataBytes long.
  u32(s.claimedDataBytes ? s.claimedDataBytes : s.dataBytes);
  out.append(s.dataBytes, '\0');
  return out;
}

// Gives a test a world with an empty scene and a resource root holding one 0.1 s clip. Component
// types are not registered here, so a test that builds prefabs must do it itself.
class AudioTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60;

  AudioTest() : scope_(world_.Enter()) {
    root_ = std::filesystem::path(::testing::TempDir()) /
            ("engine_audio_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an earlier run may have left, so that a sound meant to be missing really is.
    std::filesystem::remove_all(root_);
    world_.log().SetEcho(false);
    world_.resources().SetRoot(root_);
    world_.scenes().Register(0, "Test", [](engine::Scene&) {});
    world_.LoadSceneNow(0);
    // 0.1 s of 8 kHz mono 16-bit sound.
    WriteWav("TD_AudioClips/TD_AC_Button", {1, 8000, 16, 1600});
  }
  ~AudioTest() override { std::filesystem::remove_all(root_); }

  void WriteWav(const std::string& path, const WavShape& shape) { WriteFile(path + ".wav", WavBytes(shape)); }
  // Creates the folders in the path first, as an ofstream would not. Binary mode keeps each byte
  // as given.
  void WriteFile(const std::string& relative, const std::string& bytes) {
    std::filesystem::create_directories((root_ / relative).parent_path());
    std::ofstream(root_ / relative, std::ios::binary) << bytes;
  }
  // Each call makes a new root object with its own source, so two calls give two independent
  // sources of the same clip. The reference is good until its object is destroyed.
  AudioSource& Source() {
    AudioSource& s = world_.activeScene()->CreateRoot("TD_AudioRoot").AddComponent<AudioSource>();
    s.SetClip(world_.resources().LoadClip("TD_AudioClips/TD_AC_Button"));
    return s;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world_.RunFrame(kDt);
  }
  // Returns a copy in a vector, which can be compared with an expected list in one step.
  std::vector<Record> Plays() {
    const auto& plays = world_.audio().plays();
    return {plays.begin(), plays.end()};
  }

  std::filesystem::path root_;
  engine::World world_;
  // Made from world_, so it must stay declared after it; it is then destroyed first.
  engine::ContextScope scope_;
};

TEST_F(AudioTest, ClipLengthComesFromTheWavHeader) {
  // Length is data bytes divided by bytes per second: 88200 / (44100 * 4) = 0.5 s for the stereo
  // clip. Where the header claims too much, the 800 bytes really present count: 800 / 16000 = 0.05
  // s.
  struct Case {
    const char* name;
    WavShape shape;
    float expectedLength;
  } cases[] = {
      {"mono 16-bit", {1, 8000, 16, 1600}, 0.1f},
      {"stereo 16-bit 44.1 kHz", {2, 44100, 16, 88200}, 0.5f},
      {"mono 8-bit after an odd-sized chunk", {1, 8000, 8, 8000, 0, true}, 1.0f},
      {"a data chunk that claims more than the file holds", {1, 8000, 16, 800, 0x7fffffff}, 0.05f},
      {"no samples", {1, 8000, 16, 0}, 0.0f},
  };
  for (const Case& c : cases) {
    std::string path = std::string("clips/") + c.name;
    WriteWav(path, c.shape);
    const engine::AudioClip* clip = world_.resources().LoadClip(path);
    ASSERT_NE(clip, nullptr) << c.name;
    EXPECT_NEAR(clip->length(), c.expectedLength, 1e-5) << c.name;
    EXPECT_EQ(clip->channels(), c.shape.channels) << c.name;
    EXPECT_EQ(clip->path(), path);
    // The second load must return the same pointer, not an equal clip.
    EXPECT_EQ(world_.resources().LoadClip(path), clip) << "loaded once: " << c.name;
  }
}

TEST_F(AudioTest, MissingOrUnreadableSoundIsNullWithOneLoggedLine) {
  WriteFile("clips/text.wav", "this is no sound");
  // The length 24 is needed because the text holds zero bytes; without it the string would end
  // after "RIFF". The file has a data chunk but no format chunk.
  WriteFile("clips/noformat.wav", std::string("RIFF\0\0\0\0WAVEdata\4\0\0\0abcd", 24));
  // "../outside" points above the resource root and must end like a missing file.
  for (const char* path : {"clips/absent", "clips/text", "clips/noformat", "../outside"}) {
    world_.log().Clear();
    EXPECT_EQ(world_.resources().LoadClip(path), nullptr) << path;
    EXPECT_EQ(world_.log().lines().size(), 1u) << path;
    EXPECT_EQ(world_.log().lines().at(0).level, engine::Log::Level::Error) << path;
  }
}

TEST_F(AudioTest, AOneShotPlaysForTheClipLengthInUnscaledTime) {
  AudioSource& source = Source();
  // At scale 0 game time stands still, so the sound can only end if it runs on unscaled time.
  world_.time().SetTimeScale(0);
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  Frames(5);
  EXPECT_TRUE(source.isPlaying());
  Frames(1);  // 6 frames of 1/60 s: the 0.1 s clip is over
  EXPECT_FALSE(source.isPlaying());

  // Playing again restarts it from the beginning.
  source.Play();
  // Three frames, a restart and five more make eight, beyond the clip's six. The sound is still
  // playing only because the second Play began again at zero.
  Frames(3);
  source.Play();
  Frames(5);
  EXPECT_TRUE(source.isPlaying());
  Frames(1);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, ALoopPlaysUntilStopped) {
  AudioSource& source = Source();
  source.Play();
  source.SetLoop(true);  // as a looping play does it: start, then loop on
  // 600 frames are 10 s, a hundred times the clip's length.
  Frames(600);
  EXPECT_TRUE(source.isPlaying());
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  source.Stop();  // stopping a stopped source does nothing

  source.Play();
  Frames(600);
  // Unlike Stop, this doesn't cut the sound off. At most one pass of six frames is left, so it is
  // over after the next six.
  source.SetLoop(false);  // plays out the pass it is in
  EXPECT_TRUE(source.isPlaying());
  Frames(6);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, EveryPlayIsRecordedAsTheCallLeftIt) {
  AudioSource& once = Source();
  AudioSource& loop = Source();
  once.SetMute(true);
  once.Play();
  loop.Play();
  loop.SetLoop(true);
  // The end of the frame closes the records. The loop set after Play above came in the same frame
  // and still counts; the mute changes below come too late for the first two plays.
  Frames(1);
  // Later changes belong to later calls, not to these plays.
  once.SetMute(false);
  loop.SetMute(true);
  once.Play();
  // Records are in the order of the calls and hold path, loop and mute. Muting the loop adds no
  // record and changes none.
  EXPECT_EQ(Plays(), (std::vector<Record>{{"TD_AudioClips/TD_AC_Button", false, true},
                                          {"TD_AudioClips/TD_AC_Button", true, false},
                                          {"TD_AudioClips/TD_AC_Button", false, false}}));
  EXPECT_TRUE(loop.isPlaying()) << "muted sound still plays";
}

// A long session keeps only the latest plays; a change in the frame of a start
// still reaches its record after older ones were let go.
TEST_F(AudioTest, ThePlayHistoryKeepsTheLatestPlaysAndCountsTheDroppedOnes) {
  constexpr size_t kMax = engine::AudioBackend::kMaxPlayRecords;
  AudioSource& source = Source();
  // No frame runs in between, so all the starts fall in one frame. Ten more than the limit means
  // the ten oldest are dropped.
  for (size_t i = 0; i < kMax + 10; ++i) source.Play();
  source.SetMute(true);
  const auto& plays = world_.audio().plays();
  EXPECT_EQ(plays.size(), kMax);
  EXPECT_EQ(world_.audio().droppedPlays(), 10u);
  EXPECT_TRUE(plays.back().muted) << "the last start's record took the change of its frame";
  // The start just before the last, from the same source and frame, keeps its own state: a change
  // reaches only the latest start.
  EXPECT_FALSE(plays[kMax - 2].muted);
}

TEST_F(AudioTest, SwitchingOffOrDestroyingASourceStopsItsSound) {
  AudioSource& source = Source();
  source.SetLoop(true);
  source.Play();
  source.gameObject().SetActive(false);
  EXPECT_FALSE(source.isPlaying());
  // Refused with a warning and not recorded, so the count stays at the one play made before.
  source.Play();
  EXPECT_TRUE(world_.log().Contains(engine::Log::Level::Warning,
                                    "AudioSource on TD_AudioRoot: cannot play on an inactive object"));
  EXPECT_EQ(Plays().size(), 1u);

  source.gameObject().SetActive(true);
  source.Play();
  world_.DestroyImmediate(source.gameObject());
  // The source is gone after DestroyImmediate and must not be used again, so the backend is asked
  // instead. The cast to a reference throws if the world has another backend.
  auto& headless = dynamic_cast<engine::HeadlessAudio&>(world_.audio());
  EXPECT_EQ(headless.voiceCount(), 0u) << "the looping voice went with its source";
  EXPECT_EQ(Plays().size(), 2u);
}

// A missing clip at play time is a warning, whereas a prefab that names a missing clip is refused
// with an error.
TEST_F(AudioTest, PlayWithoutAClipWarnsAndRecordsNothing) {
  AudioSource& source = world_.activeScene()->CreateRoot("src").AddComponent<AudioSource>();
  source.Play();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(Plays().empty());
  EXPECT_TRUE(world_.log().Contains(engine::Log::Level::Warning, "AudioSource on src: no clip to play"));
}

TEST_F(AudioTest, PrefabSourcesLoadTheirClipAndPlayOnAwake) {
  engine::RegisterEngineComponents(world_.resources().components());
  auto prefab = nlohmann::json::parse(R"({"name": "TD_AudioRoot", "components": [
    {"type": "AudioSource", "clip": "TD_AudioClips/TD_AC_Button", "loop": true, "mute": true, "playOnAwake": true}]})");
  engine::GameObject* root = world_.resources().InstantiateJson(prefab, "TD_AudioRoot", nullptr);
  ASSERT_NE(root, nullptr);
  // No frame has run yet: playOnAwake starts the sound while the prefab is being built.
  EXPECT_TRUE(root->GetComponent<AudioSource>()->isPlaying());
  EXPECT_EQ(Plays(), (std::vector<Record>{{"TD_AudioClips/TD_AC_Button", true, true}}));

  // One clip that can't be found refuses the whole prefab rather than leaving a silent source.
  auto broken =
      nlohmann::json::parse(R"({"name": "P", "components": [{"type": "AudioSource", "clip": "TD_AudioClips/none"}]})");
  EXPECT_EQ(world_.resources().InstantiateJson(broken, "P", nullptr), nullptr);
  EXPECT_TRUE(
      world_.log().Contains(engine::Log::Level::Error, "prefab P: $.components[0].clip: no sound TD_AudioClips/none"));
}

}  // namespace
