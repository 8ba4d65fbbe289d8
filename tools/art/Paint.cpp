/*
 * Supplies the drawing steps that sprites are built from: unit-space mapping, path builders, tone
 * fills, strokes, shadows, glows and fitted text. State travels through the cairo context: a
 * builder appends to the current path, a fill paints and keeps it, and a stroke paints and clears
 * it. Shadows and glows record the caller's drawing into a group, paint its smeared silhouette,
 * then lay the drawing on top.
 */
#include "tools/art/Paint.h"

#include <algorithm>
#include <cmath>
#include <string>

// Fontconfig, behind cairo's text, keeps its font cache until the process
// ends; the leak checker of sanitised builds is told that this is not a leak.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

namespace art {

// Saves the context until the destructor restores it, so objects must end in reverse order of
// creation. The box needs a non-zero side, since cairo rejects a zero scale and puts the context
// in an error state.
UnitSquare::UnitSquare(cairo_t* cr, const Box& box) : cr_(cr) {
  Box s = box.Square();
  cairo_save(cr);
  cairo_translate(cr, s.x, s.y);
  cairo_scale(cr, s.w / 100.0, s.h / 100.0);
}

UnitSquare::~UnitSquare() { cairo_restore(cr_); }

void SetRgb(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

void RoundedRect(cairo_t* cr, const Box& b, double radius) {
  // Capped at half the shorter side so the corners never overlap: a 40 x 10 box with radius 14
  // gets 5, a pill.
  double r = std::max(0.0, std::min({radius, b.w / 2, b.h / 2}));
  cairo_new_sub_path(cr);
  cairo_arc(cr, b.x + b.w - r, b.y + r, r, -kPi / 2, 0);
  cairo_arc(cr, b.x + b.w - r, b.y + b.h - r, r, 0, kPi / 2);
  cairo_arc(cr, b.x + r, b.y + b.h - r, r, kPi / 2, kPi);
  cairo_arc(cr, b.x + r, b.y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

void PolygonPath(cairo_t* cr, std::initializer_list<std::pair<double, double>> points) {
  bool first = true;
  for (const auto& [x, y] : points) {
    if (first)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
    first = false;
  }
  cairo_close_path(cr);
}

void Circle(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_close_path(cr);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  Circle(cr, 0, 0, 1);
  // Points are transformed as they are added, so restoring here keeps the ellipse but lets a later
  // stroke have an even width.
  cairo_restore(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    // Tips and notches alternate: five points make ten vertices 36 degrees apart. The default turn
    // puts the first tip at the top, as y runs down.
    double a = turn + i * kPi / points;
    double r = i % 2 == 0 ? outer : inner;
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void HeartPath(cairo_t* cr, const Box& b) {
  double x = b.x, y = b.y, w = b.w, h = b.h;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, x + w * 0.5, y + h);
  // The control points lie up to 5% outside the box to round the lobes, while the curve itself
  // stays inside.
  cairo_curve_to(cr, x + w * 0.1, y + h * 0.72, x - w * 0.05, y + h * 0.38, x + w * 0.12, y + h * 0.14);
  cairo_curve_to(cr, x + w * 0.28, y - h * 0.05, x + w * 0.47, y + h * 0.05, x + w * 0.5, y + h * 0.22);
  cairo_curve_to(cr, x + w * 0.53, y + h * 0.05, x + w * 0.72, y - h * 0.05, x + w * 0.88, y + h * 0.14);
  cairo_curve_to(cr, x + w * 1.05, y + h * 0.38, x + w * 0.9, y + h * 0.72, x + w * 0.5, y + h);
  cairo_close_path(cr);
}

void FillTone(cairo_t* cr, const Tone& tone, double top, double bottom) {
  // The ends are in user space, and colours beyond them hold the end shade.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, bottom);
  cairo_pattern_add_color_stop_rgb(p, 0.0, tone.light.r, tone.light.g, tone.light.b);
  cairo_pattern_add_color_stop_rgb(p, 0.55, tone.mid.r, tone.mid.g, tone.mid.b);
  cairo_pattern_add_color_stop_rgb(p, 1.0, tone.dark.r, tone.dark.g, tone.dark.b);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
}

void FillBall(cairo_t* cr, const Tone& tone, double cx, double cy, double r) {
  // The small starting circle sits up and left of the centre, which places the light there; the
  // end circle is 5% larger than the ball.
  cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.05, cx, cy, r * 1.05);
  cairo_pattern_add_color_stop_rgb(p, 0.0, tone.light.r, tone.light.g, tone.light.b);
  cairo_pattern_add_color_stop_rgb(p, 0.6, tone.mid.r, tone.mid.g, tone.mid.b);
  cairo_pattern_add_color_stop_rgb(p, 1.0, tone.dark.r, tone.dark.g, tone.dark.b);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
}

void FillFlat(cairo_t* cr, Rgb c, double alpha) {
  SetRgb(cr, c, alpha);
  cairo_fill_preserve(cr);
}

void Ink(cairo_t* cr, double width) { StrokeRgb(cr, palette::kInk, width); }

void StrokeRgb(cairo_t* cr, Rgb c, double width, double alpha) {
  SetRgb(cr, c, alpha);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Clears the path but leaves the colour, width, join and cap set on the context.
  cairo_stroke(cr);
}

void Gloss(cairo_t* cr, const Box& b, double radius, double alpha) {
  cairo_save(cr);
  Box shine{b.x + b.w * 0.06, b.y + b.h * 0.07, b.w * 0.88, b.h * 0.42};
  RoundedRect(cr, shine, std::min(radius * 0.8, shine.h / 2));
  cairo_pattern_t* p = cairo_pattern_create_linear(0, shine.y, 0, shine.y + shine.h);
  cairo_pattern_add_color_stop_rgba(p, 0.0, 1, 1, 1, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1.0, 1, 1, 1, alpha * 0.08);
  cairo_set_source(cr, p);
  // Fills the whole current path, so the caller must have none pending.
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

namespace {

// Paints the silhouette of `group` in colour `c` smeared over a disc of radius
// `blur` around (dx, dy): two rings of samples and the centre.
void PaintSilhouette(cairo_t* cr, cairo_pattern_t* group, Rgb c, double dx, double dy, double blur, double alpha) {
  struct Sample {
    double x, y;
  };
  Sample samples[17];
  int n = 0;
  samples[n++] = {0, 0};
  for (int ring = 1; ring <= 2; ++ring) {
    double r = blur * ring / 2.0;
    for (int i = 0; i < 8; ++i) {
      // The inner ring is turned 22.5 degrees and the outer 45, so their samples interleave
      // instead of lining up in spokes.
      double a = (i + 0.5 * ring) * kPi / 4;
      samples[n++] = {r * std::cos(a), r * std::sin(a)};
    }
  }
  // Stacked masks add up: share the wanted alpha out so the core reaches it.
  double each = 1.0 - std::pow(1.0 - alpha, 1.0 / n);
  // For alpha 0.35 and 17 samples, each is about 0.025, and 1 - 0.975^17 is about 0.35. Pixels
  // near the edge lie under fewer copies and so fade out.
  for (int i = 0; i < n; ++i) {
    cairo_save(cr);
    cairo_translate(cr, dx + samples[i].x, dy + samples[i].y);
    SetRgb(cr, c, each);
    // Only the group's alpha counts here, so the drawing's own colours don't tint the result.
    cairo_mask(cr, group);
    cairo_restore(cr);
  }
}

}  // namespace

void Shadowed(cairo_t* cr, const ShadowStyle& style, const std::function<void()>& draw) {
  cairo_push_group(cr);
  // Must leave its saves and restores balanced, or the pop below fails.
  draw();
  cairo_pattern_t* group = cairo_pop_group(cr);
  PaintSilhouette(cr, group, palette::kShadow, style.dx, style.dy, style.blur, style.alpha);
  cairo_set_source(cr, group);
  cairo_paint(cr);
  cairo_pattern_destroy(group);
}

void Glowing(cairo_t* cr, Rgb c, double radius, double alpha, const std::function<void()>& draw) {
  cairo_push_group(cr);
  draw();
  cairo_pattern_t* group = cairo_pop_group(cr);
  // No offset, so the halo spreads evenly on all sides.
  PaintSilhouette(cr, group, c, 0, 0, radius, alpha);
  cairo_set_source(cr, group);
  cairo_paint(cr);
  cairo_pattern_destroy(group);
}

void Label(cairo_t* cr, std::string_view text, const Box& b, Rgb fill, Rgb outline, double outlineWidth) {
  if (text.empty() || b.w <= 0 || b.h <= 0) return;
  // cairo needs a terminated string, which a string_view doesn't promise.
  std::string s(text);
  cairo_save(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  // Measure at a reference size, then scale to fill the box's height or width.
  cairo_set_font_size(cr, 100);
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  cairo_text_extents_t te;
  cairo_text_extents(cr, s.c_str(), &te);
  double capHeight = fe.ascent * 0.78;  // the bold face's caps and digits
  double room = outlineWidth;
  // The tighter side wins. With cap height 70 and advance 350 at size 100, a 200 x 60 box and
  // outline 4 give 56 / 70 = 0.8 and 196 / 350 = 0.56, so the font size is 56.
  double scale = std::min((b.h - room) / capHeight, (b.w - room) / std::max(1.0, te.x_advance));
  // An outline wider than the box would otherwise make the scale negative.
  scale = std::max(scale, 0.01);
  cairo_set_font_size(cr, 100 * scale);
  cairo_text_extents(cr, s.c_str(), &te);
  // Centres the ink rather than the advance, using the extents measured again at the final size.
  double x = b.cx() - (te.x_bearing + te.width / 2);
  // Uses the cap height, not this text's own extents, so descenders don't shift the baseline.
  double y = b.cy() + capHeight * scale / 2;
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, s.c_str());
  if (outlineWidth > 0) {
    SetRgb(cr, outline);
    cairo_set_line_width(cr, outlineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Stroked before the fill, which then covers the inner half of the outline and keeps the
    // letters at full weight.
    cairo_stroke_preserve(cr);
  }
  SetRgb(cr, fill);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace art
