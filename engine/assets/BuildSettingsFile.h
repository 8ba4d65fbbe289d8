#pragma once

#include <filesystem>
#include <string>

namespace engine {

class BuildSettings;

// Reads the build settings file: one JSON object whose values are strings or
// whole numbers (kept as their decimal text). The keys belong to the app, so
// any key is taken.
class BuildSettingsFile {
 public:
  // Adds the file's values to `settings`. A missing file adds nothing and is no
  // error; a broken one is: false, and one line naming the file and the path.
  static bool Read(const std::filesystem::path& file, BuildSettings& settings, std::string& error);
};

}  // namespace engine
