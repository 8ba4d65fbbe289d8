/*
 * Paints the pieces of the slot, wheel, dice and board games as cairo vector drawings whose
 * proportions derive from the box they are given. `DrawReelStrip` places symbols through
 * `DrawReelSymbol`, which in turn relies on `DrawIcon`; the other pieces are drawn on their own.
 * Most shapes are drawn inside a callback given to `Shadowed`, from back to front. The fill
 * helpers leave the current path in place so the outline can follow it; where no outline follows,
 * `cairo_new_path` drops the path before the next shape.
 */
#include "tools/art/GameArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/platform/DigitGroups.h"

namespace art {

using namespace palette;

namespace {

// 3.5 per cent of the box's side, held between 1.5 and 7: a side of 100 gives 3.5, a side of 20 is
// raised to 1.5 and a side of 400 is cut to 7.
double OutlineFor(const Box& b) { return std::clamp(b.side() * 0.035, 1.5, 7.0); }

// "Cash25" -> "$0.25": reel amounts of cash are cents.
std::string CashText(int cents) {
  // The cents are padded to two digits, so 1205 reads "$12.05".
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "$%d.%02d", cents / 100, cents % 100);
  return buffer;
}

// "Gold10000" -> "10,000": a comma between each group of three digits.
std::string GoldText(int amount) { return engine::GroupThousands(std::to_string(amount)); }

}  // namespace

// Exact names are tried first, so a bare "Gold" or "Cash" is just an icon, and only a name with
// something after that prefix reaches the amount drawing. A name that matches nothing becomes a
// star.
void DrawReelSymbol(cairo_t* cr, const Box& box, const std::string& name) {
  auto icon = [&](Icon i) { DrawIcon(cr, i, box); };
  if (name == "Gift") return icon(Icon::Gift);
  if (name == "Cash") return icon(Icon::CashStack);
  if (name == "Orange") return icon(Icon::Orange);
  if (name == "Diamond") return icon(Icon::Diamond);
  if (name == "Cherry") return icon(Icon::Cherry);
  if (name == "Gold") return icon(Icon::Coins);
  if (name == "Watermalen") return icon(Icon::Watermelon);
  if (name == "SSS" || name == "7") return icon(Icon::Seven);
  // An amount: the currency above, the number below.
  bool gold = name.rfind("Gold", 0) == 0, cash = name.rfind("Cash", 0) == 0;
  if (!gold && !cash) return icon(Icon::Star);
  // Both prefixes are four characters long, so the digits start at index 4: "Gold10000" gives
  // 10000. `atoi` yields 0 when no digits follow.
  int amount = std::atoi(name.c_str() + 4);
  Box s = box.Square();
  // The icon on top and the amount in the band just below it: close enough to
  // read as one symbol, clear of the icon so neither covers the other.
  DrawIcon(cr, gold ? Icon::Coins : Icon::Dollar, {s.x + s.w * 0.2, s.y, s.w * 0.6, s.h * 0.6});
  std::string text = gold ? GoldText(amount) : CashText(amount);
  // The band is a tenth wider than the square, 5 per cent over on each side. With a symbol of 128
  // on a strip 160 wide it takes 140.8, which still fits the strip.
  Box textBox{s.x - s.w * 0.05, s.y + s.h * 0.54, s.w * 1.1, s.h * 0.42};
  Shadowed(cr, {0, s.h * 0.015, s.h * 0.02, 0.3},
           [&]() { DrawBoldText(cr, text.c_str(), textBox, gold ? kGold : kGreen, kWhite, s.h * 0.07); });
}

void DrawReelStrip(cairo_t* cr, const Box& box, ReelSet set) {
  // The strip is shaded across only, so it joins itself seamlessly top to bottom.
  cairo_pattern_t* p = cairo_pattern_create_linear(box.x, 0, box.x + box.w, 0);
  Rgb edge = Mix(kCream, kSilver.dark, 0.55), mid = kWhite;
  cairo_pattern_add_color_stop_rgb(p, 0.0, edge.r, edge.g, edge.b);
  cairo_pattern_add_color_stop_rgb(p, 0.22, kCream.r, kCream.g, kCream.b);
  cairo_pattern_add_color_stop_rgb(p, 0.5, mid.r, mid.g, mid.b);
  cairo_pattern_add_color_stop_rgb(p, 0.78, kCream.r, kCream.g, kCream.b);
  cairo_pattern_add_color_stop_rgb(p, 1.0, edge.r, edge.g, edge.b);
  cairo_rectangle(cr, box.x, box.y, box.w, box.h);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);

  const auto& symbols = ReelSymbols(set);
  const double cell = box.h / symbols.size();
  // Limited by both the strip's width and the cell's height, so evenly spaced symbols keep a fifth
  // of a cell between them: cells of 160 on a strip 160 wide give symbols of 128.
  const double size = std::min(box.w * 0.8, cell * 0.8);
  cairo_save(cr);
  // The copies drawn a strip above and below reach past the box; the clip cuts them at its edges.
  cairo_rectangle(cr, box.x, box.y, box.w, box.h);
  cairo_clip(cr);
  // Thin rules halfway between neighbouring symbols.
  std::vector<double> centres;
  for (const auto& s : symbols) centres.push_back(ReelCentreFromTop(s.offsetY) * box.h);
  // The midpoints below need true neighbours, and the list is not assumed to be in order from top
  // to bottom.
  std::sort(centres.begin(), centres.end());
  for (size_t i = 0; i < centres.size(); ++i) {
    // The last symbol's neighbour is the first one a whole strip further down. With centres at 80
    // and 240 on a height of 320, the last rule falls at (240 + 400) / 2 = 320, and its copy one
    // strip up at 0, so each edge shows half of it.
    double next = i + 1 < centres.size() ? centres[i + 1] : centres[0] + box.h;
    double y = box.y + (centres[i] + next) / 2;
    for (double wrap : {-box.h, 0.0, box.h}) {
      cairo_move_to(cr, box.x, y + wrap);
      cairo_line_to(cr, box.x + box.w, y + wrap);
    }
  }
  // One stroke for the whole set of rules, so their translucent ink does not build up where copies
  // overlap.
  StrokeRgb(cr, kSilver.dark, std::max(1.0, box.w * 0.012), 0.45);
  // Each symbol is drawn once more a strip above and below, so one that
  // straddles the seam shows whole on both sides of it.
  for (const auto& s : symbols) {
    double cy = box.y + ReelCentreFromTop(s.offsetY) * box.h;
    for (double wrap : {-box.h, 0.0, box.h}) {
      double y = cy + wrap;
      // Skips copies that lie fully outside. A symbol reaches only size / 2 from `y`, so the test
      // on the full size leaves a margin.
      if (y + size < box.y || y - size > box.y + box.h) continue;
      DrawReelSymbol(cr, {box.cx() - size / 2, y - size / 2, size, size}, s.name);
    }
  }
  cairo_restore(cr);
}

void DrawWheelDisc(cairo_t* cr, const Box& box) {
  Box s = box.Square().Inset(box.side() * 0.03);
  double cx = s.cx(), cy = s.cy(), R = s.w / 2;
  double rim = R * 0.07, line = OutlineFor(box);
  // Adjacent sectors differ only while the sector count suits this cycle of four: with twelve,
  // sector 11 takes green and meets sector 0 in red.
  const Tone* tones[] = {&kRed, &kGold, &kBlue, &kGreen};
  const double step = 2 * kPi / kWheelSectors;
  Shadowed(cr, {0, R * 0.03, R * 0.04, 0.35}, [&]() {
    Circle(cr, cx, cy, R);
    FillTone(cr, kGold, cy - R, cy + R);
    Ink(cr, line);
    double inner = R - rim;
    for (int k = 0; k < kWheelSectors; ++k) {
      // Sector k is centred on k * step, so sector 0 spans -15 to 15 degrees when there are
      // twelve. Cairo's angle 0 points right and grows clockwise on the screen; shifting this
      // start would put the wheel out of line with the angles it is turned to.
      double a0 = k * step - step / 2, a1 = k * step + step / 2;
      cairo_move_to(cr, cx, cy);
      cairo_arc(cr, cx, cy, inner, a0, a1);
      cairo_close_path(cr);
      const Tone& t = *tones[k % 4];
      // Each sector is lit from the middle outward.
      cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, inner * 0.15, cx, cy, inner);
      cairo_pattern_add_color_stop_rgb(p, 0.0, t.light.r, t.light.g, t.light.b);
      cairo_pattern_add_color_stop_rgb(p, 0.6, t.mid.r, t.mid.g, t.mid.b);
      cairo_pattern_add_color_stop_rgb(p, 1.0, t.dark.r, t.dark.g, t.dark.b);
      cairo_set_source(cr, p);
      cairo_fill(cr);
      cairo_pattern_destroy(p);
    }
    // Dividers are drawn after all the sectors; drawn along with them, half of a line would vanish
    // under the next sector's fill.
    for (int k = 0; k < kWheelSectors; ++k) {
      double a = k * step + step / 2;
      cairo_move_to(cr, cx, cy);
      cairo_line_to(cr, cx + inner * std::cos(a), cy + inner * std::sin(a));
    }
    StrokeRgb(cr, kWhite, std::max(1.5, R * 0.018), 0.9);
    Circle(cr, cx, cy, inner);
    Ink(cr, line);
    // Studs on the rim between sectors.
    for (int k = 0; k < kWheelSectors; ++k) {
      double a = k * step + step / 2;
      Circle(cr, cx + (R - rim / 2) * std::cos(a), cy + (R - rim / 2) * std::sin(a), rim * 0.3);
      FillFlat(cr, kWhite);
      // Without this the next stud would be added to the path of the previous one.
      cairo_new_path(cr);
    }
  });
}

void DrawWheelRim(cairo_t* cr, const Box& box) {
  Box s = box.Square().Inset(box.side() * 0.03);
  double cx = s.cx(), cy = s.cy(), R = s.w / 2;
  double band = R * 0.1, line = OutlineFor(box);
  Shadowed(cr, {0, R * 0.03, R * 0.04, 0.35}, [&]() {
    // Even-odd fills just the ring between the two circles and leaves the middle open. Under the
    // winding rule, circles running the same way would fill the whole disc. The rule is part of
    // cairo's state, so it is set back before the bulbs are drawn.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    Circle(cr, cx, cy, R);
    Circle(cr, cx, cy, R - band);
    FillTone(cr, kRed, cy - R, cy + R);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_new_path(cr);
    Circle(cr, cx, cy, R);
    Ink(cr, line);
    Circle(cr, cx, cy, R - band);
    Ink(cr, line);
    // An even count, so the two alternating bulb colours still alternate where the ring closes.
    const int bulbs = 16;
    for (int i = 0; i < bulbs; ++i) {
      double a = i * 2 * kPi / bulbs;
      double x = cx + (R - band / 2) * std::cos(a), y = cy + (R - band / 2) * std::sin(a), r = band * 0.28;
      Circle(cr, x, y, r);
      FillBall(cr, i % 2 ? Tone{kWhite, kGlow, kGold.mid} : Tone{kGold.light, kGold.mid, kGold.dark}, x, y, r);
      Ink(cr, std::max(1.0, r * 0.25));
    }
  });
}

void DrawWheelPointer(cairo_t* cr, const Box& box) {
  Box b = box.Inset(box.side() * 0.08);
  double line = OutlineFor(box);
  double r = b.w / 2;
  Shadowed(cr, {0, line, line * 1.5, 0.35}, [&]() {
    // A rounded head with a point below it.
    cairo_move_to(cr, b.cx(), b.y + b.h);
    cairo_line_to(cr, b.x + b.w * 0.06, b.y + r * 1.15);
    // Runs clockwise from 153 to 387 degrees, over the top of the head from lower left to lower
    // right; closing the path then draws the right side down to the tip.
    cairo_arc(cr, b.cx(), b.y + r, r * 0.95, kPi * 0.85, kPi * 2.15);
    cairo_close_path(cr);
    FillTone(cr, kRed, b.y, b.y + b.h);
    Ink(cr, line);
    Circle(cr, b.cx(), b.y + r, r * 0.38);
    FillBall(cr, kGold, b.cx(), b.y + r, r * 0.38);
    Ink(cr, line * 0.8);
  });
}

void DrawWheelHub(cairo_t* cr, const Box& box) {
  Box s = box.Square().Inset(box.side() * 0.08);
  double line = OutlineFor(box);
  Shadowed(cr, {0, line, line * 1.5, 0.35}, [&]() {
    Circle(cr, s.cx(), s.cy(), s.w / 2);
    FillBall(cr, kGold, s.cx(), s.cy(), s.w / 2);
    Ink(cr, line);
    StarPath(cr, s.cx(), s.cy(), s.w * 0.3, s.w * 0.13, 5);
    FillFlat(cr, kGold.light);
    StrokeRgb(cr, kGold.dark, line * 0.7);
  });
}

void DrawDieFace(cairo_t* cr, const Box& box, int pips) {
  Box face = box.Square().Inset(box.side() * 0.07);
  double line = OutlineFor(box);
  Shadowed(cr, {0, face.w * 0.04, face.w * 0.05, 0.38}, [&]() {
    // A darker edge below gives the cube its depth.
    RoundedRect(cr, {face.x, face.y + face.h * 0.06, face.w, face.h * 0.94}, face.w * 0.2);
    FillFlat(cr, kIvoryEdge);
    Ink(cr, line);
    Box top{face.x, face.y, face.w, face.h * 0.94};
    RoundedRect(cr, top, face.w * 0.2);
    FillTone(cr, kIvory, top.y, top.y + top.h);
    Ink(cr, line);
    // The top is slightly wider than it is high, so the pips are laid out in its square to keep
    // their spacing even.
    DrawDiePips(cr, top.Square(), pips, kRed.mid);
    Gloss(cr, top.Inset(line), face.w * 0.18, 0.35);
  });
}

void DrawBrick(cairo_t* cr, const Box& box, const Tone& tone, Icon icon, bool withIcon) {
  Box b = box.Inset(box.side() * 0.05);
  double line = OutlineFor(box), lip = b.h * 0.1, r = b.side() * 0.2;
  // Shorter than the brick by the lip, so the dark body drawn first shows below it as the brick's
  // thickness.
  Box face{b.x, b.y, b.w, b.h - lip};
  Shadowed(cr, {0, line * 0.8, line * 1.2, 0.32}, [&]() {
    RoundedRect(cr, b, r);
    FillFlat(cr, tone.dark);
    Ink(cr, line);
    RoundedRect(cr, face, r);
    FillTone(cr, tone, face.y, face.y + face.h);
    Ink(cr, line);
    Box inner = face.Inset(face.side() * 0.1);
    RoundedRect(cr, inner, r * 0.6);
    FillFlat(cr, tone.light, 0.45);
    cairo_new_path(cr);
    Gloss(cr, face.Inset(line), r, 0.3);
  });
  // Drawn last so that it lies over the gloss, and outside the brick's own shadow group. `icon` is
  // ignored when `withIcon` is false.
  if (withIcon) DrawIcon(cr, icon, face.Inset(face.side() * 0.12));
}

void DrawPawn(cairo_t* cr, const Box& box) {
  Box s = box.Square().Inset(box.side() * 0.08);
  double line = OutlineFor(box);
  Shadowed(cr, {0, line, line * 1.5, 0.4}, [&]() {
    // From here on, coordinates and ink widths are in hundredths of the square, so `line` only
    // sizes the shadow.
    UnitSquare unit(cr, s);
    Ellipse(cr, 50, 88, 32, 9);
    FillTone(cr, kRed, 79, 97);
    Ink(cr, 4);
    // The order base, body, head hides the joins: the body's foot at 86 lies over the base, which
    // spans 79 to 97, and the head, spanning 9 to 47, covers the body's top at 44.
    cairo_move_to(cr, 30, 86);
    cairo_curve_to(cr, 34, 66, 40, 52, 44, 44);
    cairo_line_to(cr, 56, 44);
    cairo_curve_to(cr, 60, 52, 66, 66, 70, 86);
    cairo_close_path(cr);
    FillTone(cr, kRed, 44, 86);
    Ink(cr, 4);
    Circle(cr, 50, 28, 19);
    FillBall(cr, kRed, 50, 28, 19);
    Ink(cr, 4);
    Ellipse(cr, 43, 21, 6, 4);
    FillFlat(cr, kWhite, 0.7);
    cairo_new_path(cr);
  });
}

}  // namespace art
