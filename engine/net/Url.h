#pragma once

#include <string>
#include <string_view>

namespace engine {

// Helpers for building URLs out of text that comes from outside.
struct Url {
  // Percent-encodes a query value or path segment: letters, digits and "-._~"
  // stay as they are, every other byte becomes %XX (upper-case hex), so the
  // result can never end a value early or start another one ("&", "=", "#").
  static std::string Encode(std::string_view text);
};

}  // namespace engine
