#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Color.h"

namespace engine {

// A text label. The string keeps rich-text tags (<size=N>, <color=#RRGGBB>);
// the renderer draws them.
class Text final : public Component {
 public:
  enum class Alignment : int32_t { Left, Center, Right };

  std::string text;
  Color color = Color::white();
  int32_t fontSize = 40;
  Alignment alignment = Alignment::Center;
  bool raycastTarget = false;
};

}  // namespace engine
