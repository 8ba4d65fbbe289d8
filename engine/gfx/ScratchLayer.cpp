#include "engine/gfx/ScratchLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/RectTransform.h"

namespace engine {

namespace {

float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
  Vector2 ab = b - a, ap = p - a;
  float length2 = ab.x * ab.x + ab.y * ab.y;
  float t = length2 > 0.0f ? std::clamp((ap.x * ab.x + ap.y * ab.y) / length2, 0.0f, 1.0f) : 0.0f;
  Vector2 foot = a + ab * t;
  return std::hypot(p.x - foot.x, p.y - foot.y);
}

}  // namespace

void ScratchLayer::SetResolution(int32_t columns, int32_t rows) {
  columns_ = std::max(1, columns);
  rows_ = std::max(1, rows);
  revealed_.assign(static_cast<size_t>(columns_) * rows_, 0);
  revealedCount_ = 0;
  ++revision_;
}

void ScratchLayer::Clear() {
  std::fill(revealed_.begin(), revealed_.end(), 0);
  revealedCount_ = 0;
  ++revision_;
}

void ScratchLayer::Brush(Vector2 screenPoint, float radius) { Stroke(screenPoint, screenPoint, radius); }

void ScratchLayer::BrushStroke(Vector2 fromScreen, Vector2 toScreen, float radius) {
  Stroke(fromScreen, toScreen, radius);
}

void ScratchLayer::Stroke(Vector2 from, Vector2 to, float radius) {
  if (!(radius >= 0.0f)) return;
  Rect r = transform().rect();
  Affine2 toScreen = transform().localToWorld();
  float cellW = r.width / columns_, cellH = r.height / rows_;
  bool changed = false;
  for (int32_t row = 0; row < rows_; ++row) {
    for (int32_t col = 0; col < columns_; ++col) {
      uint8_t& cell = revealed_[static_cast<size_t>(row) * columns_ + col];
      if (cell) continue;
      Vector2 centre = toScreen.Apply({r.x + (col + 0.5f) * cellW, r.y + (row + 0.5f) * cellH});
      if (DistanceToSegment(centre, from, to) > radius) continue;
      cell = 1;
      ++revealedCount_;
      changed = true;
    }
  }
  if (changed) ++revision_;
}

float ScratchLayer::revealedFraction() const {
  return static_cast<float>(revealedCount_) / static_cast<float>(revealed_.size());
}

bool ScratchLayer::IsCellRevealed(int32_t column, int32_t row) const {
  if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return false;
  return revealed_[static_cast<size_t>(row) * columns_ + column] != 0;
}

bool ScratchLayer::IsRevealedAt(Vector2 screenPoint) const {
  Rect r = transform().rect();
  if (r.width <= 0.0f || r.height <= 0.0f) return false;
  Vector2 local = transform().worldToLocal().Apply(screenPoint);
  float u = (local.x - r.x) / r.width, v = (local.y - r.y) / r.height;
  if (u < 0.0f || v < 0.0f || u > 1.0f || v > 1.0f) return false;
  auto col = std::min(static_cast<int32_t>(u * columns_), columns_ - 1);
  auto row = std::min(static_cast<int32_t>(v * rows_), rows_ - 1);
  return IsCellRevealed(col, row);
}

}  // namespace engine
