#pragma once

#include <cstdint>

namespace engine {
class GameObject;
}  // namespace engine

namespace Tandory::UI {

// A game panel is laid out for the 1920-tall design, between the menu's top
// bar and its bottom strip. On a taller screen that space grows; this spreads
// the panel over it, so the extra height is not left empty above and below:
// the panel's centred parts move apart in proportion (their sizes kept, and
// parts that overlap moving as one), and
// a part that spans most of the design's height (a board, a machine's body, a
// wheel's stage) grows as tall and spreads its own centred parts with it. A
// screen no taller than the design changes nothing. The menu's own rule for
// screens twice as tall as wide (its top bar 87 lower) stays; the space is
// measured under the bar where that rule puts it.
class TD_TallScreenFit {
 public:
  // How many times the design's space between the bars the screen gives (1 when not more).
  static float Stretch(int32_t canvasWidth, int32_t canvasHeight);
  // Spreads the panel for the current screen; call once, after its creation and before it first enters.
  static void Apply(engine::GameObject& panelRoot);

  static constexpr float DesignHeight = 1920.0f;
  static constexpr float TopBarHeight = 170.0f;
  static constexpr float BottomStripHeight = 230.0f;
  static constexpr float TallTopBarDrop = 87.0f;
  // A part at least this share of the design's height is a stage of the panel, not a single piece.
  static constexpr float StageShare = 0.6f;
};

}  // namespace Tandory::UI
