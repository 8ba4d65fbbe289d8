#include "engine/backend/OcclusionCuller.h"

#include <algorithm>

namespace engine {

namespace {

float Right(const Rect& r) { return r.x + r.width; }
float Top(const Rect& r) { return r.y + r.height; }
float Area(const Rect& r) { return r.width > 0 && r.height > 0 ? r.width * r.height : 0.0f; }

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && Right(inner) <= Right(outer) && Top(inner) <= Top(outer);
}

// Cuts away the part of `box` under `cover` when what is left is one rect:
// the cover spans the box's whole width (or height) and reaches past one side.
bool CutBand(Rect& box, const Rect& cover) {
  bool spansWidth = cover.x <= box.x && Right(cover) >= Right(box);
  bool spansHeight = cover.y <= box.y && Top(cover) >= Top(box);
  if (spansWidth) {
    if (cover.y <= box.y && Top(cover) > box.y) {
      float top = Top(box);
      box.y = Top(cover), box.height = top - box.y;
      return true;
    }
    if (Top(cover) >= Top(box) && cover.y < Top(box)) {
      box.height = cover.y - box.y;
      return true;
    }
  }
  if (spansHeight) {
    if (cover.x <= box.x && Right(cover) > box.x) {
      float right = Right(box);
      box.x = Right(cover), box.width = right - box.x;
      return true;
    }
    if (Right(cover) >= Right(box) && cover.x < Right(box)) {
      box.width = cover.x - box.x;
      return true;
    }
  }
  return false;
}

}  // namespace

void OcclusionCuller::Add(const Rect& bounds, const Rect& cover) { draws_.push_back({bounds, cover}); }

std::vector<OcclusionCuller::Verdict> OcclusionCuller::Resolve() const {
  std::vector<Verdict> verdicts(draws_.size());
  std::vector<Rect> covers;  // of the draws after the one looked at, largest first
  for (size_t i = draws_.size(); i-- > 0;) {
    const DrawBox& draw = draws_[i];
    Rect box = draw.bounds;
    bool cut = false, hidden = false;
    // A cut can let another cover reach across what is left, so look again until nothing changes.
    for (bool changed = true; changed && !hidden;) {
      changed = false;
      for (const Rect& cover : covers) {
        if (Inside(box, cover)) {
          hidden = true;
          break;
        }
        if (CutBand(box, cover)) changed = cut = true;
      }
    }
    if (hidden || Area(box) <= 0.0f)
      verdicts[i].kind = Verdict::Kind::Skip;
    else if (cut)
      verdicts[i] = {Verdict::Kind::Clip, box};

    if (Area(draw.cover) <= 0.0f || Area(draw.cover) < minCoverArea_) continue;
    auto at = std::find_if(covers.begin(), covers.end(), [&](const Rect& c) { return Area(c) < Area(draw.cover); });
    covers.insert(at, draw.cover);
    if (covers.size() > kMaxCovers) covers.pop_back();
  }
  return verdicts;
}

}  // namespace engine
