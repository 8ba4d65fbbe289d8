#pragma once

#include "engine/core/RectTransform.h"
#include "engine/core/Vector.h"

namespace engine {

// How the canvas sits in a target of another size: scaled to fit, aspect kept,
// centred, with bars on the sides that are left over. Target coordinates are
// pixels from the top left (y down), canvas coordinates from the bottom left (y up).
class Letterbox {
 public:
  Letterbox() = default;
  static Letterbox Fit(Vector2 canvas, Vector2 target);

  Vector2 ToTarget(Vector2 canvasPoint) const;
  Vector2 ToCanvas(Vector2 targetPoint) const;
  // Canvas to target as an affine transform (it flips y).
  Affine2 canvasToTarget() const;
  // The canvas area in target pixels.
  Rect viewport() const { return {offset_.x, offset_.y, canvas_.x * scale_, canvas_.y * scale_}; }
  float scale() const { return scale_; }
  Vector2 canvas() const { return canvas_; }

 private:
  Vector2 canvas_{1, 1};
  Vector2 offset_{0, 0};
  float scale_ = 1.0f;
};

}  // namespace engine
