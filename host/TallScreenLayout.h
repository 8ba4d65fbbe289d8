#pragma once

namespace engine {
class GameObject;
}  // namespace engine

namespace host {

// The host's rows (score, board, coin shop) hang from the top edge. On a
// screen at least twice as tall as wide (in whole numbers) the layer's menu
// moves its top bar down to clear a notch, so the rows move down by as much.
// Any height the screen has beyond the design's is shared out between the
// rows: the first stays under the bar, the last moves down by all of it and
// those between by their share, so the board sits in the middle of the
// screen rather than over an empty lower half.
class TallScreenLayout {
 public:
  static constexpr float kTopBarShift = 87.0f;
  static constexpr float kDesignHeight = 1920.0f;

  // Moves the children of `root` that are anchored to its top edge.
  static void Apply(engine::GameObject& root);
};

}  // namespace host
