/*
 * Checks the built sound files in two ways: through the engine's WAV loader for format and length,
 * and through the raw samples for loudness and for clean starts, ends and loop seams. Samples
 * reads the file itself, so the sample checks do not depend on the loader.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace {

// The clips the build synthesised, beside the binary's other assets.
std::filesystem::path ClipFile(const std::string& name) {
  return std::filesystem::path(TANDORY_ASSETS) / "TD_AudioClips" / (name + ".wav");
}

// The 16-bit samples of a canonical 44-byte-header WAV file, as the sound tool writes them.
std::vector<int16_t> Samples(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<int16_t> samples;
  // Joins two bytes, low byte first, so 0x34 0x12 becomes 0x1234. Going through uint8_t stops a
  // low byte such as 0xFF from spreading its sign into the high byte. The bound drops an odd last
  // byte, and a file that cannot be read gives an empty vector.
  for (size_t i = 44; i + 1 < bytes.size(); i += 2)
    samples.push_back(static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8));
  return samples;
}

TEST(SoundClipFiles, EveryClipIsAShortMonoSoundOfItsIntendedLength) {
  struct Case {
    std::string name;
    float seconds;
  };
  const Case cases[] = {
      {"TD_AC_Button", 0.08f},
      {"TD_AC_SpinDice", 0.6f},
      {"TD_AC_SpinSlots", 1.0f},
      {"TD_AC_Fly", 0.4f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    auto clip = engine::AudioClip::FromWavFile(c.name, ClipFile(c.name), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->sampleRate(), 44100);
    // A tolerance of 0.001 s is about 44 samples at 44100 Hz.
    EXPECT_NEAR(clip->length(), c.seconds, 0.001f);

    const std::vector<int16_t> samples = Samples(ClipFile(c.name));
    int peak = 0;
    for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 8000) << "audible";
    EXPECT_LT(peak, 32000) << "headroom, no clipping";
  }
}

TEST(SoundClipFiles, OneShotsStartAndEndInSilence) {
  for (const char* name : {"TD_AC_Button", "TD_AC_SpinDice", "TD_AC_Fly"}) {
    SCOPED_TRACE(name);
    const std::vector<int16_t> samples = Samples(ClipFile(name));
    // front and back are undefined on an empty vector, so this has to stop the test first.
    ASSERT_FALSE(samples.empty());
    EXPECT_EQ(samples.front(), 0);
    EXPECT_LE(std::abs(static_cast<int>(samples.back())), 16);
  }
}

TEST(SoundClipFiles, TheSpinLoopWrapsWithoutAJump) {
  const std::vector<int16_t> samples = Samples(ClipFile("TD_AC_SpinSlots"));
  ASSERT_GT(samples.size(), 2u);
  // The step from the last sample back to the first is no larger than the
  // steps the sound takes anywhere inside.
  int largestStep = 0;
  for (size_t i = 1; i < samples.size(); ++i)
    largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
  // The seam is held to a quarter of the largest inner step: if that step is 1000, the wrap may be
  // at most 250.
  EXPECT_LE(std::abs(samples.front() - samples.back()), largestStep / 4);
}

}  // namespace
