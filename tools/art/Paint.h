#pragma once

#include <initializer_list>
#include <utility>

#include <cairo.h>

#include <functional>
#include <string_view>

#include "tools/art/Palette.h"

namespace art {

inline constexpr double kPi = 3.14159265358979323846;

// A rectangle in the current user space, y down as cairo has it.
struct Box {
  double x, y, w, h;
  double cx() const { return x + w / 2; }
  double cy() const { return y + h / 2; }
  double side() const { return w < h ? w : h; }
  Box Inset(double d) const { return {x + d, y + d, w - 2 * d, h - 2 * d}; }
  Box Inset(double dx, double dy) const { return {x + dx, y + dy, w - 2 * dx, h - 2 * dy}; }
  // The largest square centred in this box.
  Box Square() const { return {cx() - side() / 2, cy() - side() / 2, side(), side()}; }
};

// Maps the square [0, 100] x [0, 100] onto the square centred in `box` for the
// lifetime of the object, so icons are written once in one unit space.
class UnitSquare {
 public:
  UnitSquare(cairo_t* cr, const Box& box);
  ~UnitSquare();
  UnitSquare(const UnitSquare&) = delete;
  UnitSquare& operator=(const UnitSquare&) = delete;

 private:
  cairo_t* cr_;
};

void SetRgb(cairo_t* cr, Rgb c, double alpha = 1.0);
Rgb Mix(Rgb a, Rgb b, double t);

// Paths (appended to the current path).
void RoundedRect(cairo_t* cr, const Box& b, double radius);
void Circle(cairo_t* cr, double cx, double cy, double r);
// A closed path through the points, in order.
void PolygonPath(cairo_t* cr, std::initializer_list<std::pair<double, double>> points);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn = -kPi / 2);
// A heart whose point sits at the bottom, fitted to the box.
void HeartPath(cairo_t* cr, const Box& b);

// Fills the current path, keeping it, with a top-to-bottom gradient of the tone.
void FillTone(cairo_t* cr, const Tone& tone, double top, double bottom);
// Fills the current path, keeping it, with a radial gradient lit from the upper left.
void FillBall(cairo_t* cr, const Tone& tone, double cx, double cy, double r);
void FillFlat(cairo_t* cr, Rgb c, double alpha = 1.0);
// Strokes the current path in the ink colour and clears it.
void Ink(cairo_t* cr, double width);
void StrokeRgb(cairo_t* cr, Rgb c, double width, double alpha = 1.0);

// A soft white shine over the upper part of a rounded shape.
void Gloss(cairo_t* cr, const Box& b, double radius, double alpha = 0.45);

struct ShadowStyle {
  double dx = 0, dy = 4;  // offset of the shadow
  double blur = 5;        // radius of the soft edge
  double alpha = 0.35;
};
// Runs `draw` into a group and paints it over a blurred, offset copy of its own
// silhouette: a soft drop shadow under any shape.
void Shadowed(cairo_t* cr, const ShadowStyle& style, const std::function<void()>& draw);
// A soft glow of colour `c` around whatever `draw` paints.
void Glowing(cairo_t* cr, Rgb c, double radius, double alpha, const std::function<void()>& draw);

// Bold rounded-sans text centred in the box, scaled down to fit it, filled with
// `fill` over an outline of `outline` (no outline when `outlineWidth` is 0).
void Label(cairo_t* cr, std::string_view text, const Box& b, Rgb fill, Rgb outline, double outlineWidth);

}  // namespace art
