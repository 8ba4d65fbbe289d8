#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Reads a file that comes from outside the program (an asset, a configuration,
// a policy, a recording) with a size limit that fits its kind. Only a regular
// file is read: a pipe would hold the reader until someone writes to it and a
// device such as /dev/zero never ends. The file is opened without waiting and
// checked on the opened descriptor, so nothing can be swapped in between.
class BoundedFile {
 public:
  enum class Problem { None, Unreadable, NotRegularFile, TooLarge };

  // Opens `file` for reading; on failure problem() and error() say why.
  BoundedFile(const std::filesystem::path& file, size_t limit);
  ~BoundedFile();
  BoundedFile(const BoundedFile&) = delete;
  BoundedFile& operator=(const BoundedFile&) = delete;

  explicit operator bool() const { return fd_ >= 0; }
  Problem problem() const { return problem_; }
  // One line such as "it is not a regular file" or "it is larger than the limit of 16 MiB".
  const std::string& error() const { return error_; }

  // The whole file; nullopt (and error()) when it cannot be read or outgrew the limit.
  std::optional<std::string> ReadAll();

  enum class Line { Read, Unfinished, TooLong, End, Failed };
  // The next line, without its '\n', of at most `lineLimit` bytes. Unfinished: the
  // file ends inside it (the text so far is in `line`); TooLong: nothing is kept.
  Line NextLine(std::string& line, size_t lineLimit);

  // The file read whole in one call: nullopt with one line in `error`.
  static std::optional<std::string> Read(const std::filesystem::path& file, size_t limit, std::string& error);
  // Whether the file could be read within the limit, without reading it.
  static bool Check(const std::filesystem::path& file, size_t limit, std::string& error);

  static std::string SizeText(size_t bytes);

 private:
  bool Fill();
  void Fail(Problem problem, std::string error);

  int fd_ = -1;
  size_t limit_;
  size_t consumed_ = 0;  // bytes taken from the file so far
  Problem problem_ = Problem::None;
  std::string error_;
  std::string buffer_;
  size_t at_ = 0;  // first unread byte of buffer_
  bool ended_ = false;
};

}  // namespace engine
