/*
 * Draws interface pieces as layered cairo shapes, sizing their parts as fractions of the box so
 * that one routine serves small and large pictures. The usual path is to inset the box, derive
 * radius and line width from what is left, then paint from back to front inside a callback handed
 * to Shadowed. The functions share no data of their own, but they all work on the current path,
 * source and clip of the cairo context. Order therefore matters: later shapes cover earlier ones,
 * and a path that is still open joins the next one unless it is cleared.
 */
#include "tools/art/Widgets.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace art {

using namespace palette;

namespace {

// Gives 3.5% of the side, held between 1.5 and 7.0. A side of 100 gives 3.5, a side of 30 is
// raised from 1.05 to 1.5, and every side of 200 or more gives 7.0.
double OutlineFor(const Box& b) { return std::clamp(b.side() * 0.035, 1.5, 7.0); }

// The second and third values grow with the side, each within its own limits: a side of 100 gives
// 3.5 and 4.5, and both reach their caps, 14 and 18, at a side of 400.
ShadowStyle ShadowFor(const Box& b) {
  double s = b.side();
  return {0, std::clamp(s * 0.035, 1.0, 14.0), std::clamp(s * 0.045, 1.5, 18.0), 0.38};
}

}  // namespace

void DrawButton(cairo_t* cr, const Box& box, const Tone& tone) {
  Box body = box.Inset(box.side() * 0.07);
  // The lip is the strip of dark body left showing below the shorter face. A body 86 high gives a
  // lip of 9.46 and a radius of 34.4. The width term takes over on narrow buttons and keeps the
  // radius under half the width.
  double lip = body.h * 0.11, r = std::min(body.h * 0.4, body.w * 0.45), line = OutlineFor(box);
  Box face{body.x, body.y, body.w, body.h - lip};
  Shadowed(cr, ShadowFor(box), [&]() {
    RoundedRect(cr, body, r);
    FillFlat(cr, tone.dark);
    Ink(cr, line);
    RoundedRect(cr, face, r);
    FillTone(cr, tone, face.y, face.y + face.h);
    Ink(cr, line);
    // The radius shrinks by the same amount as the inset, so this light line keeps an even
    // distance from the edge round the corners.
    RoundedRect(cr, face.Inset(line * 1.4), r - line * 1.4);
    StrokeRgb(cr, tone.light, line * 0.8, 0.8);
    Gloss(cr, face.Inset(line), r, 0.42);
  });
}

void DrawRoundButton(cairo_t* cr, const Box& box, const Tone& tone, Icon icon) {
  Box s = box.Square().Inset(box.side() * 0.07);
  // The radius is taken after the lip is removed, so the face and its lowered dark copy together
  // exactly fill the square. With s.h at 100, lip is 7 and r is 46.5; the lower circle is centred
  // at 53.5 and ends at 100.
  double line = OutlineFor(box), lip = s.h * 0.07, r = (s.h - lip) / 2;
  Shadowed(cr, ShadowFor(box), [&]() {
    Circle(cr, s.cx(), s.y + r + lip, r);
    FillFlat(cr, tone.dark);
    Ink(cr, line);
    Circle(cr, s.cx(), s.y + r, r);
    FillTone(cr, tone, s.y, s.y + 2 * r);
    Ink(cr, line);
    Circle(cr, s.cx(), s.y + r, r - line * 1.5);
    StrokeRgb(cr, tone.light, line * 0.8, 0.7);
    // The shine runs from 0.18 r to 0.88 r below the top of the face, so it stays above the
    // centre.
    Box shine{s.cx() - r * 0.62, s.y + r * 0.18, r * 1.24, r * 0.7};
    Ellipse(cr, shine.cx(), shine.cy(), shine.w / 2, shine.h / 2);
    FillFlat(cr, kWhite, 0.28);
    cairo_new_path(cr);
    // A square of 1.25 r has a half diagonal of about 0.88 r, so even the corners of the icon box
    // stay inside the face.
    double is = r * 1.25;
    DrawIcon(cr, icon, {s.cx() - is / 2, s.y + r - is / 2, is, is}, false);
  });
}

void DrawGameTab(cairo_t* cr, const Box& box, Icon icon, bool on) {
  Box body = box.Inset(box.side() * 0.08);
  double r = body.side() * 0.2, line = OutlineFor(box);
  const Tone& tone = on ? kOrange : kDusk;  // the unselected tabs sink back
  // Kept as a callable because the same tile is drawn either under a shadow alone or under a
  // shadow inside a glow. It captures by reference, so it must run before this function returns.
  auto tile = [&]() {
    RoundedRect(cr, body, r);
    FillTone(cr, tone, body.y, body.y + body.h);
    Ink(cr, line);
    RoundedRect(cr, body.Inset(line * 1.6), r - line);
    StrokeRgb(cr, on ? kGold.light : kDusk.light, line * 0.8, 0.7);
    Gloss(cr, body.Inset(line), r, on ? 0.4 : 0.22);
  };
  if (on) {
    Glowing(cr, kGlow, body.side() * 0.05, 0.6, [&]() { Shadowed(cr, ShadowFor(box), tile); });
  } else {
    Shadowed(cr, ShadowFor(box), tile);
  }
  // The icon of a selected tab is also larger: in a body with a side of 100 it takes 86 instead of
  // 74.
  double is = body.side() * (on ? 0.86 : 0.74);
  Box iconBox{body.cx() - is / 2, body.cy() - is / 2, is, is};
  if (on) {
    DrawIcon(cr, icon, iconBox);
  } else {
    // An unselected game keeps its picture but sinks back into the strip.
    cairo_push_group(cr);
    DrawIcon(cr, icon, iconBox);
    // The group collects the whole icon off screen, so the paint below fades it as one picture.
    // Fading its shapes one by one would let the lower ones show through the upper ones. The pop
    // must match the push, or later drawing would land in the group.
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.72);
  }
}

void DrawCard(cairo_t* cr, const Box& box, const Tone& body) {
  double m = box.side() * 0.04;
  Box outer = box.Inset(m);
  // The radius stops growing at 72, reached at a side of 900, and the rim never gets thinner than
  // 4, which holds up to a side of 125.
  double r = std::min(outer.side() * 0.08, 72.0), rim = std::max(4.0, outer.side() * 0.032);
  double line = std::max(2.0, outer.side() * 0.006);
  Shadowed(cr, {0, m * 0.5, m * 0.8, 0.45}, [&]() {
    RoundedRect(cr, outer, r);
    FillTone(cr, kGold, outer.y, outer.y + outer.h);
    Ink(cr, line * 1.5);
    Box inner = outer.Inset(rim);
    // The inner corner is tighter than the outer one to follow the rim. An outer side of 500 gives
    // r 40 and rim 16, so the inner radius is 28.8.
    RoundedRect(cr, inner, r - rim * 0.7);
    FillTone(cr, body, inner.y, inner.y + inner.h);
    Ink(cr, line);
    // A lighter field in the lower part, where prizes and buttons sit.
    Box field{inner.x + rim * 1.4, inner.y + inner.h * 0.16, inner.w - rim * 2.8, inner.h * 0.8};
    // The field starts 16% down the inner body and is 80% high, which leaves 4% free below it. It
    // is filled at low opacity, so the body tone still shows through.
    RoundedRect(cr, field, r * 0.7);
    FillFlat(cr, body.light, 0.22);
    cairo_new_path(cr);
    // The shine covers the top 32% of the body and so overlaps the start of the field. It is drawn
    // after the field to lie over both.
    Gloss(cr, {inner.x, inner.y, inner.w, inner.h * 0.32}, r, 0.16);
    // Rivets at the rim corners.
    for (auto [x, y] : {std::pair{outer.x + r * 0.55, outer.y + r * 0.55},
                        std::pair{outer.x + outer.w - r * 0.55, outer.y + r * 0.55},
                        std::pair{outer.x + r * 0.55, outer.y + outer.h - r * 0.55},
                        std::pair{outer.x + outer.w - r * 0.55, outer.y + outer.h - r * 0.55}}) {
      // The centres sit 0.55 r in on both axes because the bare corner of the box lies outside the
      // rounded outline. With r at 40 that is 22 in each way, about 14.5 inside the corner arc.
      Circle(cr, x, y, rim * 0.45);
      FillFlat(cr, kGold.light);
      cairo_new_path(cr);
    }
  });
}

void DrawFrame(cairo_t* cr, const Box& box) {
  Box outer = box.Inset(box.side() * 0.05);
  double r = outer.side() * 0.16, rim = outer.side() * 0.06, line = OutlineFor(box);
  Shadowed(cr, ShadowFor(box), [&]() {
    RoundedRect(cr, outer, r);
    FillTone(cr, kGold, outer.y, outer.y + outer.h);
    Ink(cr, line);
    Box inner = outer.Inset(rim);
    RoundedRect(cr, inner, r - rim * 0.6);
    // The gradient reaches 0.7 of the width, close to the half diagonal of a square (about 0.707),
    // so the light purple is reached only near the corners.
    cairo_pattern_t* p = cairo_pattern_create_radial(inner.cx(), inner.cy(), 0, inner.cx(), inner.cy(), inner.w * 0.7);
    cairo_pattern_add_color_stop_rgb(p, 0, kCream.r, kCream.g, kCream.b);
    cairo_pattern_add_color_stop_rgb(p, 1, kPurple.light.r, kPurple.light.g, kPurple.light.b);
    cairo_set_source(cr, p);
    // The path has to survive this fill because Ink outlines the same shape next. Destroying the
    // pattern afterwards drops only this function's reference; the context holds its own while the
    // pattern is its source.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    Ink(cr, line * 0.8);
  });
}

void DrawRibbon(cairo_t* cr, const Box& box, const Tone& tone) {
  Box b = box.Inset(box.h * 0.06);
  double line = OutlineFor(box);
  double tailW = b.w * 0.16, drop = b.h * 0.22;
  // The band overlaps the tails so that no gap can show between them. With b.w at 500, tailW is
  // 80, the band runs from 56 to 444 and the left tail from 0 to 104, so 48 of the tail is tucked
  // under the band.
  Box band{b.x + tailW * 0.7, b.y, b.w - tailW * 1.4, b.h - drop};
  Shadowed(cr, ShadowFor(box), [&]() {
    // Tails behind the band, notched at their ends.
    for (int side : {-1, 1}) {
      double inner = side < 0 ? band.x + tailW * 0.6 : band.x + band.w - tailW * 0.6;
      double outerX = side < 0 ? b.x : b.x + b.w;
      double top = b.y + drop, bottom = b.y + b.h;
      // Side is -1 on the left and 1 on the right, so subtracting side times an amount moves the
      // middle point toward the centre on both tails and cuts the notch.
      PolygonPath(cr, {{inner, top},
                       {outerX, top},
                       {outerX - side * tailW * 0.35, (top + bottom) / 2},
                       {outerX, bottom},
                       {inner, bottom}});
      FillTone(cr, {tone.mid, tone.dark, tone.dark}, top, bottom);
      Ink(cr, line);
      // The fold where the tail meets the band.
      double foldX = side < 0 ? band.x : band.x + band.w;
      // This dark triangle lies on the visible part of the tail, just outside the band and below
      // its lower edge. It has to be drawn after the tail and before the band.
      PolygonPath(cr, {{foldX, band.y + band.h},
                       {foldX + side * tailW * 0.6, bottom},
                       {foldX + side * tailW * 0.6, band.y + band.h}});
      FillFlat(cr, kInk, 0.5);
      cairo_new_path(cr);
    }
    // The band bows up slightly in the middle.
    double bow = band.h * 0.1;
    // The ends are lowered by bow and the control points raised by half of it. A band 100 high has
    // a bow of 10: its top edge starts at 10, and halfway along it is at 0.25 * 10 - 0.75 * 5 =
    // -1.25.
    cairo_move_to(cr, band.x, band.y + bow);
    cairo_curve_to(cr, band.x + band.w * 0.3, band.y - bow * 0.5, band.x + band.w * 0.7, band.y - bow * 0.5,
                   band.x + band.w, band.y + bow);
    // The lower edge is the same curve moved down by band.h and traced backwards, so the band
    // keeps the same height along its length.
    cairo_line_to(cr, band.x + band.w, band.y + band.h + bow);
    cairo_curve_to(cr, band.x + band.w * 0.7, band.y + band.h - bow * 0.5, band.x + band.w * 0.3,
                   band.y + band.h - bow * 0.5, band.x, band.y + band.h + bow);
    cairo_close_path(cr);
    FillTone(cr, tone, band.y, band.y + band.h);
    Ink(cr, line);
    cairo_move_to(cr, band.x + line * 2, band.y + band.h * 0.22);
    cairo_curve_to(cr, band.x + band.w * 0.3, band.y + band.h * 0.1, band.x + band.w * 0.7, band.y + band.h * 0.1,
                   band.x + band.w - line * 2, band.y + band.h * 0.22);
    StrokeRgb(cr, tone.light, line, 0.7);
  });
}

void DrawBar(cairo_t* cr, const Box& box, bool atTop) {
  // The box is split into the band, one edge of gold and one and a half edges of shade. A height
  // of 100 gives an edge of 5, a band of 87.5, gold of 5 and shade of 7.5. The order is mirrored
  // for the bottom bar. The minimum edge of 4 means the box must be more than 10 high for any band
  // to remain.
  double edge = std::max(4.0, box.h * 0.05);
  Box band =
      atTop ? Box{box.x, box.y, box.w, box.h - edge * 2.5} : Box{box.x, box.y + edge * 2.5, box.w, box.h - edge * 2.5};
  // A soft shade toward the playfield, then the band and its gold edge.
  cairo_rectangle(cr, band.x, band.y, band.w, band.h);
  // The bottom bar swaps the light and dark ends of the tone, so the two bars shade as mirror
  // images.
  FillTone(cr, atTop ? kNight : Tone{kNight.dark, kNight.mid, kNight.light}, band.y, band.y + band.h);
  cairo_new_path(cr);
  double edgeY = atTop ? band.y + band.h : band.y - edge;
  cairo_rectangle(cr, band.x, edgeY, band.w, edge);
  FillTone(cr, kGold, edgeY, edgeY + edge);
  cairo_new_path(cr);
  double shadeY = atTop ? edgeY + edge : box.y;
  // The gradient's start point is put against the gold edge in both cases, so the same two stops
  // fade away from the bar whichever side it is on.
  cairo_pattern_t* p =
      cairo_pattern_create_linear(0, atTop ? shadeY : shadeY + edge * 1.5, 0, atTop ? shadeY + edge * 1.5 : shadeY);
  cairo_pattern_add_color_stop_rgba(p, 0, kShadow.r, kShadow.g, kShadow.b, 0.45);
  cairo_pattern_add_color_stop_rgba(p, 1, kShadow.r, kShadow.g, kShadow.b, 0.0);
  cairo_rectangle(cr, box.x, shadeY, box.w, edge * 1.5);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // A faint diamond pattern keeps the band from looking empty.
  cairo_save(cr);
  cairo_rectangle(cr, band.x, band.y, band.w, band.h);
  cairo_clip(cr);
  // Each diagonal runs band.h to the right, which is two steps, so starting one step before the
  // band is enough to cover its left end. The clip cuts off what sticks out. The step must be
  // above zero, since it is what moves the loop forward.
  double step = band.h * 0.5;
  for (double x = band.x - step; x < band.x + band.w + step; x += step) {
    cairo_move_to(cr, x, band.y);
    cairo_line_to(cr, x + band.h, band.y + band.h);
    cairo_move_to(cr, x + band.h, band.y);
    cairo_line_to(cr, x, band.y + band.h);
  }
  // Strokes all the diagonals at once and must come before the restore, which lifts the clip.
  StrokeRgb(cr, kNight.light, std::max(1.0, band.h * 0.02), 0.18);
  cairo_restore(cr);
}

void DrawField(cairo_t* cr, const Box& box) {
  Box b = box.Inset(std::max(1.0, box.h * 0.06));
  double r = b.h / 2;
  RoundedRect(cr, b, r);
  FillFlat(cr, kShadow, 0.55);
  cairo_new_path(cr);
  // Inner shadow along the top edge, light rim along the bottom.
  cairo_save(cr);
  RoundedRect(cr, b, r);
  cairo_clip(cr);
  // The same shape moved up by 0.9 of its height leaves only its lower edge inside the clip. With
  // b.h at 50 that edge lies 5 below the top, and its stroke, 9 wide, darkens from 0.5 to 9.5.
  RoundedRect(cr, {b.x, b.y - b.h * 0.9, b.w, b.h}, r);
  StrokeRgb(cr, kShadow, b.h * 0.18, 0.22);
  cairo_restore(cr);
  RoundedRect(cr, b, r);
  StrokeRgb(cr, kNight.light, std::max(1.5, b.h * 0.05), 0.55);
}

void DrawTip(cairo_t* cr, const Box& box, const Tone& tone) {
  Box b = box.Inset(std::max(1.0, box.h * 0.05));
  double tail = b.h * 0.24, line = std::max(1.5, b.h * 0.05);
  Box body{b.x, b.y + tail, b.w, b.h - tail};
  double r = body.h * 0.45;
  Shadowed(cr, {0, line, line * 1.2, 0.3}, [&]() {
    RoundedRect(cr, body, r);
    // The tail joins the body in one path, so a single fill and outline serve both. Its base lies
    // one line width inside the body so that the two overlap.
    PolygonPath(cr, {{body.cx() - tail, body.y + line}, {body.cx(), b.y}, {body.cx() + tail, body.y + line}});
    FillTone(cr, tone, b.y, b.y + b.h);
    Ink(cr, line);
    // Filling the body again covers the ink that the joined path left across the foot of the tail.
    // It is not inked a second time, or that line would come back.
    RoundedRect(cr, body, r);
    FillTone(cr, tone, body.y, body.y + body.h);
    cairo_new_path(cr);
    // A slightly smaller triangle, reaching further into the body, closes the join between tail
    // and body while leaving the ink on the tail's slopes visible.
    PolygonPath(cr, {{body.cx() - tail + line, body.y + line * 1.5},
                     {body.cx(), b.y + line * 1.2},
                     {body.cx() + tail - line, body.y + line * 1.5}});
    FillFlat(cr, tone.light);
    cairo_new_path(cr);
    Gloss(cr, body, r, 0.3);
  });
}

void DrawBadge(cairo_t* cr, const Box& box, const Tone& tone) {
  Box b = box.Inset(std::max(1.0, box.h * 0.08));
  double line = std::max(1.5, b.h * 0.06);
  Shadowed(cr, {0, line, line * 1.2, 0.3}, [&]() {
    RoundedRect(cr, b, b.h / 2);
    FillTone(cr, tone, b.y, b.y + b.h);
    StrokeRgb(cr, kWhite, line * 1.8);
    // The negative inset grows the shape by 0.9 of a line, which is how far the white stroke, 1.8
    // lines wide, reaches beyond b. The ink therefore runs along the outer edge of the white ring.
    RoundedRect(cr, b.Inset(-line * 0.9), b.h / 2 + line);
    Ink(cr, line);
    Gloss(cr, b.Inset(line), b.h / 2, 0.35);
  });
}

void DrawDot(cairo_t* cr, const Box& box) {
  Box s = box.Square().Inset(box.side() * 0.1);
  double r = s.w / 2, line = std::max(1.5, r * 0.16);
  Shadowed(cr, {0, line * 0.6, line, 0.3}, [&]() {
    Circle(cr, s.cx(), s.cy(), r - line);
    FillBall(cr, kRed, s.cx(), s.cy(), r - line);
    StrokeRgb(cr, kWhite, line * 1.6);
    // The white ring is centred on r - line and 1.6 lines wide, so it ends at r - 0.2 line, where
    // this ink circle is drawn. With r at 20, line is 3.2 and the ring runs from 14.24 to 19.36.
    Circle(cr, s.cx(), s.cy(), r - line * 0.2);
    Ink(cr, line * 0.6);
    Ellipse(cr, s.cx() - r * 0.25, s.cy() - r * 0.3, r * 0.22, r * 0.14);
    FillFlat(cr, kWhite, 0.8);
    cairo_new_path(cr);
  });
}

void DrawRays(cairo_t* cr, const Box& box) {
  double cx = box.cx(), cy = box.cy(), R = box.side() / 2;
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, R);
  cairo_pattern_add_color_stop_rgba(p, 0.0, kGlow.r, kGlow.g, kGlow.b, 0.95);
  cairo_pattern_add_color_stop_rgba(p, 0.35, kGlow.r, kGlow.g, kGlow.b, 0.55);
  cairo_pattern_add_color_stop_rgba(p, 1.0, kGlow.r, kGlow.g, kGlow.b, 0.0);
  const int rays = 16;
  for (int i = 0; i < rays; ++i) {
    double a = i * 2 * kPi / rays;
    cairo_move_to(cr, cx, cy);
    // The rays are 22.5 degrees apart and each spans about 10.1, which leaves gaps of about 12.4.
    // After the move to the centre, the arc call adds the straight line out to the rim by itself,
    // and closing the path draws the line back.
    cairo_arc(cr, cx, cy, R, a - kPi / rays * 0.45, a + kPi / rays * 0.45);
    cairo_close_path(cr);
  }
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // A round glow in the middle.
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, R * 0.55);
  cairo_pattern_add_color_stop_rgba(g, 0.0, 1, 1, 1, 0.8);
  cairo_pattern_add_color_stop_rgba(g, 1.0, kGlow.r, kGlow.g, kGlow.b, 0.0);
  // The circle has the radius at which the gradient becomes fully transparent, so the glow ends
  // without a visible edge.
  Circle(cr, cx, cy, R * 0.55);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void DrawStarRow(cairo_t* cr, const Box& box, int count) {
  // A count of zero or less still draws one star, which also keeps the division below from
  // dividing by zero.
  count = std::max(1, count);
  // Cells are square and limited by both width and height. A 300 by 80 box gives cells of 60 for
  // five stars; for three it gives 80, and the row of 240 is centred with 30 free at each end.
  double cell = std::min(box.w / count, box.h);
  double x0 = box.cx() - cell * count / 2;
  for (int i = 0; i < count; ++i) DrawIcon(cr, Icon::Star, {x0 + i * cell, box.cy() - cell / 2, cell, cell});
}

void DrawLink(cairo_t* cr, const Box& box, std::string_view text) {
  // The words take the upper three fifths, the underline sits below them; both keep clear of the edges.
  const Box words{box.x + box.w * 0.08, box.y + box.h * 0.12, box.w * 0.84, box.h * 0.56};
  const double outline = words.h * 0.14;
  // A string_view need not end in a null character, but cairo's text calls expect one, hence the
  // copy.
  std::string s(text);
  cairo_save(cr);
  // The text is measured at size 100 and the result scaled down later. The save and restore around
  // it keep this font from leaking into the caller's context.
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 100);
  cairo_text_extents_t te;
  cairo_text_extents(cr, s.c_str(), &te);
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  cairo_restore(cr);
  // The tighter of the height and width limits wins. For words 56 high and 252 wide, the outline
  // is 7.84; an ascent of 90 and an advance of 500 allow 0.686 by height but 0.488 by width, so
  // the underline is about 244 long. The floor of 1.0 avoids dividing by zero when the text has no
  // advance. The underline fits the words only as long as Label sizes them in the same way.
  const double scale =
      std::min((words.h - outline) / (fe.ascent * 0.78), (words.w - outline) / std::max(1.0, te.x_advance));
  const double width = te.x_advance * scale;
  Label(cr, text, words, kCream, kInk, outline);
  const double y = words.y + words.h + box.h * 0.1, thick = std::max(1.5, box.h * 0.045);
  cairo_move_to(cr, box.cx() - width / 2, y);
  cairo_line_to(cr, box.cx() + width / 2, y);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  StrokeRgb(cr, kCream, thick, 0.85);
}

void DrawTextLabel(cairo_t* cr, const Box& box, std::string_view text, bool withVideo) {
  Box b = box.Inset(box.h * 0.08);
  double outline = b.h * 0.16;
  Shadowed(cr, {0, b.h * 0.05, b.h * 0.05, 0.35}, [&]() {
    Box textBox = b;
    if (withVideo) {
      double is = b.h * 0.95;
      double gap = b.h * 0.12;
      // Centre icon and text together.
      Box probe{0, 0, b.w - is - gap, b.h * 0.72};
      // The text has to be measured before anything is drawn, because the place of the icon
      // depends on the width of the words.
      cairo_save(cr);
      cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
      cairo_set_font_size(cr, 100);
      cairo_text_extents_t te;
      std::string s(text);
      cairo_text_extents(cr, s.c_str(), &te);
      cairo_font_extents_t fe;
      cairo_font_extents(cr, &fe);
      cairo_restore(cr);
      double scale =
          std::min((probe.h - outline) / (fe.ascent * 0.78), (probe.w - outline) / std::max(1.0, te.x_advance));
      // The outline is added back because the scale was worked out without it. With b 400 wide and
      // 100 high, the icon takes 95 and the gap 12, leaving 293 for text. Text limited by width
      // uses all of that and the total is 400; shorter text gives a smaller total, which is then
      // centred.
      double textW = te.x_advance * scale + outline;
      double total = is + gap + textW;
      double x = b.cx() - total / 2;
      DrawIcon(cr, Icon::Video, {x, b.cy() - is / 2, is, is}, false);
      textBox = {x + is + gap, b.y + (b.h - probe.h) / 2, textW, probe.h};
    } else {
      textBox = b.Inset(0, b.h * 0.1);
    }
    Label(cr, text, textBox, kWhite, kInk, outline);
  });
}

void DrawBulbFrame(cairo_t* cr, const Box& box, int phase) {
  double band = std::clamp(box.side() * 0.07, 8.0, 40.0);
  Box ring = box.Inset(band * 0.7);
  double r = band * 1.6;
  RoundedRect(cr, ring, r);
  // The dark stroke is 1.25 bands wide and the red one drawn over it is 1 band, so an eighth of a
  // band of ink shows on each side. It reaches 0.625 of a band outward, within the 0.7 by which
  // the ring is inset.
  StrokeRgb(cr, kInk, band * 1.25);
  RoundedRect(cr, ring, r);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, ring.y, 0, ring.y + ring.h);
  cairo_pattern_add_color_stop_rgb(p, 0, kRed.light.r, kRed.light.g, kRed.light.b);
  cairo_pattern_add_color_stop_rgb(p, 1, kRed.dark.r, kRed.dark.g, kRed.dark.b);
  cairo_set_source(cr, p);
  cairo_set_line_width(cr, band);
  cairo_stroke(cr);
  cairo_pattern_destroy(p);
  // Bulbs evenly along the straight parts of the ring, corners included.
  std::vector<std::pair<double, double>> bulbs;
  double spacing = band * 1.9;
  // Fits as many whole spacings as the edge allows and stretches them to fill it. With band at 20
  // the spacing is 38, so an edge of 400 gets 10 bulbs, 40 apart. The end point is left out, and
  // an edge shorter than one spacing still gets a bulb at its start.
  auto edge = [&](double x0, double y0, double x1, double y1) {
    double len = std::hypot(x1 - x0, y1 - y0);
    int n = std::max(1, static_cast<int>(std::floor(len / spacing)));
    for (int i = 0; i < n; ++i) {
      double t = static_cast<double>(i) / n;
      bulbs.push_back({x0 + (x1 - x0) * t, y0 + (y1 - y0) * t});
    }
  };
  double left = ring.x, right = ring.x + ring.w, top = ring.y, bottom = ring.y + ring.h;
  // The edges run clockwise from the top left. Their order matters, because a bulb's index decides
  // below whether it is lit.
  edge(left + r, top, right - r, top);
  edge(right, top + r, right, bottom - r);
  edge(right - r, bottom, left + r, bottom);
  edge(left, bottom - r, left, top + r);
  // One more bulb in the middle of each rounded corner.
  for (auto [cx, cy, a] : {std::tuple{right - r, top + r, -kPi / 4}, std::tuple{right - r, bottom - r, kPi / 4},
                           std::tuple{left + r, bottom - r, 3 * kPi / 4}, std::tuple{left + r, top + r, -3 * kPi / 4}})
    bulbs.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  double br = band * 0.34;
  for (size_t i = 0; i < bulbs.size(); ++i) {
    auto [x, y] = bulbs[i];
    // Only the parity of phase counts, so 2 lights the same bulbs as 0. The four corner bulbs come
    // last in the list, so their state follows from the total number of edge bulbs.
    bool on = static_cast<int>(i % 2) == phase % 2;
    if (on) {
      // The halo is drawn before its bulb so that it lies behind it. Its radius is about 0.88 of a
      // band, too short to reach the next bulb along the same edge.
      cairo_pattern_t* halo = cairo_pattern_create_radial(x, y, 0, x, y, br * 2.6);
      cairo_pattern_add_color_stop_rgba(halo, 0, kGlow.r, kGlow.g, kGlow.b, 0.9);
      cairo_pattern_add_color_stop_rgba(halo, 1, kGlow.r, kGlow.g, kGlow.b, 0);
      Circle(cr, x, y, br * 2.6);
      cairo_set_source(cr, halo);
      cairo_fill(cr);
      cairo_pattern_destroy(halo);
    }
    Circle(cr, x, y, br);
    if (on)
      FillBall(cr, {kWhite, kGlow, kGold.mid}, x, y, br);
    else
      FillBall(cr, {kGold.mid, kGold.dark, kOrange.dark}, x, y, br);
    Ink(cr, std::max(1.0, br * 0.22));
  }
}

void DrawToggle(cairo_t* cr, const Box& box, bool on) {
  Box b = box.Inset(box.h * 0.1);
  double line = OutlineFor(box);
  const Tone& tone = on ? kGreen : kGrey;
  Shadowed(cr, ShadowFor(box), [&]() {
    RoundedRect(cr, b, b.h / 2);
    // The tone is turned round, dark end first, so the track looks sunken while the knob, light
    // end first, looks raised.
    FillTone(cr, {tone.dark, tone.mid, tone.light}, b.y, b.y + b.h);
    Ink(cr, line);
    // The knob shares its centre with the rounded end of the track, which leaves the same gap of
    // 1.5 lines all round. With b.h at 80 and line at 3, it has a radius of 35.5 and is centred 40
    // in from the end.
    double kr = b.h / 2 - line * 1.5;
    double kx = on ? b.x + b.w - b.h / 2 : b.x + b.h / 2;
    Circle(cr, kx, b.cy(), kr);
    FillTone(cr, {kWhite, kCream, kSilver.mid}, b.cy() - kr, b.cy() + kr);
    Ink(cr, line);
  });
}

void DrawScratchCover(cairo_t* cr, const Box& box) {
  double r = box.side() * 0.06;
  RoundedRect(cr, box, r);
  cairo_pattern_t* p = cairo_pattern_create_linear(box.x, box.y, box.x + box.w, box.y + box.h);
  cairo_pattern_add_color_stop_rgb(p, 0.0, kSilver.light.r, kSilver.light.g, kSilver.light.b);
  cairo_pattern_add_color_stop_rgb(p, 0.45, kSilver.mid.r, kSilver.mid.g, kSilver.mid.b);
  cairo_pattern_add_color_stop_rgb(p, 0.55, kSilver.light.r, kSilver.light.g, kSilver.light.b);
  cairo_pattern_add_color_stop_rgb(p, 1.0, kSilver.dark.r, kSilver.dark.g, kSilver.dark.b);
  cairo_set_source(cr, p);
  // The path is kept because the clip below uses the same rounded shape to hold the stripes in.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  cairo_save(cr);
  cairo_clip(cr);
  double step = box.side() * 0.12;
  // Each stripe rises to the right across box.h, so starting that far left of the box makes the
  // first one meet the top left corner. The step must be above zero for the loop to end.
  for (double x = box.x - box.h; x < box.x + box.w; x += step) {
    cairo_move_to(cr, x, box.y + box.h);
    cairo_line_to(cr, x + box.h, box.y);
  }
  StrokeRgb(cr, kWhite, step * 0.18, 0.25);
  cairo_restore(cr);
  // Scattered stars say "rub here".
  double s = box.side();
  // The first two numbers place a star as fractions of width and height; the third is its outer
  // radius as a fraction of the side, so the stars keep their shape on a cover that is not square.
  for (auto [fx, fy, fr] : {std::tuple{0.2, 0.25, 0.05}, std::tuple{0.75, 0.2, 0.035}, std::tuple{0.5, 0.55, 0.07},
                            std::tuple{0.25, 0.8, 0.04}, std::tuple{0.82, 0.75, 0.05}}) {
    StarPath(cr, box.x + fx * box.w, box.y + fy * box.h, fr * s, fr * s * 0.42, 5);
    FillFlat(cr, kWhite, 0.75);
    cairo_new_path(cr);
  }
  RoundedRect(cr, box.Inset(std::max(1.0, s * 0.01)), r);
  StrokeRgb(cr, kSilver.dark, std::max(1.5, s * 0.015));
}

void DrawArrowDown(cairo_t* cr, const Box& box, const Tone& tone) {
  Box b = box.Inset(box.side() * 0.1);
  double line = OutlineFor(box);
  Shadowed(cr, ShadowFor(box), [&]() {
    double shaftW = b.w * 0.42, headY = b.y + b.h * 0.42;
    // The points go clockwise from the shaft's top left. In a body of 100 by 100 the shaft runs
    // from 29 to 71, and the head starts 42 down at full width and narrows to the tip at 100.
    PolygonPath(cr, {{b.cx() - shaftW / 2, b.y},
                     {b.cx() + shaftW / 2, b.y},
                     {b.cx() + shaftW / 2, headY},
                     {b.x + b.w, headY},
                     {b.cx(), b.y + b.h},
                     {b.x, headY},
                     {b.cx() - shaftW / 2, headY}});
    FillTone(cr, tone, b.y, b.y + b.h);
    Ink(cr, line);
  });
}

void DrawPanel(cairo_t* cr, const Box& box, const Tone& tone) {
  Box b = box.Inset(box.side() * 0.06);
  double r = std::min(b.side() * 0.18, 48.0), line = OutlineFor(box);
  Shadowed(cr, ShadowFor(box), [&]() {
    RoundedRect(cr, b, r);
    FillTone(cr, tone, b.y, b.y + b.h);
    Ink(cr, line);
    // Words sit anywhere on a panel, so its shine has no edge to cut them:
    // it fades out over the top half of the face instead of ending in a band.
    Box face = b.Inset(line);
    // On a very small panel the line can be wider than the radius, so the difference is held at
    // zero to keep the radius from going negative.
    RoundedRect(cr, face, std::max(0.0, r - line));
    // Below the halfway point the gradient simply carries on with its last, fully transparent
    // stop, so filling the whole face leaves the lower half unchanged.
    cairo_pattern_t* shine = cairo_pattern_create_linear(0, face.y, 0, face.y + face.h * 0.5);
    cairo_pattern_add_color_stop_rgba(shine, 0.0, 1, 1, 1, 0.22);
    cairo_pattern_add_color_stop_rgba(shine, 1.0, 1, 1, 1, 0.0);
    cairo_set_source(cr, shine);
    cairo_fill(cr);
    cairo_pattern_destroy(shine);
  });
}

void DrawProgress(cairo_t* cr, const Box& box, const Tone& tone) {
  Box b = box.Inset(box.h * 0.12);
  double line = OutlineFor(box);
  RoundedRect(cr, b, b.h / 2);
  FillFlat(cr, kShadow, 0.6);
  Ink(cr, line);
  // The fill always spans the full track, since no amount is passed in. The inset of 1.5 lines
  // keeps it clear of the ink, and half its own height as radius keeps its ends round like those
  // of the track.
  Box fill = b.Inset(line * 1.5);
  RoundedRect(cr, fill, fill.h / 2);
  FillTone(cr, tone, fill.y, fill.y + fill.h);
  cairo_new_path(cr);
  Gloss(cr, fill, fill.h / 2, 0.4);
}

}  // namespace art
