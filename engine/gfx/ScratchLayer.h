#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace engine {

// The render target a brush trail draws into, over its object's rect: a
// coarse grid of cells, each still covered or brushed away. A scratch cover's
// material reads it (Material::SetMaskLayer) to hide the cover where brushed.
// Brushes take screen points and radii in screen pixels.
class ScratchLayer final : public Component {
 public:
  ScratchLayer() { SetResolution(48, 48); }

  // A fresh, fully covered grid of that many cells (at least 1 x 1).
  void SetResolution(int32_t columns, int32_t rows);
  int32_t columns() const { return columns_; }
  int32_t rows() const { return rows_; }

  // Brushes away every cell whose centre lies within `radius` of the point.
  void Brush(Vector2 screenPoint, float radius);
  // Brushes along the segment, as a trail between two pointer positions does.
  void BrushStroke(Vector2 fromScreen, Vector2 toScreen, float radius);
  // Covers everything again.
  void Clear();

  float revealedFraction() const;
  float coveredFraction() const { return 1.0f - revealedFraction(); }
  bool IsCellRevealed(int32_t column, int32_t row) const;
  // False outside the rect.
  bool IsRevealedAt(Vector2 screenPoint) const;
  // Rises with every change, so that a renderer knows when to redraw.
  uint64_t revision() const { return revision_; }

 private:
  void Stroke(Vector2 from, Vector2 to, float radius);

  int32_t columns_ = 0;
  int32_t rows_ = 0;
  std::vector<uint8_t> revealed_;  // row-major, bottom row first
  int32_t revealedCount_ = 0;
  uint64_t revision_ = 0;
};

}  // namespace engine
