/*
 * Copies the members of one JSON object into the build settings one by one, so members set before
 * a bad one stay set although the call returns false.
 */
#include "engine/assets/BuildSettingsFile.h"

#include <optional>

#include "engine/json/JsonObject.h"
#include "engine/json/JsonParser.h"
#include "engine/platform/BuildSettings.h"

namespace engine {

bool BuildSettingsFile::Read(const std::filesystem::path& file, BuildSettings& settings, std::string& error) {
  std::error_code ec;
  // With an error code, exists also returns false when the file's status cannot be read, so that
  // case counts as a missing file too.
  if (!std::filesystem::exists(file, ec)) return true;
  JsonParseResult parsed = JsonParser::ReadFile(file);
  if (!parsed) {
    error = file.string() + ": $: " + parsed.error;
    return false;
  }
  JsonProblems problems;
  JsonObject object(*parsed.value, "$", problems);
  if (object.valid()) {
    for (const auto& item : parsed.value->items()) {
      JsonField field = *object.Optional(item.key());
      if (field.value().is_string()) {
        settings.Set(item.key(), item.value().get<std::string>());
      } else if (!field.value().is_number()) {
        field.Problem("must be a string or a whole number, found " + JsonConvert::Describe(field.value()));
      } else if (std::optional<int64_t> number = field.Int64()) {
        settings.Set(item.key(), std::to_string(*number));
      }
      // Stops at the first bad member, which is the one named below.
      if (!problems.empty()) break;
    }
  }
  if (problems.empty()) return true;
  error = file.string() + ": " + problems.front().ToString();
  return false;
}

}  // namespace engine
