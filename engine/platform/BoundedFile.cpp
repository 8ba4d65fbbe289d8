/*
 * Opens a file, turns it away unless it is a regular file within the limit, then hands it out
 * whole or line by line. The constructor does the checks, Fill appends chunks to one shared
 * buffer, and ReadAll and NextLine consume that buffer from at_ onward. Failures go through Fail,
 * which closes the descriptor, so a negative fd_ marks a reader that has failed, with the reason
 * kept in error_.
 */
#include "engine/platform/BoundedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {
constexpr size_t kChunk = size_t{1} << 16;
}  // namespace

std::string BoundedFile::SizeText(size_t bytes) {
  constexpr size_t kMiB = size_t{1} << 20;
  // A larger unit is used only when it divides evenly: 2048 gives "2 KiB", 1536 stays "1536
  // bytes".
  if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
  if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes / 1024) + " KiB";
  return std::to_string(bytes) + " bytes";
}

BoundedFile::BoundedFile(const std::filesystem::path& file, size_t limit) : limit_(limit) {
  // Without waiting: opening a pipe for reading would wait for its writer.
  fd_ = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd_ < 0) {
    Fail(Problem::Unreadable, std::string("cannot read it (") + std::strerror(errno) + ")");
    return;
  }
  struct stat status {};
  if (fstat(fd_, &status) != 0) {
    Fail(Problem::Unreadable, std::string("cannot read it (") + std::strerror(errno) + ")");
    return;
  }
  if (S_ISDIR(status.st_mode)) {
    Fail(Problem::Unreadable, "it is a folder, not a file");
    return;
  }
  if (!S_ISREG(status.st_mode)) {
    Fail(Problem::NotRegularFile, "it is not a regular file");
    return;
  }
  // A file of exactly the limit passes; a larger one is refused before any of it is read.
  if (static_cast<uintmax_t>(status.st_size) > limit_) {
    Fail(Problem::TooLarge, "it is larger than the limit of " + SizeText(limit_));
    return;
  }
  // A regular file never blocks; reads wait as usual from here on.
  fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
}

BoundedFile::~BoundedFile() {
  if (fd_ >= 0) close(fd_);
}

// Callers build the strerror text before this runs, so close cannot change the errno they report.
void BoundedFile::Fail(Problem problem, std::string error) {
  problem_ = problem;
  error_ = std::move(error);
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

// Appends the next piece of the file to the buffer; false at its end or on a failure.
bool BoundedFile::Fill() {
  if (fd_ < 0 || ended_) return false;
  char chunk[kChunk];
  for (;;) {
    const ssize_t n = read(fd_, chunk, sizeof chunk);
    // A signal interrupted the read before any data came, so it is simply tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      Fail(Problem::Unreadable, std::string("cannot read it (") + std::strerror(errno) + ")");
      return false;
    }
    if (n == 0) {
      ended_ = true;
      return false;
    }
    consumed_ += static_cast<size_t>(n);
    // The file may have grown since it was opened.
    if (consumed_ > limit_) {
      Fail(Problem::TooLarge, "it is larger than the limit of " + SizeText(limit_));
      return false;
    }
    if (at_ > 0) {
      // Drops what was already consumed, so reading by lines does not pile the whole file up in
      // memory. Positions in buffer_ taken before Fill no longer hold after it.
      buffer_.erase(0, at_);
      at_ = 0;
    }
    buffer_.append(chunk, static_cast<size_t>(n));
    return true;
  }
}

std::optional<std::string> BoundedFile::ReadAll() {
  if (fd_ < 0) return std::nullopt;
  while (Fill()) {
  }
  // Fill returns false both at the end and on a failure; only the closed descriptor tells them
  // apart.
  if (fd_ < 0) return std::nullopt;
  std::string text = buffer_.substr(at_);
  buffer_.clear();
  at_ = 0;
  return text;
}

BoundedFile::Line BoundedFile::NextLine(std::string& line, size_t lineLimit) {
  line.clear();
  bool tooLong = false;
  for (;;) {
    const size_t newline = buffer_.find('\n', at_);
    const size_t end = newline == std::string::npos ? buffer_.size() : newline;
    if (!tooLong) {
      // The newline does not count: with a limit of 4, "abcd" is read and "abcde" is too long. The
      // rest of a long line is still skipped up to its newline, so the next call starts on the
      // following line.
      if (line.size() + (end - at_) > lineLimit) {
        tooLong = true;
        line.clear();
      } else {
        line.append(buffer_, at_, end - at_);
      }
    }
    if (newline != std::string::npos) {
      at_ = newline + 1;
      return tooLong ? Line::TooLong : Line::Read;
    }
    at_ = buffer_.size();
    if (!Fill()) {
      // Tested first, so a line cut off by a read error is not reported as Unfinished or as the
      // end of the file.
      if (fd_ < 0 && problem_ != Problem::None) return Line::Failed;
      if (tooLong) return Line::TooLong;
      return line.empty() ? Line::End : Line::Unfinished;
    }
  }
}

std::optional<std::string> BoundedFile::Read(const std::filesystem::path& file, size_t limit, std::string& error) {
  BoundedFile reader(file, limit);
  std::optional<std::string> text = reader.ReadAll();
  if (!text) error = reader.error();
  return text;
}

bool BoundedFile::Check(const std::filesystem::path& file, size_t limit, std::string& error) {
  BoundedFile reader(file, limit);
  if (!reader) error = reader.error();
  return static_cast<bool>(reader);
}

}  // namespace engine
