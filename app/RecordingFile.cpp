/*
 * Reads a recording whole into memory and splits it at newlines, keeping the first JSON object as
 * the header and the later ones in file order.
 */
#include "app/RecordingFile.h"

#include <fstream>
#include <sstream>

#include "engine/json/JsonParser.h"

namespace app {

bool RecordingFile::Load(const std::filesystem::path& file, std::string& problem) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    problem = "cannot read " + file.string();
    return false;
  }
  std::stringstream bytes;
  bytes << in.rdbuf();
  const std::string text = bytes.str();

  // Drops what an earlier Load left, since the loop appends to the lines and takes a null header
  // to mean that none was read yet.
  header_ = nullptr;
  lines_.clear();
  truncated_ = false;
  size_t number = 0;
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find('\n', at);
    if (end == std::string::npos) {
      truncated_ = true;  // cut off while it was written
      break;
    }
    ++number;
    engine::JsonParseResult parsed = engine::JsonParser::Parse(std::string_view(text).substr(at, end - at));
    at = end + 1;
    if (!parsed || !parsed.value->is_object()) {
      problem = file.string() + ": line " + std::to_string(number) + " is not a JSON object";
      return false;
    }
    // Only objects get this far, so the header is null for the first line alone.
    if (header_.is_null())
      header_ = std::move(*parsed.value);
    else
      lines_.push_back(std::move(*parsed.value));
  }
  if (header_.is_null()) {
    problem = file.string() + " holds no session header";
    return false;
  }
  return true;
}

}  // namespace app
