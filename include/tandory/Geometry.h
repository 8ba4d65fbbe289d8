#pragma once

#include <cstdint>

/// @file
/// Points, boxes, colours and transforms in screen pixels, as the layer hands them to a host.

namespace tandory {

/// A point or a direction in screen pixels: origin at the top left of the screen, y down.
struct Point {
  float x = 0.0f;  ///< Pixels from the left edge.
  float y = 0.0f;  ///< Pixels from the top edge.
};

/// A width and a height, in pixels.
struct Size {
  float width = 0.0f;   ///< Horizontal extent.
  float height = 0.0f;  ///< Vertical extent.
};

/// An upright rectangle in pixels, from its top left corner.
struct Box {
  float x = 0.0f;       ///< Left edge.
  float y = 0.0f;       ///< Top edge.
  float width = 0.0f;   ///< Extent to the right; not positive: the box is empty.
  float height = 0.0f;  ///< Extent downwards; not positive: the box is empty.

  /// True when the box covers no pixel.
  bool empty() const { return width <= 0.0f || height <= 0.0f; }
};

/// A colour with straight (not premultiplied) alpha, every channel 0..1.
struct Color {
  float r = 1.0f;  ///< Red.
  float g = 1.0f;  ///< Green.
  float b = 1.0f;  ///< Blue.
  float a = 1.0f;  ///< Opacity: 0 transparent, 1 opaque.
};

/// An affine map of the plane: `(x, y)` goes to `(a*x + c*y + tx, b*x + d*y + ty)`.
struct Transform {
  float a = 1.0f;   ///< How far x moves per unit of x.
  float b = 0.0f;   ///< How far y moves per unit of x.
  float c = 0.0f;   ///< How far x moves per unit of y.
  float d = 1.0f;   ///< How far y moves per unit of y.
  float tx = 0.0f;  ///< Where the origin goes, x.
  float ty = 0.0f;  ///< Where the origin goes, y.

  /// Where the map takes `p`.
  Point Apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
};

}  // namespace tandory
