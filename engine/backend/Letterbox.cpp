/*
 * Maps points between a y-up canvas and a y-down target using one scale and a centring offset.
 */
#include "engine/backend/Letterbox.h"

#include <algorithm>

namespace engine {

Letterbox Letterbox::Fit(Vector2 canvas, Vector2 target) {
  Letterbox box;
  if (canvas.x <= 0 || canvas.y <= 0 || target.x <= 0 || target.y <= 0) return box;
  box.canvas_ = canvas;
  // The smaller ratio makes both sides fit: a 100x100 canvas in a 400x200 target gets scale 2 and
  // offset (100, 0).
  box.scale_ = std::min(target.x / canvas.x, target.y / canvas.y);
  box.offset_ = {(target.x - canvas.x * box.scale_) / 2, (target.y - canvas.y * box.scale_) / 2};
  return box;
}

Vector2 Letterbox::ToTarget(Vector2 p) const {
  return {offset_.x + p.x * scale_, offset_.y + (canvas_.y - p.y) * scale_};
}

Vector2 Letterbox::ToCanvas(Vector2 q) const {
  return {(q.x - offset_.x) / scale_, canvas_.y - (q.y - offset_.y) / scale_};
}

Affine2 Letterbox::canvasToTarget() const { return {scale_, 0, 0, -scale_, offset_.x, offset_.y + canvas_.y * scale_}; }

}  // namespace engine
