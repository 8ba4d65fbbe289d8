#pragma once

#include <cstddef>

namespace engine {

// The largest file of each kind the program reads (see BoundedFile). Far above
// anything shipped or written by the program itself; they exist so that a
// device, a runaway file or a hostile one is refused with one line instead of
// filling the memory.
struct FileLimits {
  static constexpr size_t kMiB = size_t{1} << 20;

  static constexpr size_t kJson = 16 * kMiB;  // assets, configurations, build settings
  static constexpr size_t kPolicy = 1 * kMiB;
  static constexpr size_t kReport = 256 * kMiB;  // a simulator report read back
  static constexpr size_t kRecording = 4096 * kMiB;
  static constexpr size_t kRecordingLine = 16 * kMiB;  // its header holds the whole settings store
  static constexpr size_t kSound = 64 * kMiB;
  static constexpr size_t kPicture = 64 * kMiB;
  static constexpr size_t kFont = 64 * kMiB;
};

}  // namespace engine
