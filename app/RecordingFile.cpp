/*
 * Reads a session recording one bounded line at a time and sorts the parsed objects into a header
 * and the lines after it. An unfinished last line ends the reading without an error, while a read
 * failure, an overlong line or a line that is no JSON object stops the load with a problem naming
 * the file.
 */
#include "app/RecordingFile.h"

#include "engine/json/JsonParser.h"
#include "engine/platform/BoundedFile.h"
#include "engine/platform/FileLimits.h"

namespace app {

bool RecordingFile::Load(const std::filesystem::path& file, std::string& problem) {
  // Line by line, each within its bound: a device or a file without line breaks
  // is refused instead of read into memory whole.
  engine::BoundedFile reader(file, engine::FileLimits::kRecording);
  if (!reader) {
    problem = "cannot read " + file.string() + ": " + reader.error();
    return false;
  }
  // Clears what an earlier Load left. A file that could not be opened has already returned, so the
  // old contents survive that failure.
  header_ = nullptr;
  lines_.clear();
  truncated_ = false;
  size_t number = 0;
  std::string line;
  for (;;) {
    const engine::BoundedFile::Line read = reader.NextLine(line, engine::FileLimits::kRecordingLine);
    if (read == engine::BoundedFile::Line::End) break;
    if (read == engine::BoundedFile::Line::Unfinished) {
      truncated_ = true;  // cut off while it was written
      break;
    }
    // Counted before the checks below, so their messages number lines from 1.
    ++number;
    if (read == engine::BoundedFile::Line::Failed) {
      problem = "cannot read " + file.string() + ": " + reader.error();
      return false;
    }
    if (read == engine::BoundedFile::Line::TooLong) {
      problem = file.string() + ": line " + std::to_string(number) + " is longer than " +
                engine::BoundedFile::SizeText(engine::FileLimits::kRecordingLine);
      return false;
    }
    engine::JsonParseResult parsed = engine::JsonParser::Parse(line);
    if (!parsed || !parsed.value->is_object()) {
      problem = file.string() + ": line " + std::to_string(number) + " is not a JSON object";
      return false;
    }
    // Only objects get this far, so a null header means that no line is stored yet; even "{}"
    // counts as the header.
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
