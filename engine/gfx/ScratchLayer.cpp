/*
 * Marks the cells of a grid as revealed when a brush stroke on the screen reaches their centres. A
 * single dab is a stroke of no length, so all brushing runs through Stroke, which picks candidate
 * cells in the layer's local space but measures distance on the screen; the brush thus stays round
 * in pixels however the layer is scaled or turned. The cells and revealedCount_ must change
 * together, because the fraction is taken from the count without looking at the grid.
 */
#include "engine/gfx/ScratchLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/RectTransform.h"

namespace engine {

namespace {

// Projects p onto the line and clamps t to stay on the segment. For a (0,0), b (10,0) and p
// (13,4), t is 130/100, clamped to 1, so the foot is (10,0) and the distance 5. When a and b
// coincide, t is 0 and the division by zero is avoided.
float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
  Vector2 ab = b - a, ap = p - a;
  float length2 = ab.x * ab.x + ab.y * ab.y;
  float t = length2 > 0.0f ? std::clamp((ap.x * ab.x + ap.y * ab.y) / length2, 0.0f, 1.0f) : 0.0f;
  Vector2 foot = a + ab * t;
  return std::hypot(p.x - foot.x, p.y - foot.y);
}

}  // namespace

void ScratchLayer::SetResolution(int32_t columns, int32_t rows) {
  // At least one cell each way keeps revealed_ from being empty, which revealedFraction relies on
  // when it divides by its size.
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
  // Written as a negation so that NaN is turned away along with negative radii; the size test
  // below does the same.
  if (!(radius >= 0.0f)) return;
  Rect r = transform().rect();
  if (!(r.width > 0.0f && r.height > 0.0f)) return;
  Affine2 toScreen = transform().localToWorld();
  Affine2 toLocal = toScreen.Inverse();
  float cellW = r.width / columns_, cellH = r.height / rows_;
  // Only the cells under the stroke's reach can change: the screen box around
  // it, seen in the layer's own space (which may be scaled or turned).
  const float x0 = std::min(from.x, to.x) - radius, x1 = std::max(from.x, to.x) + radius;
  const float y0 = std::min(from.y, to.y) - radius, y1 = std::max(from.y, to.y) + radius;
  // All four corners are needed: on a turned layer any of them may be the outermost one.
  const Vector2 corners[4] = {toLocal.Apply({x0, y0}), toLocal.Apply({x1, y0}), toLocal.Apply({x0, y1}),
                              toLocal.Apply({x1, y1})};
  float u0 = corners[0].x, u1 = corners[0].x, v0 = corners[0].y, v1 = corners[0].y;
  for (const Vector2& c : corners) {
    u0 = std::min(u0, c.x), u1 = std::max(u1, c.x);
    v0 = std::min(v0, c.y), v1 = std::max(v1, c.y);
  }
  // Cell c's centre lies at r.x + (c + 0.5) * cellW; the range is clamped before
  // the cast, so points far off (or not numbers) cannot overflow it.
  auto first = [](float at, float size, int32_t count) {
    // First cell whose centre is at or past the edge: with cells 10 wide and an edge at 12, 1.2 -
    // 0.5 = 0.7 rounds up to cell 1, centre 15. A box wholly beyond the grid gives count, so the
    // loop does not run.
    float c = std::ceil(at / size - 0.5f);
    return static_cast<int32_t>(std::clamp(c, 0.0f, static_cast<float>(count)));
  };
  auto last = [](float at, float size, int32_t count) {
    // Last cell whose centre is at or before the edge: an edge at 34 gives 2.9, so cell 2, centre
    // 25. A box wholly before the grid gives -1, again an empty loop.
    float c = std::floor(at / size - 0.5f);
    return static_cast<int32_t>(std::clamp(c, -1.0f, static_cast<float>(count - 1)));
  };
  // std::clamp lets NaN through and casting NaN to an integer is undefined, so this must come
  // before first and last are called.
  if (!(std::isfinite(u0) && std::isfinite(u1) && std::isfinite(v0) && std::isfinite(v1))) return;
  const int32_t col0 = first(u0 - r.x, cellW, columns_), col1 = last(u1 - r.x, cellW, columns_);
  const int32_t row0 = first(v0 - r.y, cellH, rows_), row1 = last(v1 - r.y, cellH, rows_);
  bool changed = false;
  for (int32_t row = row0; row <= row1; ++row) {
    for (int32_t col = col0; col <= col1; ++col) {
      uint8_t& cell = revealed_[static_cast<size_t>(row) * columns_ + col];
      // Skipping revealed cells keeps revealedCount_ from counting one twice.
      if (cell) continue;
      Vector2 centre = toScreen.Apply({r.x + (col + 0.5f) * cellW, r.y + (row + 0.5f) * cellH});
      if (DistanceToSegment(centre, from, to) > radius) continue;
      cell = 1;
      ++revealedCount_;
      changed = true;
    }
  }
  // Once per stroke, however many cells it opened; a stroke over cleared ground leaves the
  // revision as it was.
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
  // A point right on the far edge has u = 1, which with 48 columns gives 48; it is pulled back
  // into the last cell, 47.
  auto col = std::min(static_cast<int32_t>(u * columns_), columns_ - 1);
  auto row = std::min(static_cast<int32_t>(v * rows_), rows_ - 1);
  return IsCellRevealed(col, row);
}

}  // namespace engine
