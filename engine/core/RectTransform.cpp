/*
 * Works out where an object lies from its anchors, pivot, size delta and anchored position.
 * Nothing is cached: a query first asks for the parent's rect, which climbs the chain to a root,
 * where the screen size stands in, so a changed ancestor or screen shows in the next call. The
 * position setters run the same sums backwards and store an anchored position, so later anchor or
 * pivot changes can still move the object.
 */
#include "engine/core/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"

namespace engine {

RectTransform& Component::transform() const { return gameObject_->transform(); }

RectTransform* RectTransform::parent() const {
  GameObject* p = gameObject().parent();
  return p ? &p->transform() : nullptr;
}

Rect RectTransform::ParentRect() const {
  if (RectTransform* p = parent()) return p->rect();
  return Rect{0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

Vector2 RectTransform::size() const { return SizeIn(ParentRect()); }

// The anchors span a share of the parent and sizeDelta_ adds to it: anchors 0 to 1 in a width of
// 800 with a delta of -20 give 780, while equal anchors leave the delta as the size.
Vector2 RectTransform::SizeIn(const Rect& pr) const {
  return {pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
          pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

Rect RectTransform::rect() const { return RectIn(ParentRect()); }

Rect RectTransform::RectIn(const Rect& parentRect) const {
  Vector2 s = SizeIn(parentRect);
  return Rect{-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vector3 RectTransform::localPosition() const { return LocalPositionIn(ParentRect()); }

Vector3 RectTransform::LocalPositionIn(const Rect& pr) const {
  // The anchor reference point: where the pivot sits inside the anchor box.
  float ax = pr.x + pr.width * (anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x);
  float ay = pr.y + pr.height * (anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y);
  return {ax + anchoredPosition_.x, ay + anchoredPosition_.y, z_};
}

void RectTransform::SetLocalPosition(Vector3 p) {
  Vector3 now = localPosition();
  // The anchor point cancels out in the difference, so this shift lands on p without solving for
  // the anchors.
  anchoredPosition_ = anchoredPosition_ + Vector2{p.x - now.x, p.y - now.y};
  z_ = p.z;
}

Affine2 RectTransform::LocalMatrixIn(const Rect& parentRect) const {
  Vector3 lp = LocalPositionIn(parentRect);
  return Affine2::TRS({lp.x, lp.y}, rotationZ_, {localScale_.x, localScale_.y});
}

Affine2 RectTransform::localToWorld() const {
  Affine2 local = LocalMatrixIn(ParentRect());
  if (RectTransform* p = parent()) return p->localToWorld() * local;
  return local;
}

Vector3 RectTransform::position() const {
  Vector2 p = localToWorld().Apply({0.0f, 0.0f});
  float z = z_;
  for (RectTransform* t = parent(); t; t = t->parent()) z += t->z_;
  return {p.x, p.y, z};
}

void RectTransform::SetPosition(Vector3 world) {
  Vector2 inParent = world.xy();
  if (RectTransform* p = parent()) inParent = p->worldToLocal().Apply(world.xy());
  // Passing z_ back keeps the local depth; only x and y come from the world point.
  SetLocalPosition({inParent.x, inParent.y, z_});
}

void RectTransform::GetWorldCorners(Vector2 out[4]) const { CornersOf(rect(), localToWorld(), out); }

void RectTransform::CornersOf(const Rect& r, const Affine2& m, Vector2 out[4]) {
  out[0] = m.Apply({r.x, r.y});
  out[1] = m.Apply({r.x, r.y + r.height});
  out[2] = m.Apply({r.x + r.width, r.y + r.height});
  out[3] = m.Apply({r.x + r.width, r.y});
}

Rect RectTransform::screenRect() const {
  Vector2 c[4];
  GetWorldCorners(c);
  // Turned corners can lie in any order, so all four count: a 100 by 100 square at 45 degrees
  // yields a box about 141 wide.
  float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
  for (int i = 1; i < 4; ++i) {
    minX = std::min(minX, c[i].x), maxX = std::max(maxX, c[i].x);
    minY = std::min(minY, c[i].y), maxY = std::max(maxY, c[i].y);
  }
  return Rect{minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
