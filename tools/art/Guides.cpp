/*
 * Draws the two pieces of the tutorial guide. The bubble is one outline, body plus tail, painted
 * twice: first in white with an ink line, then smaller in the given tone, so a white band is left
 * around it. The icon is a picture from DrawIcon over a soft round halo.
 */
#include "tools/art/Guides.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace art {

using namespace palette;

void DrawGuideBubble(cairo_t* cr, const Box& box, const Tone& tone) {
  double m = box.side() * 0.07;
  double tail = box.h * 0.15;
  // With a side() of 100 in a box 400 by 100, the margin is 7 and the tail 15, so the body is 71
  // high and the tail ends at about 90.
  Box body{box.x + m, box.y + m * 0.6, box.w - 2 * m, box.h - 2 * m - tail};
  double r = body.h * 0.28, line = std::max(2.0, box.side() * 0.02), rim = line * 2.2;
  Shadowed(cr, {0, m * 0.3, m * 0.45, 0.4}, [&]() {
    auto shape = [&](const Box& b, double radius) {
      RoundedRect(cr, b, radius);
      // The tail points down at what the guide is talking about.
      double tx = b.cx();
      PolygonPath(cr, {{tx - tail * 1.3, b.y + b.h - 1},
                       {tx, b.y + b.h + tail * (b.h / body.h)},
                       {tx + tail * 1.3, b.y + b.h - 1}});
    };
    shape(body, r);
    FillFlat(cr, kWhite);
    Ink(cr, line);
    Box inner = body.Inset(rim);
    // Taking the rim off the radius as well keeps the white band equally wide round the corners.
    shape(inner, r - rim);
    FillTone(cr, tone, inner.y, inner.y + inner.h);
    cairo_new_path(cr);
    // Soft dots in the corners keep a wide bubble lively without crowding the text.
    cairo_save(cr);
    // The path was cleared above, so the clip is the rounded body alone and the dots cannot spill
    // into the tail.
    RoundedRect(cr, inner, r - rim);
    cairo_clip(cr);
    for (auto [fx, fy, fr] : {std::tuple{0.04, 0.2, 0.22}, std::tuple{0.97, 0.85, 0.3}, std::tuple{0.9, 0.1, 0.12}}) {
      Circle(cr, inner.x + fx * inner.w, inner.y + fy * inner.h, fr * inner.h);
      FillFlat(cr, tone.light, 0.25);
      cairo_new_path(cr);
    }
    cairo_restore(cr);
    Gloss(cr, inner, r - rim, 0.22);
  });
}

void DrawGuideIcon(cairo_t* cr, const Box& box, Icon icon) {
  Box s = box.Square();
  double cx = s.cx(), cy = s.cy(), R = s.w / 2;
  cairo_pattern_t* halo = cairo_pattern_create_radial(cx, cy, 0, cx, cy, R);
  cairo_pattern_add_color_stop_rgba(halo, 0.0, 1, 1, 1, 0.95);
  cairo_pattern_add_color_stop_rgba(halo, 0.45, kGlow.r, kGlow.g, kGlow.b, 0.7);
  // The glow fades to nothing exactly at the circle's edge, so no hard rim shows.
  cairo_pattern_add_color_stop_rgba(halo, 1.0, kGlow.r, kGlow.g, kGlow.b, 0.0);
  Circle(cr, cx, cy, R);
  cairo_set_source(cr, halo);
  cairo_fill(cr);
  cairo_pattern_destroy(halo);
  DrawIcon(cr, icon, s.Inset(s.w * 0.14));
}

}  // namespace art
