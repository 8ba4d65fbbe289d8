#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Color.h"

namespace engine {

// A stretch of text in one style.
struct RichSpan {
  std::string text;
  int32_t size = 40;
  Color color;
  bool bold = false;
  bool operator==(const RichSpan&) const = default;
};

// Splits a label's string at its markup: <size=N>...</size>,
// <color=#RRGGBB> or <color=#RRGGBBAA> (or a plain colour name) ...</color>,
// and <b>...</b>. Tags nest. A tag that is none of these, is malformed or
// closes nothing that is open is kept as text, so a stray "<" never vanishes.
// A colour tag sets the red, green and blue of its text; its alpha multiplies.
class RichText {
 public:
  static std::vector<RichSpan> Parse(std::string_view text, int32_t size, Color color);
};

}  // namespace engine
