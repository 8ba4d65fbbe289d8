#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 center() const { return {x + width / 2, y + height / 2}; }
  bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  constexpr bool operator==(const Rect&) const = default;
};

// Position, size and orientation of a scene object on the screen-space canvas:
// world position is in screen pixels, origin bottom left, y up. Every scene
// object has one. The anchored position places the pivot relative to the
// anchors inside the parent's rect; a scene root's parent rect is the screen.
class RectTransform final : public Component {
 public:
  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetAnchors(Vector2 min, Vector2 max) { anchorMin_ = min, anchorMax_ = max; }
  void SetAnchorMin(Vector2 v) { anchorMin_ = v; }
  void SetAnchorMax(Vector2 v) { anchorMax_ = v; }
  void SetPivot(Vector2 v) { pivot_ = v; }
  void SetAnchoredPosition(Vector2 v) { anchoredPosition_ = v; }
  void SetSizeDelta(Vector2 v) { sizeDelta_ = v; }
  // Anchors and pivot at the bottom-left corner, so `r` is the rect in the
  // parent's pixels measured from the parent's bottom-left corner.
  void PlaceAt(const Rect& r) {
    anchorMin_ = anchorMax_ = pivot_ = {0.0f, 0.0f};
    anchoredPosition_ = {r.x, r.y};
    sizeDelta_ = {r.width, r.height};
  }

  // The rect in local coordinates (relative to the pivot).
  Rect rect() const;
  Vector2 size() const;
  // The same inside a given parent rect (the screen for a root), for a walk down
  // the hierarchy that already holds the parent's rect: rect() and size() work it
  // out again up the whole parent chain.
  Rect RectIn(const Rect& parentRect) const;
  Vector2 SizeIn(const Rect& parentRect) const;

  // Position of the pivot in the parent's local space (parent pivot at 0,0).
  Vector3 localPosition() const;
  void SetLocalPosition(Vector3 p);
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) { localScale_ = s; }
  // Rotation about z, in degrees.
  float localRotation() const { return rotationZ_; }
  void SetLocalRotation(float degrees) { rotationZ_ = degrees; }

  Vector3 position() const;  // world position of the pivot
  void SetPosition(Vector3 world);
  Affine2 localToWorld() const;
  // This object's own translation, rotation and scale inside a given parent rect:
  // localToWorld() is the parent's localToWorld() times this (this alone for a root).
  Affine2 LocalMatrixIn(const Rect& parentRect) const;
  Affine2 worldToLocal() const { return localToWorld().Inverse(); }
  // The four corners of the rect on the screen, bottom-left first, clockwise.
  void GetWorldCorners(Vector2 out[4]) const;
  // The corners of `r` under `localToWorld`, in the order of GetWorldCorners.
  static void CornersOf(const Rect& r, const Affine2& localToWorld, Vector2 out[4]);
  // The axis-aligned screen rect that holds the corners.
  Rect screenRect() const;

  RectTransform* parent() const;

 private:
  // The parent's rect in the parent's local space; the screen for a root.
  Rect ParentRect() const;
  Vector3 LocalPositionIn(const Rect& parentRect) const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_{};
  Vector2 sizeDelta_{100.0f, 100.0f};
  Vector3 localScale_ = Vector3::one();
  float z_ = 0.0f;
  float rotationZ_ = 0.0f;
};

}  // namespace engine
