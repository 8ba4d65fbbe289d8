#pragma once

namespace engine {
class GameObject;
}  // namespace engine

namespace host {

// On a screen at least twice as tall as wide (in whole numbers) the layer's
// menu moves its top bar down to clear a notch. The host's rows hang from the
// top edge under that bar, so they move down by as much; the rest of the extra
// height stays below them.
class TallScreenLayout {
 public:
  static constexpr float kTopBarShift = 87.0f;

  // Moves the children of `root` that are anchored to its top edge.
  static void Apply(engine::GameObject& root);
};

}  // namespace host
