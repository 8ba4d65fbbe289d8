#pragma once

#include <string_view>

namespace engine {

// The engine log of the current world. Without a world the line goes to stderr only.
struct Debug {
  static void LogError(std::string_view text);
  static void LogWarning(std::string_view text);
  static void Log(std::string_view text);
};

}  // namespace engine
