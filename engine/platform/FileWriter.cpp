/*
 * Opens the target, pushes the bytes out in a loop and carries the first error code through to the
 * close, where success or cleanup is decided.
 */
#include "engine/platform/FileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

bool FileWriter::WriteAll(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
  auto failed = [&](int code) {
    error = "cannot write " + file.string() + ": " + std::strerror(code);
    return false;
  };
  // Without waiting: a pipe with no reader is refused at once instead of holding the caller.
  const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
  if (fd < 0) return failed(errno);
  struct stat status {};
  // Asked of the open descriptor, so the cleanup below removes regular files only, not a device or
  // pipe.
  const bool regular = fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
  int code = 0;
  for (size_t written = 0; written < bytes.size() && code == 0;) {
    const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
    if (n > 0) {
      // A short write moves on by what landed; an interrupted one (EINTR) matches no branch and is
      // tried again.
      written += static_cast<size_t>(n);
    } else if (n < 0 && errno != EINTR) {
      code = errno;
    } else if (n == 0) {
      code = EIO;
    }
  }
  if (close(fd) != 0 && code == 0) code = errno;
  if (code == 0) return true;
  if (regular) unlink(file.c_str());
  return failed(code);
}

}  // namespace engine
