/*
 * Turns a WAV file into a clip that holds its length, sample rate and channel count, but none of
 * its samples. The whole file is read under a size limit, its RIFF and WAVE marks are checked, and
 * the chunks are walked until the data chunk gives the length. Each failure sets the error text
 * and returns null.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <sstream>

#include "engine/platform/BoundedFile.h"
#include "engine/platform/FileLimits.h"

namespace engine {

namespace {

// Builds the number byte by byte, lowest first, so the result doesn't depend on the machine's byte
// order or on alignment.
uint32_t Le32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t Le16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

struct WavFormat {
  uint16_t channels = 0;
  uint32_t sampleRate = 0;
  uint32_t byteRate = 0;
};

}  // namespace

std::unique_ptr<AudioClip> AudioClip::FromWavFile(std::string path, const std::filesystem::path& file,
                                                  std::string& error) {
  BoundedFile reader(file, FileLimits::kSound);
  std::optional<std::string> bytes = reader.ReadAll();
  if (!bytes) {
    error = reader.problem() == BoundedFile::Problem::Unreadable
                ? "no sound file " + file.string()
                : "sound file " + file.string() + ": " + reader.error();
    return nullptr;
  }
  // Taken before the bytes are moved into the stream; the bounds below rest on it.
  const uint64_t fileSize = bytes->size();
  std::istringstream in(std::move(*bytes));
  unsigned char riff[12];
  if (!in.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
      std::memcmp(riff + 8, "WAVE", 4) != 0) {
    error = file.string() + " is not a WAV file";
    return nullptr;
  }
  WavFormat format;
  bool haveFormat = false;
  uint64_t offset = 12;
  // Walk the chunks up to the data chunk; its size over the byte rate is the length.
  while (offset + 8 <= fileSize) {
    unsigned char head[8];
    in.seekg(static_cast<std::streamoff>(offset));
    if (!in.read(reinterpret_cast<char*>(head), 8)) break;
    uint64_t size = Le32(head + 4);
    uint64_t body = offset + 8;
    if (std::memcmp(head, "fmt ", 4) == 0) {
      unsigned char fmt[16];
      if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) break;
      format = {Le16(fmt + 2), Le32(fmt + 4), Le32(fmt + 8)};
      haveFormat = true;
    } else if (std::memcmp(head, "data", 4) == 0) {
      if (!haveFormat || format.byteRate == 0 || format.channels == 0) {
        error = file.string() + ": the data chunk comes without a usable format chunk";
        return nullptr;
      }
      // A streamed or cut file claims more data than it holds.
      uint64_t bytes = std::min(size, fileSize - body);
      // For example, 176400 bytes at 88200 bytes per second give 2 seconds.
      float length = static_cast<float>(static_cast<double>(bytes) / format.byteRate);
      return std::make_unique<AudioClip>(std::move(path), file, length, static_cast<int32_t>(format.sampleRate),
                                         static_cast<int32_t>(format.channels));
    }
    // A chunk of 5 bytes takes up 6, so the next head is found at body + 6; the 64-bit sum can't
    // wrap for a 32-bit size.
    offset = body + size + (size & 1);  // chunks are padded to even sizes
  }
  error = file.string() + ": no sound data in the WAV file";
  return nullptr;
}

}  // namespace engine
