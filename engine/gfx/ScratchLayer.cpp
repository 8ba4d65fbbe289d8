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
  columns_ = std::max(1, columns);
  rows_ = std::max(1, rows);
  cover_.assign(static_cast<size_t>(columns_) * rows_, kWhole);
  revealedCount_ = 0;
  ++revision_;
}

void ScratchLayer::Clear() {
  std::fill(cover_.begin(), cover_.end(), kWhole);
  revealedCount_ = 0;
  ++revision_;
}

void ScratchLayer::Thin(int32_t amount) {
  if (amount <= 0) return;
  bool changed = false;
  for (size_t i = 0; i < cover_.size(); ++i) {
    if (cover_[i] == 0) continue;
    SetCover(i, static_cast<uint8_t>(std::max(0, cover_[i] - std::min(amount, 255))));
    changed = true;
  }
  if (changed) ++revision_;
}

void ScratchLayer::SetCover(size_t index, uint8_t cover) {
  const bool wasRevealed = cover_[index] < 128, revealed = cover < 128;
  cover_[index] = cover;
  if (revealed && !wasRevealed) ++revealedCount_;
  if (!revealed && wasRevealed) --revealedCount_;
}

void ScratchLayer::Brush(Vector2 screenPoint, float radius, float softness) {
  Stroke(screenPoint, screenPoint, radius, softness);
}

void ScratchLayer::BrushStroke(Vector2 fromScreen, Vector2 toScreen, float radius, float softness) {
  Stroke(fromScreen, toScreen, radius, softness);
}

void ScratchLayer::Stroke(Vector2 from, Vector2 to, float radius, float softness) {
  if (!(radius >= 0.0f)) return;
  if (!(softness > 0.0f)) softness = 0.0f;
  // The band where the cover thins runs from half the softness inside the
  // radius to half outside, so a cell counts as revealed (less than half
  // left) just when its centre is within the radius, soft or hard.
  const float inner = std::max(0.0f, radius - softness / 2), reach = radius + softness / 2;
  Rect r = transform().rect();
  if (!(r.width > 0.0f && r.height > 0.0f)) return;
  Affine2 toScreen = transform().localToWorld();
  Affine2 toLocal = toScreen.Inverse();
  float cellW = r.width / columns_, cellH = r.height / rows_;
  // Only the cells under the stroke's reach can change: the screen box around
  // it, seen in the layer's own space (which may be scaled or turned).
  const float x0 = std::min(from.x, to.x) - reach, x1 = std::max(from.x, to.x) + reach;
  const float y0 = std::min(from.y, to.y) - reach, y1 = std::max(from.y, to.y) + reach;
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
    float c = std::ceil(at / size - 0.5f);
    return static_cast<int32_t>(std::clamp(c, 0.0f, static_cast<float>(count)));
  };
  auto last = [](float at, float size, int32_t count) {
    float c = std::floor(at / size - 0.5f);
    return static_cast<int32_t>(std::clamp(c, -1.0f, static_cast<float>(count - 1)));
  };
  if (!(std::isfinite(u0) && std::isfinite(u1) && std::isfinite(v0) && std::isfinite(v1))) return;
  const int32_t col0 = first(u0 - r.x, cellW, columns_), col1 = last(u1 - r.x, cellW, columns_);
  const int32_t row0 = first(v0 - r.y, cellH, rows_), row1 = last(v1 - r.y, cellH, rows_);
  bool changed = false;
  for (int32_t row = row0; row <= row1; ++row) {
    for (int32_t col = col0; col <= col1; ++col) {
      const size_t index = static_cast<size_t>(row) * columns_ + col;
      if (cover_[index] == 0) continue;
      Vector2 centre = toScreen.Apply({r.x + (col + 0.5f) * cellW, r.y + (row + 0.5f) * cellH});
      const float distance = DistanceToSegment(centre, from, to);
      if (distance > reach) continue;
      uint8_t left = 0;
      if (softness > 0.0f && distance > inner) {
        // A smooth step across the band: no kink where the stroke's edge meets the untouched cover.
        const float t = std::clamp((distance - inner) / softness, 0.0f, 1.0f);
        const long smooth = std::lround(kWhole * t * t * (3.0f - 2.0f * t));
        // Within the radius it is revealed (less than half left), beyond it covered.
        left = static_cast<uint8_t>(distance <= radius ? std::min(smooth, 127L) : std::max(smooth, 128L));
      }
      if (left >= cover_[index]) continue;
      SetCover(index, left);
      changed = true;
    }
  }
  if (changed) ++revision_;
}

float ScratchLayer::revealedFraction() const {
  return static_cast<float>(revealedCount_) / static_cast<float>(cover_.size());
}

bool ScratchLayer::IsCellRevealed(int32_t column, int32_t row) const {
  if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return false;
  return cover_[static_cast<size_t>(row) * columns_ + column] < 128;
}

uint8_t ScratchLayer::CoverAt(int32_t column, int32_t row) const {
  if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return 0;
  return cover_[static_cast<size_t>(row) * columns_ + column];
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
