#pragma once

#include <cstdint>
#include <filesystem>

namespace engine {

// Tells when one file changes on disk, cheaply enough to ask every frame: only
// every `framesPerLook`-th frame does it look, and a look reads the file's size
// and modification time, never its content. A change is told once the file has
// stopped changing (the same size and time at two looks in a row), so a writer
// caught half-way is let finish before anyone reads; a file that goes (and
// stays gone for a look) is told once, and its return is a change. What the
// file held when the watcher was made counts as already told.
class FileWatcher {
 public:
  enum class Event { None, Changed, Gone };

  static constexpr int32_t DefaultFramesPerLook = 30;

  explicit FileWatcher(std::filesystem::path file, int32_t framesPerLook = DefaultFramesPerLook);

  // Called once a frame: looks every framesPerLook-th call, else None.
  Event OnFrame();
  // Looks now, whatever the frame count.
  Event Look();

  const std::filesystem::path& file() const { return file_; }

 private:
  // What a look finds: no file, or a file of that size written at that time.
  struct Stamp {
    bool exists = false;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written{};
    bool operator==(const Stamp&) const = default;
  };
  static Stamp StampOf(const std::filesystem::path& file);

  std::filesystem::path file_;
  int32_t framesPerLook_;
  int32_t framesSinceLook_ = 0;
  Stamp told_;  // the last state told (or found when made)
  Stamp seen_;  // what the last look found
};

}  // namespace engine
