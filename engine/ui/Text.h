#pragma once

#include <cstdint>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// A text label. The string keeps rich-text tags (<size=N>, <color=#RRGGBB>);
// the renderer draws them. Not a raycast target unless asked.
class Text final : public Graphic {
 public:
  enum class Alignment : int32_t { Left, Center, Right };

  Text() : Graphic(false) {}

  std::string text;
  int32_t fontSize = 40;
  Alignment alignment = Alignment::Center;
};

}  // namespace engine
