#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// A sound loaded from a WAV file. Resources owns it for the run; sources point at it.
class AudioClip {
 public:
  AudioClip(std::string path, std::filesystem::path file, float length, int32_t sampleRate, int32_t channels)
      : path_(std::move(path)), file_(std::move(file)), length_(length), sampleRate_(sampleRate), channels_(channels) {}

  // Reads the WAV header of `file` for the clip's length; null with `error` set
  // when the file is missing or not a PCM-style WAV with a data chunk.
  static std::unique_ptr<AudioClip> FromWavFile(std::string path, const std::filesystem::path& file,
                                                std::string& error);

  const std::string& path() const { return path_; }  // resource path, without extension
  const std::filesystem::path& file() const { return file_; }
  float length() const { return length_; }  // seconds
  int32_t sampleRate() const { return sampleRate_; }
  int32_t channels() const { return channels_; }

 private:
  std::string path_;
  std::filesystem::path file_;
  float length_;
  int32_t sampleRate_;
  int32_t channels_;
};

}  // namespace engine
