#include "engine/store/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "engine/store/DamagedFile.h"

namespace engine {

namespace {

// Non-blocking, so that a pipe put at the lock's path cannot hold the launch;
// never through a symbolic link.
constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;

int OpenLockFile(const std::filesystem::path& file) {
  int fd = open(file.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
  // A folder that cannot be written may still hold the file from an earlier run,
  // and a lock needs no write access.
  if (fd < 0) fd = open(file.c_str(), O_RDONLY | kFlags);
  return fd;
}

bool IsRegularFile(int fd) {
  struct stat status {};
  return fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}

// What lies at the path, for the note.
std::string KindAt(const std::filesystem::path& file) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::symlink_status(file, ec);
  if (std::filesystem::is_symlink(status)) {
    const std::filesystem::path target = std::filesystem::read_symlink(file, ec);
    return "a symbolic link" + (ec ? std::string() : " to " + target.string());
  }
  if (std::filesystem::is_fifo(status)) return "a pipe";
  if (std::filesystem::is_socket(status)) return "a socket";
  if (std::filesystem::is_directory(status)) return "a folder";
  return "not a regular file";
}

}  // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::filesystem::path file = folder / kFileName;
  fd_ = OpenLockFile(file);
  if (fd_ < 0 ? errno == ELOOP : !IsRegularFile(fd_)) {
    if (fd_ >= 0) close(fd_);
    ReplaceNonFile(folder, file);
    fd_ = OpenLockFile(file);
    if (fd_ >= 0 && !IsRegularFile(fd_)) {
      close(fd_);
      fd_ = -1;
    }
  }
  if (fd_ < 0) return;
  if (flock(fd_, LOCK_EX | LOCK_NB) == 0) {
    state_ = State::Held;
    return;
  }
  state_ = errno == EWOULDBLOCK ? State::HeldElsewhere : State::Unavailable;
  close(fd_);
  fd_ = -1;
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) close(fd_);
}

void DataFolderLock::ReplaceNonFile(const std::filesystem::path& folder, const std::filesystem::path& file) {
  const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  // Held only while the path is looked at and moved: a launch that finds a
  // regular file there never waits for it.
  if (flock(dir, LOCK_EX) == 0) {
    struct stat status {};
    if (lstat(file.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
      const std::string kind = KindAt(file);
      if (const auto aside = KeepStrayFileAside(file)) {
        note_ = file.string() + " was " + kind + ", not a lock file; kept it as " + aside->string() +
                " and made a lock file in its place";
      } else {
        note_ = file.string() + " is " + kind + ", not a lock file, and could not be moved aside";
      }
    }
  }
  close(dir);
}

}  // namespace engine
