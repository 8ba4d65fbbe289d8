/*
 * Draws the match-3 pieces as cairo vector shapes. Gems are laid out in a 100-unit square through
 * UnitSquare, while the ring, tiles and frame take their sizes as fractions of the box. The fill
 * helpers keep the current path and the strokes clear it, so a layer ends in a stroke or a
 * cairo_new_path before the next shape begins.
 */
#include "tools/art/Match3Art.h"

#include <algorithm>
#include <cmath>

namespace art {

using namespace palette;

namespace {

void GemPath(cairo_t* cr, GemShape shape) {
  switch (shape) {
    case GemShape::Circle:
      Circle(cr, 50, 50, 38);
      break;
    case GemShape::Square:
      RoundedRect(cr, {14, 14, 72, 72}, 14);
      break;
    case GemShape::Star:
      // Centred at 54, not 50: the top tip reaches 54 - 44 = 10 and the lower points about 54 +
      // 35.6 = 89.6, which balances the star in the square.
      StarPath(cr, 50, 54, 44, 21, 5);
      break;
    case GemShape::Triangle:
      PolygonPath(cr, {{50, 10}, {90, 82}, {10, 82}});
      break;
    case GemShape::Diamond:
      PolygonPath(cr, {{50, 8}, {88, 50}, {50, 92}, {12, 50}});
      break;
    case GemShape::Hexagon:
      cairo_new_sub_path(cr);
      for (int i = 0; i < 6; ++i) {
        double a = kPi / 6 + i * kPi / 3;
        cairo_line_to(cr, 50 + 40 * std::cos(a), 50 + 40 * std::sin(a));
      }
      cairo_close_path(cr);
      break;
  }
}

}  // namespace

void DrawGem(cairo_t* cr, const Box& box, GemShape shape, const Tone& tone) {
  double unit = box.side() / 100.0;
  Shadowed(cr, {0, 3 * unit, 3.5 * unit, 0.35}, [&]() {
    // Ends with the lambda, so its restore runs before the group is popped; cairo needs saves and
    // groups to nest.
    UnitSquare u(cr, box);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    GemPath(cr, shape);
    FillBall(cr, tone, 50, 50, 44);
    Ink(cr, 4);
    // A smaller copy inside gives the cut face.
    cairo_save(cr);
    cairo_translate(cr, 50, 50);
    cairo_scale(cr, 0.62, 0.62);
    cairo_translate(cr, -50, -50);
    GemPath(cr, shape);
    FillFlat(cr, tone.light, 0.45);
    // The path survives cairo_restore, so without this the highlight's fill would cover the facet
    // again.
    cairo_new_path(cr);
    cairo_restore(cr);
    Ellipse(cr, 36, 32, 9, 5.5);
    FillFlat(cr, kWhite, 0.75);
    cairo_new_path(cr);
  });
}

void DrawSelectionRing(cairo_t* cr, const Box& box) {
  Box s = box.Square();
  // The stroke's outer edge lies 0.42 + 0.03 = 0.45 of the side from the centre, leaving 0.05 for
  // the glow.
  double r = s.w * 0.42, w = s.w * 0.06;
  Glowing(cr, kGlow, s.w * 0.05, 0.7, [&]() {
    RoundedRect(cr, {s.cx() - r, s.cy() - r, 2 * r, 2 * r}, r * 0.3);
    StrokeRgb(cr, kWhite, w);
  });
}

void DrawChecker(cairo_t* cr, const Box& box, int cells) {
  // At least one cell keeps the divisions below finite.
  cells = std::clamp(cells, 1, 32);
  double cw = box.w / cells, ch = box.h / cells;
  cairo_save(cr);
  RoundedRect(cr, box, std::min(cw, ch) * 0.3);
  cairo_clip(cr);
  for (int r = 0; r < cells; ++r) {
    for (int c = 0; c < cells; ++c) {
      cairo_rectangle(cr, box.x + c * cw, box.y + r * ch, cw, ch);
      FillFlat(cr, (r + c) % 2 ? kNight.mid : kNight.light, 0.85);
      cairo_new_path(cr);
    }
  }
  cairo_restore(cr);
}

void DrawBoardFrame(cairo_t* cr, const Box& box) {
  double rim = box.side() * 0.03, r = box.side() * 0.05;
  Shadowed(cr, {0, rim * 0.4, rim * 0.6, 0.4}, [&]() {
    RoundedRect(cr, box.Inset(rim * 0.2), r);
    FillTone(cr, kWood, box.y, box.y + box.h);
    Ink(cr, std::max(2.0, rim * 0.2));
    RoundedRect(cr, box.Inset(rim), r * 0.7);
    FillFlat(cr, kNight.dark);
    StrokeRgb(cr, kWood.dark, std::max(1.5, rim * 0.15));
    // Grain lines along the top and bottom rails.
    for (double f : {0.25, 0.6}) {
      // For a 400-unit board the rim is 12, so the lines lie 3 and 7.2 units from the edge.
      cairo_move_to(cr, box.x + r, box.y + rim * f);
      cairo_line_to(cr, box.x + box.w - r, box.y + rim * f);
      cairo_move_to(cr, box.x + r, box.y + box.h - rim * f);
      cairo_line_to(cr, box.x + box.w - r, box.y + box.h - rim * f);
    }
    StrokeRgb(cr, kWood.light, std::max(1.0, rim * 0.08), 0.6);
  });
}

}  // namespace art
