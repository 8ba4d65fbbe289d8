#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace engine {

// The render target a brush trail draws into, over its object's rect: a grid
// of cells, each holding how much of the cover is left on it (255 whole, 0
// gone). A cell counts as revealed once less than half is left. A scratch
// cover's material reads it (Material::SetMaskLayer) and draws the cover over
// each cell as thick as what is left there. Brushes take screen points and
// radii in screen pixels; a soft brush thins the cover over a band of
// `softness` pixels centred on its radius, so its edge is round and smooth
// rather than a row of steps.
class ScratchLayer final : public Component {
 public:
  ScratchLayer() { SetResolution(48, 48); }

  // A fresh, fully covered grid of that many cells (at least 1 x 1).
  void SetResolution(int32_t columns, int32_t rows);
  int32_t columns() const { return columns_; }
  int32_t rows() const { return rows_; }

  // Brushes away every cell whose centre lies within `radius` of the point.
  void Brush(Vector2 screenPoint, float radius, float softness = 0.0f);
  // Brushes along the segment, as a trail between two pointer positions does.
  void BrushStroke(Vector2 fromScreen, Vector2 toScreen, float radius, float softness = 0.0f);
  // Covers everything again.
  void Clear();
  // Takes `amount` (0 to 255) off what is left on every cell: steps of it wipe the rest of the cover away.
  void Thin(int32_t amount);

  float revealedFraction() const;
  float coveredFraction() const { return 1.0f - revealedFraction(); }
  bool IsCellRevealed(int32_t column, int32_t row) const;
  // How much of the cover is left on the cell, 0 to 255 (0 outside the grid).
  uint8_t CoverAt(int32_t column, int32_t row) const;
  static constexpr uint8_t kWhole = 255;
  // False outside the rect.
  bool IsRevealedAt(Vector2 screenPoint) const;
  // Rises with every change, so that a renderer knows when to redraw.
  uint64_t revision() const { return revision_; }

 private:
  void Stroke(Vector2 from, Vector2 to, float radius, float softness);
  // Sets what is left on the cell, keeping the count of revealed cells.
  void SetCover(size_t index, uint8_t cover);

  int32_t columns_ = 0;
  int32_t rows_ = 0;
  std::vector<uint8_t> cover_;  // row-major, bottom row first
  int32_t revealedCount_ = 0;
  uint64_t revision_ = 0;
};

}  // namespace engine
