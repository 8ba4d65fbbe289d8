/*
 * Builds escaped text in a single pass over the input, so the ampersand of an entity just written
 * is not escaped again.
 */
#include "engine/platform/Markup.h"

namespace engine {

std::string Markup::Escape(std::string_view text) {
  std::string out;
  AppendEscaped(out, text);
  return out;
}

void Markup::AppendEscaped(std::string& out, std::string_view text) {
  // Room for the unescaped length only; entities may still grow the string.
  out.reserve(out.size() + text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
}

}  // namespace engine
