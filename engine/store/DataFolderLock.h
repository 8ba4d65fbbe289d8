#pragma once

#include <filesystem>

namespace engine {

// The lock that keeps a data folder to one running instance: an exclusive flock
// on "settings.lock" in the folder, held until the lock is destroyed (or the
// process ends, however it ends). Two instances that shared one settings
// database would each write over the other's changes.
class DataFolderLock {
 public:
  enum class State {
    Held,           // this process holds the folder
    HeldElsewhere,  // another process holds it
    Unavailable,    // no lock file can be made or locked here (a read-only folder)
  };

  // Makes the folder when it is missing, then tries the lock without waiting.
  explicit DataFolderLock(const std::filesystem::path& folder);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  State state() const { return state_; }

  static constexpr const char* kFileName = "settings.lock";

 private:
  int fd_ = -1;
  State state_ = State::Unavailable;
};

}  // namespace engine
