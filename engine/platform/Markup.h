#pragma once

#include <string>
#include <string_view>

namespace engine {

// Text placed into HTML, SVG or XML that the program writes itself.
class Markup {
 public:
  // Replaces "&", "<", ">" and '"' by their entities, so the text can stand
  // between tags or inside a double-quoted attribute; every other byte stays.
  static std::string Escape(std::string_view text);
  static void AppendEscaped(std::string& out, std::string_view text);
};

}  // namespace engine
