#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace app {

// A session recording read back: its header and the lines after it. A last
// line that the session did not finish (no newline: the process was killed
// while writing it) is dropped and the recording counts as truncated.
class RecordingFile {
 public:
  // False with one line in `problem` when the file cannot be read, has no
  // header, or a whole line in it is not a JSON object.
  bool Load(const std::filesystem::path& file, std::string& problem);

  const nlohmann::json& header() const { return header_; }
  const std::vector<nlohmann::json>& lines() const { return lines_; }
  bool truncated() const { return truncated_; }
  // Whole lines, the header included.
  size_t wholeLines() const { return lines_.size() + 1; }

 private:
  nlohmann::json header_;
  std::vector<nlohmann::json> lines_;
  bool truncated_ = false;
};

}  // namespace app
