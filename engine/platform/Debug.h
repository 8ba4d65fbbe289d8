#pragma once

#include <string_view>

namespace engine {

// The engine log of the current world. Without a world the line goes to stderr only.
struct Debug {
  static void LogError(std::string_view text);
  static void LogWarning(std::string_view text);
  static void Log(std::string_view text);
  // An error or warning line that refuses an argument of the operation being
  // called (an index or a count out of range); the driver answers such a call
  // as refused.
  static void RefuseWithError(std::string_view text);
  static void RefuseWithWarning(std::string_view text);
};

}  // namespace engine
