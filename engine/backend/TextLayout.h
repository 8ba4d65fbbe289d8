#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/RichText.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

// Places styled text in a label's rect: lines break at "\n" and, where a line
// would run past the rect's width, at the space before the word that does not
// fit (a single word wider than the rect stays whole). Lines are aligned left,
// centred or right, the block is centred vertically and may overflow the rect;
// runs of different sizes on a line share its bottom.
class TextLayout {
 public:
  // Width and line height of a run (the renderer's metrics).
  using Measure = std::function<Vector2(std::string_view text, int32_t size, bool bold)>;

  struct Run {
    std::string text;
    int32_t size = 40;
    bool bold = false;
    Color color;
    Vector2 topLeft;  // local coordinates, y up
    float width = 0;
    float height = 0;
  };

  static std::vector<Run> Lay(const std::vector<RichSpan>& spans, const Rect& box, Text::Alignment alignment,
                              const Measure& measure);
};

}  // namespace engine
