#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/RectTransform.h"

namespace engine {

// Finds the draws of a frame that later opaque draws paint over, so the
// rasteriser is spared pixels nobody sees. Every draw has its bounds (the
// axis-aligned box it may touch) and what it is sure to paint opaquely (its
// cover, possibly empty), both in canvas units. A draw whose bounds lie inside
// one later cover is skipped; one whose bounds a later cover crosses from edge
// to edge is clipped to the band left over. Covers are trusted as given: the
// caller shrinks them by whatever its rasteriser may leave unpainted at edges.
class OcclusionCuller {
 public:
  struct Verdict {
    enum class Kind { Draw, Clip, Skip };
    Kind kind = Kind::Draw;
    Rect clip;  // for Clip: the part of the bounds still to be drawn
  };

  // Covers smaller than `minCoverArea` are not used: they hide little and cost a test each.
  explicit OcclusionCuller(float minCoverArea = 0.0f) : minCoverArea_(minCoverArea) {}

  // Draws in the order they are painted; the answer has one verdict per draw.
  void Add(const Rect& bounds, const Rect& cover);
  std::vector<Verdict> Resolve() const;
  void Clear() { draws_.clear(); }
  size_t size() const { return draws_.size(); }

  // At most this many covers are kept while resolving (the largest win).
  static constexpr size_t kMaxCovers = 24;

 private:
  struct DrawBox {
    Rect bounds;
    Rect cover;
  };
  std::vector<DrawBox> draws_;
  float minCoverArea_;
};

}  // namespace engine
