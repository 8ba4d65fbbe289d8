#pragma once

#include <filesystem>
#include <string>

namespace engine {

// The lock that keeps a data folder to one running instance: an exclusive flock
// on "settings.lock" in the folder, held until the lock is destroyed (or the
// process ends, however it ends). Two instances that shared one settings
// database would each write over the other's changes.
//
// The lock is only ever taken on a regular file in the folder itself. Anything
// else at its path (a symbolic link, also one to a device or to nowhere, a
// pipe, a socket) would let every instance "lock" something that locks nothing,
// so it is moved aside as "settings.lock.corrupt-STAMP" and a lock file made in
// its place; note() then says so in one line.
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
  // One line about a lock path that was not a lock file, or empty.
  const std::string& note() const { return note_; }

  static constexpr const char* kFileName = "settings.lock";

 private:
  // Moves what is at `file` aside when it is not a regular file; the folder is
  // held (its own flock) meanwhile, so two launches never both replace it, and
  // a regular file is never moved.
  void ReplaceNonFile(const std::filesystem::path& folder, const std::filesystem::path& file);

  int fd_ = -1;
  State state_ = State::Unavailable;
  std::string note_;
};

}  // namespace engine
