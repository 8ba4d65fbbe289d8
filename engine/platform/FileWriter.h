#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Writes a whole file and reports every failure on the way (a full disk, a
// device that refuses writes, a pipe nobody reads), not only the open: a write
// that did not land is never taken for one that did. A regular file left half
// written is removed, so no short or empty picture is taken for a whole one.
class FileWriter {
 public:
  FileWriter() = delete;

  // False with one line in `error` ("cannot write FILE: No space left on device").
  static bool WriteAll(const std::filesystem::path& file, std::string_view bytes, std::string& error);
};

}  // namespace engine
