/*
 * Paints small cartoon pictures with cairo: DrawIcon picks one painter by enum value and DrawCharm
 * one by index, and both wrap the call in a UnitSquare so the painters can use fixed coordinates
 * in a 100 by 100 square. Each painter works back to front, so statement order is layering order.
 * The shape helpers append to cairo's current path and the fills leave it in place for an outline
 * to follow; a shape that gets no outline is therefore dropped with cairo_new_path, or it would
 * join the next one. DrawCoin, DrawBoldText and DrawDiePips work in the caller's own coordinates.
 */
#include "tools/art/Icons.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>

namespace art {

using namespace palette;

namespace {

constexpr double kLine = 3.6;  // outline width in unit space

// A four-pointed white glint whose tips lie `r` from the centre. Both control points of each curve
// sit on the same spot, 0.12 r out on the diagonal, which pulls the sides in towards the middle.
// With r = 40 at (50, 50) the upper right side bends towards (54.8, 45.2).
void Spark(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, cy - r);
  cairo_curve_to(cr, cx + r * 0.12, cy - r * 0.12, cx + r * 0.12, cy - r * 0.12, cx + r, cy);
  cairo_curve_to(cr, cx + r * 0.12, cy + r * 0.12, cx + r * 0.12, cy + r * 0.12, cx, cy + r);
  cairo_curve_to(cr, cx - r * 0.12, cy + r * 0.12, cx - r * 0.12, cy + r * 0.12, cx - r, cy);
  cairo_curve_to(cr, cx - r * 0.12, cy - r * 0.12, cx - r * 0.12, cy - r * 0.12, cx, cy - r);
  cairo_close_path(cr);
  FillFlat(cr, kWhite);
  cairo_new_path(cr);
}

// A translucent white ellipse for a shine. It clears the path afterwards, so callers can start
// their next shape or end right after it.
void Highlight(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.7) {
  Ellipse(cr, cx, cy, rx, ry);
  FillFlat(cr, kWhite, alpha);
  cairo_new_path(cr);
}

// The two lower coins come first so that the upper one, larger and drawn last, overlaps both.
void DrawCoins(cairo_t* cr) {
  DrawCoin(cr, 31, 62, 25, kGold, true);
  DrawCoin(cr, 69, 62, 25, kGold, true);
  DrawCoin(cr, 50, 42, 29, kGold, true);
  Spark(cr, 76, 24, 8);
}

// One note of a bundle, drawn around the origin.
void Note(cairo_t* cr, double w, double h) {
  // The note is centred on the origin, so the caller places and tilts it by moving the coordinate
  // system first.
  Box b{-w / 2, -h / 2, w, h};
  RoundedRect(cr, b, 5);
  FillTone(cr, kCash, b.y, b.y + b.h);
  Ink(cr, kLine);
  RoundedRect(cr, b.Inset(5), 3);
  StrokeRgb(cr, kCash.light, 2.2);
  Ellipse(cr, 0, 0, h * 0.3, h * 0.3);
  FillFlat(cr, kCash.light);
  cairo_new_path(cr);
  Label(cr, "$", {-h * 0.3, -h * 0.3, h * 0.6, h * 0.6}, kCash.dark, kCash.dark, 0);
}

// Three notes fan out from one pivot at (50, 58), the last one in front. The two rear notes have
// their own save and restore, so their tilts do not add up.
void DrawCashStack(cairo_t* cr) {
  cairo_save(cr);
  cairo_translate(cr, 50, 58);
  cairo_save(cr);
  cairo_rotate(cr, -0.28);
  cairo_translate(cr, -2, -12);
  Note(cr, 76, 44);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_rotate(cr, -0.12);
  cairo_translate(cr, 0, -4);
  Note(cr, 76, 44);
  cairo_restore(cr);
  // This tilt is applied to the outer state on purpose: the front note and the paper band both
  // inherit it and stay aligned until the outer restore.
  cairo_rotate(cr, 0.04);
  cairo_translate(cr, 0, 6);
  Note(cr, 78, 46);
  // The paper band round the bundle, off to one side so the dollar shows.
  RoundedRect(cr, {-30, -25, 13, 50}, 3);
  // The gradient runs from -25 to 25, the top and bottom of the band in the tilted frame.
  FillTone(cr, kGold, -25, 25);
  Ink(cr, kLine);
  cairo_restore(cr);
  Spark(cr, 80, 22, 8);
}

void DrawDollar(cairo_t* cr) {
  Circle(cr, 50, 50, 40);
  FillBall(cr, kGreen, 50, 50, 40);
  Ink(cr, kLine);
  Circle(cr, 50, 50, 31);
  StrokeRgb(cr, kGreen.light, 3);
  Label(cr, "$", {30, 24, 40, 52}, kWhite, kGreen.dark, 5);
  Highlight(cr, 34, 28, 9, 5, 0.55);
}

// A gem: a flat table on top, a girdle, and a point at the bottom.
void Gem(cairo_t* cr, const Tone& tone) {
  // The three heights are shared by the body, the facets and the outline, so the facets keep
  // meeting at the same corners when one of them changes. The outline repeats the body polygon
  // after the facets, because their fills reach the gem's edge and would cover the inner half of
  // an earlier stroke.
  const double tableY = 24, girdleY = 42, culetY = 88;
  // Body.
  PolygonPath(cr, {{30, tableY}, {70, tableY}, {90, girdleY}, {50, culetY}, {10, girdleY}});
  FillTone(cr, tone, tableY, culetY);
  cairo_new_path(cr);
  // Crown facets: a bright table band and darker side bands.
  PolygonPath(cr, {{30, tableY}, {70, tableY}, {62, girdleY}, {38, girdleY}});
  FillFlat(cr, tone.light, 0.9);
  cairo_new_path(cr);
  // Pavilion facets.
  PolygonPath(cr, {{38, girdleY}, {62, girdleY}, {50, culetY}});
  FillFlat(cr, tone.mid, 0.85);
  cairo_new_path(cr);
  PolygonPath(cr, {{62, girdleY}, {90, girdleY}, {50, culetY}});
  FillFlat(cr, tone.dark, 0.55);
  cairo_new_path(cr);
  // Facet lines.
  cairo_move_to(cr, 10, girdleY);
  cairo_line_to(cr, 90, girdleY);
  cairo_move_to(cr, 30, tableY);
  cairo_line_to(cr, 38, girdleY);
  cairo_line_to(cr, 50, culetY);
  cairo_line_to(cr, 62, girdleY);
  cairo_line_to(cr, 70, tableY);
  // All the facet lines are gathered in one path and stroked once, so the translucent colour does
  // not darken where they meet.
  StrokeRgb(cr, tone.dark, 1.8, 0.6);
  // Outline.
  PolygonPath(cr, {{30, tableY}, {70, tableY}, {90, girdleY}, {50, culetY}, {10, girdleY}});
  Ink(cr, kLine);
  // Shine.
  PolygonPath(cr, {{34, 28}, {46, 28}, {42, 38}, {30, 38}});
  FillFlat(cr, kWhite, 0.8);
  cairo_new_path(cr);
  Spark(cr, 80, 20, 9);
}

void DrawStarCoin(cairo_t* cr) {
  Circle(cr, 50, 52, 40);
  FillBall(cr, kPurple, 50, 52, 40);
  Ink(cr, kLine);
  Circle(cr, 50, 52, 32);
  StrokeRgb(cr, kPurple.light, 3);
  // The star is centred at y 54, two units below the disc, because a five-pointed star reaches
  // less far down than up.
  StarPath(cr, 50, 54, 25, 11, 5);
  FillTone(cr, kGold, 30, 78);
  Ink(cr, 3);
  Highlight(cr, 34, 30, 9, 5, 0.5);
}

void DrawCherry(cairo_t* cr) {
  // Stems meet under a leaf.
  cairo_move_to(cr, 33, 64);
  cairo_curve_to(cr, 36, 42, 46, 26, 58, 16);
  cairo_move_to(cr, 68, 58);
  cairo_curve_to(cr, 64, 40, 60, 28, 58, 16);
  // The stems are stroked twice along the same curves, first 8 wide in ink and then 3.5 wide in
  // green, which leaves an ink rim of 2.25 on each side. The curves have to be built again because
  // the stroke uses up the path. Any change to one set must be made to the other.
  StrokeRgb(cr, kInk, 8);
  cairo_move_to(cr, 33, 64);
  cairo_curve_to(cr, 36, 42, 46, 26, 58, 16);
  cairo_move_to(cr, 68, 58);
  cairo_curve_to(cr, 64, 40, 60, 28, 58, 16);
  StrokeRgb(cr, kGreen.dark, 3.5);
  cairo_move_to(cr, 58, 17);
  cairo_curve_to(cr, 66, 6, 84, 8, 88, 16);
  cairo_curve_to(cr, 80, 26, 64, 26, 58, 17);
  cairo_close_path(cr);
  FillTone(cr, kGreen, 6, 26);
  Ink(cr, 3);
  // The cherries are drawn last so that they cover the lower ends of the stems, which start inside
  // them.
  for (auto [x, y] : {std::pair{32.0, 70.0}, std::pair{68.0, 64.0}}) {
    Circle(cr, x, y, 19);
    FillBall(cr, kRed, x, y, 19);
    Ink(cr, kLine);
    Highlight(cr, x - 7, y - 7, 5, 3.5);
  }
}

void DrawOrange(cairo_t* cr) {
  // The fruit comes first, then the dimples and the shine, and the stalk and leaf last so that
  // they lie over its top edge.
  Circle(cr, 50, 56, 36);
  FillBall(cr, kOrange, 50, 56, 36);
  Ink(cr, kLine);
  // Peel dimples.
  for (auto [x, y] : {std::pair{40.0, 66.0}, std::pair{60.0, 72.0}, std::pair{66.0, 54.0}, std::pair{48.0, 80.0},
                      std::pair{32.0, 54.0}, std::pair{72.0, 66.0}}) {
    Circle(cr, x, y, 1.6);
    FillFlat(cr, kOrange.dark, 0.6);
    cairo_new_path(cr);
  }
  Highlight(cr, 36, 40, 9, 6, 0.6);
  // Stalk and leaf.
  cairo_move_to(cr, 50, 22);
  cairo_line_to(cr, 50, 28);
  StrokeRgb(cr, kInk, 5);
  cairo_move_to(cr, 50, 23);
  cairo_curve_to(cr, 56, 10, 74, 8, 80, 14);
  cairo_curve_to(cr, 72, 26, 58, 28, 50, 23);
  cairo_close_path(cr);
  FillTone(cr, kGreen, 8, 28);
  Ink(cr, 3);
}

void DrawWatermelon(cairo_t* cr) {
  cairo_save(cr);
  cairo_translate(cr, 50, 34);
  cairo_rotate(cr, -0.18);
  // Builds a half disc with its flat side on the local x axis. Cairo's y axis points down, so the
  // arc from 0 to pi is the lower half. Calling it with 44, 37 and 33 nests rind, pith and flesh
  // around one centre.
  auto half = [&](double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, r, 0, kPi);
    cairo_close_path(cr);
  };
  half(44);
  FillTone(cr, kGreen, 0, 44);
  Ink(cr, kLine);
  half(37);
  FillFlat(cr, kCream);
  cairo_new_path(cr);
  half(33);
  FillTone(cr, kRed, 0, 33);
  cairo_new_path(cr);
  for (auto [x, y] : {std::pair{-18.0, 10.0}, std::pair{0.0, 14.0}, std::pair{18.0, 10.0}, std::pair{-9.0, 22.0},
                      std::pair{9.0, 22.0}}) {
    Ellipse(cr, x, y, 2.2, 3.4);
    FillFlat(cr, kInk);
    cairo_new_path(cr);
  }
  cairo_move_to(cr, -33, 2);
  cairo_line_to(cr, 33, 2);
  StrokeRgb(cr, kWhite, 2.5, 0.5);
  // The outline is drawn a second time because the pith, the flesh and the pale line have painted
  // over the lower half of the first stroke along the flat edge.
  half(44);
  Ink(cr, kLine);
  cairo_restore(cr);
}

void DrawSeven(cairo_t* cr) {
  cairo_save(cr);
  cairo_translate(cr, 50, 52);
  cairo_rotate(cr, -0.08);
  // The box is centred on the translated origin, so the tilt turns the digit about its own middle.
  DrawBoldText(cr, "7", {-34, -40, 68, 80}, kRed, kGold.light, 10);
  cairo_restore(cr);
  Spark(cr, 78, 20, 9);
  Spark(cr, 22, 78, 6);
}

// A ticket with notched ends, drawn around the origin.
void TicketPath(cairo_t* cr, double w, double h) {
  // Walks the outline clockwise from the top left. Cairo joins the current point to the start of
  // each arc with a straight line, so the side edges need no line_to of their own. The notches use
  // cairo_arc_negative to bulge inwards; for h = 54 their radius is 8.64. Corner radius plus notch
  // radius must stay below h / 2, here 13.64 against 27, or the side edges would run backwards.
  double x = -w / 2, y = -h / 2, notch = h * 0.16, r = 5;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, x + r, y);
  cairo_line_to(cr, x + w - r, y);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc_negative(cr, x + w, 0, notch, -kPi / 2, kPi / 2);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_line_to(cr, x + r, y + h);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc_negative(cr, x, 0, notch, kPi / 2, -kPi / 2);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

// A dashed tear line across a ticket centred on the origin, stopping 6 short of each edge: for h =
// 54 it runs from -21 to 21. The save and restore keep the dash pattern from leaking into later
// strokes.
void Perforation(cairo_t* cr, double x, double h) {
  cairo_save(cr);
  double dash[] = {3.5, 3.5};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_move_to(cr, x, -h / 2 + 6);
  cairo_line_to(cr, x, h / 2 - 6);
  StrokeRgb(cr, kCream, 2.2, 0.9);
  cairo_restore(cr);
}

void DrawScratchTicket(cairo_t* cr) {
  cairo_save(cr);
  cairo_translate(cr, 50, 52);
  cairo_rotate(cr, -0.22);
  TicketPath(cr, 86, 54);
  // The gradient limits are half the ticket height, so they must change along with the 54 passed
  // to TicketPath.
  FillTone(cr, kOrange, -27, 27);
  Ink(cr, kLine);
  Perforation(cr, -22, 54);
  // The silver field: three spots to match, the first rubbed off to a coin.
  Box field{-14, -16, 46, 32};
  RoundedRect(cr, field, 5);
  FillFlat(cr, kCream);
  Ink(cr, 2.6);
  for (int i = 0; i < 3; ++i) {
    // The spots land at x = -5.5, 9 and 23.5, which is symmetric about 9, the middle of the field
    // that spans -14 to 32.
    double x = -5.5 + i * 14.5;
    if (i == 0) {
      DrawCoin(cr, x, 0, 6.2, kGold, false);
    } else {
      Circle(cr, x, 0, 6.5);
      FillBall(cr, kSilver, x, 0, 6.5);
      StrokeRgb(cr, kSilver.dark, 1.6);
    }
  }
  StarPath(cr, -33, 0, 8, 3.6, 5);
  FillFlat(cr, kCream);
  cairo_new_path(cr);
  cairo_restore(cr);
}

void DrawWheelTicket(cairo_t* cr) {
  cairo_save(cr);
  cairo_translate(cr, 50, 52);
  cairo_rotate(cr, -0.22);
  TicketPath(cr, 86, 54);
  FillTone(cr, kBlue, -27, 27);
  Ink(cr, kLine);
  Perforation(cr, -22, 54);
  // A small wheel on the ticket.
  const Tone* tones[] = {&kRed, &kGold, &kGreen, &kPurple, &kOrange, &kCyan};
  for (int i = 0; i < 6; ++i) {
    // Starting at the centre turns the arc into a wedge: cairo adds the line out to the arc's
    // start, and closing the path adds the line back. Each wedge covers 60 degrees.
    cairo_move_to(cr, 9, 0);
    cairo_arc(cr, 9, 0, 18, i * kPi / 3, (i + 1) * kPi / 3);
    cairo_close_path(cr);
    FillFlat(cr, tones[i]->mid);
    cairo_new_path(cr);
  }
  Circle(cr, 9, 0, 18);
  Ink(cr, 2.8);
  Circle(cr, 9, 0, 4.5);
  FillFlat(cr, kGold.light);
  Ink(cr, 2);
  StarPath(cr, -33, 0, 8, 3.6, 5);
  FillFlat(cr, kCream);
  cairo_new_path(cr);
  cairo_restore(cr);
}

// Layers from back to front: box, bow loops, lid, ribbon, knot, gloss. The lid spans y 34 to 50
// and so overlaps the top 4 units of the box, which leaves no gap between them.
void DrawGift(cairo_t* cr) {
  Box body{18, 46, 64, 42};
  RoundedRect(cr, body, 5);
  FillTone(cr, kRed, body.y, body.y + body.h);
  Ink(cr, kLine);
  Box lid{12, 34, 76, 16};
  // Bow loops behind the lid.
  for (int side : {-1, 1}) {
    // `side` mirrors the loop about x = 50. Both ends of the curve lie at or above the lid's top
    // edge region, and the lid's fill and outline then cover the base.
    cairo_move_to(cr, 50, 34);
    cairo_curve_to(cr, 50 + side * 10, 10, 50 + side * 34, 12, 50 + side * 26, 32);
    cairo_close_path(cr);
    FillTone(cr, kGold, 12, 34);
    Ink(cr, 3.2);
  }
  RoundedRect(cr, lid, 4);
  FillTone(cr, kRed, lid.y, lid.y + lid.h);
  Ink(cr, kLine);
  // Ribbons.
  Box down{43, 34, 14, 54};
  cairo_rectangle(cr, down.x, down.y, down.w, down.h);
  FillTone(cr, kGold, down.y, down.y + down.h);
  Ink(cr, 3);
  Circle(cr, 50, 33, 6);
  FillFlat(cr, kGold.mid);
  Ink(cr, 3);
  Gloss(cr, lid, 4, 0.35);
  Spark(cr, 84, 56, 7);
}

}  // namespace

void DrawDiePips(cairo_t* cr, const Box& face, int pips, Rgb pip) {
  // Pip positions on a 3 x 3 grid, numbered row by row 0..8.
  static const int layouts[6][7] = {{4, -1},          {0, 8, -1},          {0, 4, 8, -1},
                                    {0, 2, 6, 8, -1}, {0, 2, 4, 6, 8, -1}, {0, 2, 3, 5, 6, 8, -1}};
  // Out of range counts are pulled to the nearest valid face: 0 draws one pip and 9 draws six.
  int n = std::clamp(pips, 1, 6) - 1;
  double step = face.w * 0.28, r = face.w * 0.095;
  // The -1 ends each list. Without it the loop would go on into the unset entries, which are zero,
  // and put extra pips in the top left cell.
  for (int k = 0; k < 7 && layouts[n][k] >= 0; ++k) {
    int cell = layouts[n][k];
    // Splits the cell number into column and row, each shifted to -1, 0 or 1 about the centre.
    // Cell 6 is column 0, row 2, so it lies one step left and one step below.
    double x = face.cx() + (cell % 3 - 1) * step, y = face.cy() + (cell / 3 - 1) * step;
    Circle(cr, x, y, r);
    FillFlat(cr, pip);
    cairo_new_path(cr);
  }
}

namespace {

void DrawDieIcon(cairo_t* cr) {
  cairo_save(cr);
  cairo_translate(cr, 50, 52);
  cairo_rotate(cr, 0.18);
  // Centred on the origin so that the rotation turns the die in place; the pips are drawn before
  // the restore and tilt with it.
  Box face{-34, -34, 68, 68};
  RoundedRect(cr, face, 14);
  FillTone(cr, kIvory, face.y, face.y + face.h);
  Ink(cr, kLine);
  DrawDiePips(cr, face, 5, kRed.mid);
  cairo_restore(cr);
}

// `lit` changes nothing but which bulbs of the crown are white, so the two faces share one outline
// and can be swapped in place.
void DrawSlotMachine(cairo_t* cr, bool lit) {
  // Lever.
  cairo_move_to(cr, 84, 62);
  cairo_line_to(cr, 92, 62);
  cairo_line_to(cr, 92, 30);
  StrokeRgb(cr, kInk, 7);
  cairo_move_to(cr, 84, 62);
  cairo_line_to(cr, 92, 62);
  cairo_line_to(cr, 92, 30);
  StrokeRgb(cr, kSilver.mid, 3.2);
  Circle(cr, 92, 26, 6.5);
  FillBall(cr, kRed, 92, 26, 6.5);
  Ink(cr, 3);
  // Cabinet with its crown.
  Box cabinet{10, 30, 76, 62};
  RoundedRect(cr, cabinet, 10);
  FillTone(cr, kRed, cabinet.y, cabinet.y + cabinet.h);
  Ink(cr, kLine);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 48, 34, 30, kPi, 2 * kPi);
  cairo_close_path(cr);
  FillTone(cr, kGold, 4, 34);
  Ink(cr, kLine);
  for (int i = 0; i < 5; ++i) {
    // Spreads five bulbs over the upper half circle at the middle of five equal slices. For i = 2
    // the angle is 270 degrees, which puts the bulb at the top, (48, 13).
    double a = kPi + (i + 0.5) * kPi / 5;
    Circle(cr, 48 + 21 * std::cos(a), 34 + 21 * std::sin(a), 3.6);
    // Lit turns on bulbs 0, 2 and 4, unlit turns on 1 and 3, so each bulb changes between the two
    // faces.
    bool on = lit ? i % 2 == 0 : i % 2 == 1;
    FillFlat(cr, on ? kWhite : kGold.dark);
    cairo_new_path(cr);
  }
  // The window and its three sevens.
  Box window{17, 42, 62, 30};
  RoundedRect(cr, window, 5);
  FillFlat(cr, kCream);
  Ink(cr, 3);
  for (int i = 0; i < 3; ++i) {
    Box cell{window.x + 2 + i * 19.4, window.y + 3, 19.4, window.h - 6};
    Label(cr, "7", cell.Inset(2.5, 1.5), kRed.mid, kRed.mid, 0);
    // A divider is drawn at the left edge of a cell, so the first cell is skipped and only the two
    // inner borders get one.
    if (i > 0) {
      cairo_move_to(cr, cell.x, window.y + 2);
      cairo_line_to(cr, cell.x, window.y + window.h - 2);
      StrokeRgb(cr, kInk, 1.6, 0.5);
    }
  }
  Box tray{22, 78, 52, 8};
  RoundedRect(cr, tray, 4);
  FillFlat(cr, kRed.dark);
  cairo_new_path(cr);
}

// The door into the mini-games: an arched gold frame under a "GAMES" sign,
// the door standing ajar on a lit room where a die and a wheel wait. The two
// faces swap which bulbs of the arch are on, so the entry blinks without
// changing shape.
void DrawGameDoor(cairo_t* cr, bool lit) {
  // Besides the bulbs, `lit` whitens the core of the room's glow and strengthens the light on the
  // threshold.
  const double cx = 50, archY = 44;
  auto arch = [&](double left, double right, double bottom) {
    // The radius comes from the width while the centre stays at `cx`, so `left` and `right` must
    // be symmetric about 50. The frame, 14 to 86, has radius 36 and its top at 44 - 36 = 8, where
    // its gradient starts.
    const double r = (right - left) / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, left, bottom);
    cairo_line_to(cr, left, archY);
    cairo_arc(cr, cx, archY, r, kPi, 2 * kPi);
    cairo_line_to(cr, right, bottom);
    cairo_close_path(cr);
  };
  // Frame.
  arch(14, 86, 95);
  FillTone(cr, kGold, 8, 95);
  Ink(cr, kLine);
  // The room beyond, bright where the light comes from.
  arch(25, 75, 92);
  cairo_save(cr);
  // Clipping with preserve keeps the arch as the current path, so the fill below can use it again.
  // The clip then holds the two small icons inside the doorway.
  cairo_clip_preserve(cr);
  cairo_pattern_t* room = cairo_pattern_create_radial(58, 62, 4, 58, 62, 42);
  Rgb core = lit ? kWhite : kGlow, edge = kOrange.mid;
  cairo_pattern_add_color_stop_rgb(room, 0.0, core.r, core.g, core.b);
  cairo_pattern_add_color_stop_rgb(room, 0.55, kGlow.r, kGlow.g, kGlow.b);
  cairo_pattern_add_color_stop_rgb(room, 1.0, edge.r, edge.g, edge.b);
  cairo_set_source(cr, room);
  cairo_fill(cr);
  // The context holds its own reference to the pattern after cairo_set_source, so this one can be
  // released here.
  cairo_pattern_destroy(room);
  // Calls back into DrawIcon with a box given in unit coordinates, so the small icon is nested in
  // this one's scale. Neither icon used here draws the door, so the recursion stops after one
  // level.
  DrawIcon(cr, Icon::Wheel, {47, 38, 26, 26}, false);
  DrawIcon(cr, Icon::Die, {50, 64, 22, 22}, false);
  cairo_restore(cr);
  // The doorway is built again because the fill consumed the path. It is outlined after the
  // restore, since the clip would have cut off the outer half of the stroke.
  arch(25, 75, 92);
  Ink(cr, 3);
  // The door leaf, swung open toward the viewer on its left hinges.
  PolygonPath(cr, {{25, 92}, {25, 46}, {44, 38}, {44, 97}});
  FillTone(cr, kRed, 38, 97);
  Ink(cr, 3);
  PolygonPath(cr, {{29, 86}, {29, 52}, {40, 47}, {40, 90}});
  StrokeRgb(cr, kRed.dark, 2.2);
  Circle(cr, 39.5, 68, 2.6);
  FillBall(cr, kGold, 39.5, 68, 2.6);
  Ink(cr, 1.6);
  // Light spilling over the threshold.
  PolygonPath(cr, {{44, 92}, {75, 92}, {84, 98}, {46, 98}});
  FillFlat(cr, kGlow, lit ? 0.85 : 0.55);
  cairo_new_path(cr);
  // Bulbs round the arch, every other one on.
  for (int i = 0; i < 7; ++i) {
    const double a = kPi + (i + 0.5) * kPi / 7;
    // The radius 30.5 is halfway between the doorway's 25 and the frame's 36, which centres the
    // bulbs on the gold band. The middle bulb, i = 3, falls at (50, 13.5) and is covered by the
    // sign drawn afterwards.
    const double x = cx + 30.5 * std::cos(a), y = archY + 30.5 * std::sin(a);
    const bool on = lit ? i % 2 == 0 : i % 2 == 1;
    Circle(cr, x, y, 3.2);
    FillFlat(cr, on ? kWhite : kGold.dark);
    cairo_new_path(cr);
  }
  // The sign across the top of the arch.
  Box sign{22, 2, 56, 17};
  RoundedRect(cr, sign, 6);
  FillTone(cr, kPurple, sign.y, sign.y + sign.h);
  Ink(cr, 3);
  Label(cr, "GAMES", sign.Inset(5, 3), kWhite, kInk, 0);
}

void DrawWheelIcon(cairo_t* cr) {
  const Tone* tones[] = {&kRed, &kGold, &kBlue, &kGreen, &kPurple, &kOrange, &kPink, &kCyan};
  for (int i = 0; i < 8; ++i) {
    cairo_move_to(cr, 50, 54);
    // Turning the sectors back by half a sector centres sector i on i * 45 degrees. Sector 6, the
    // pink one, is then centred at 270 degrees, straight under the pointer, instead of a border
    // being there.
    cairo_arc(cr, 50, 54, 36, i * kPi / 4 - kPi / 8, (i + 1) * kPi / 4 - kPi / 8);
    cairo_close_path(cr);
    FillFlat(cr, tones[i]->mid);
    cairo_new_path(cr);
  }
  Circle(cr, 50, 54, 36);
  // The gold ring is 7 wide around radius 36, so it covers the outer ends of the wedges from 32.5
  // to 39.5.
  StrokeRgb(cr, kGold.mid, 7);
  Circle(cr, 50, 54, 40);
  Ink(cr, kLine);
  Circle(cr, 50, 54, 7);
  FillBall(cr, kGold, 50, 54, 7);
  Ink(cr, 3);
  // The pointer at the top.
  PolygonPath(cr, {{41, 8}, {59, 8}, {50, 24}});
  FillTone(cr, kRed, 8, 24);
  Ink(cr, 3);
}

void DrawEnergy(cairo_t* cr) {
  PolygonPath(cr, {{58, 6}, {22, 56}, {46, 56}, {38, 94}, {78, 40}, {54, 40}});
  FillTone(cr, kGold, 6, 94);
  Ink(cr, kLine);
}

void DrawLock(cairo_t* cr) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, 50, 40, 20, kPi, 2 * kPi);
  // The shackle is an ink arc 15 wide with a silver one 8 wide on top, leaving a rim of 3.5 on
  // each side. The silver legs reach down to y 48, past the body's top at 44, and the body drawn
  // next hides their ends.
  StrokeRgb(cr, kInk, 15);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 50, 40, 20, kPi, 2 * kPi);
  StrokeRgb(cr, kSilver.mid, 8);
  cairo_move_to(cr, 30, 40);
  cairo_line_to(cr, 30, 48);
  cairo_move_to(cr, 70, 40);
  cairo_line_to(cr, 70, 48);
  StrokeRgb(cr, kSilver.mid, 8);
  Box body{16, 44, 68, 48};
  RoundedRect(cr, body, 10);
  FillTone(cr, kGold, body.y, body.y + body.h);
  Ink(cr, kLine);
  Circle(cr, 50, 63, 7);
  FillFlat(cr, kInk);
  cairo_new_path(cr);
  cairo_move_to(cr, 50, 64);
  cairo_line_to(cr, 50, 80);
  StrokeRgb(cr, kInk, 6);
  Gloss(cr, body, 10, 0.35);
}

void DrawGear(cairo_t* cr) {
  const int teeth = 8;
  cairo_new_sub_path(cr);
  for (int i = 0; i < teeth * 4; ++i) {
    // Each tooth takes four points 11.25 degrees apart: two at radius 42 for its tip and two at 32
    // for the gap. The first point is straight up at (50, 8); with no current point, cairo treats
    // that first line_to as a move_to.
    double a = i * 2 * kPi / (teeth * 4) - kPi / 2;
    double r = (i % 4 == 0 || i % 4 == 1) ? 42 : 32;
    cairo_line_to(cr, 50 + r * std::cos(a), 50 + r * std::sin(a));
  }
  cairo_close_path(cr);
  Circle(cr, 50, 50, 13);
  // The hub circle is in the same path as the teeth, and the even-odd rule turns it into a hole.
  // The rule is set back to winding right after the fill, because painters that overlap shapes in
  // one path, such as DrawHand, need the overlaps filled.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  FillTone(cr, kSilver, 8, 92);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  Ink(cr, kLine);
}

void DrawClock(cairo_t* cr) {
  Circle(cr, 50, 52, 40);
  FillTone(cr, kBlue, 12, 92);
  Ink(cr, kLine);
  Circle(cr, 50, 52, 31);
  FillFlat(cr, kWhite);
  Ink(cr, 2.5);
  // Both hands start at the centre and share one stroke; they show roughly four o'clock. The red
  // cap drawn next hides where they join.
  cairo_move_to(cr, 50, 52);
  cairo_line_to(cr, 50, 30);
  cairo_move_to(cr, 50, 52);
  cairo_line_to(cr, 65, 60);
  StrokeRgb(cr, kInk, 5);
  Circle(cr, 50, 52, 4);
  FillFlat(cr, kRed.mid);
  cairo_new_path(cr);
}

void DrawStar(cairo_t* cr) {
  StarPath(cr, 50, 54, 44, 20, 5);
  FillTone(cr, kGold, 10, 92);
  Ink(cr, kLine);
  StarPath(cr, 50, 54, 30, 13, 5);
  StrokeRgb(cr, kGold.light, 2.5, 0.8);
}

void DrawVideo(cairo_t* cr) {
  Box body{8, 28, 60, 46};
  RoundedRect(cr, body, 9);
  FillTone(cr, kPaper, body.y, body.y + body.h);
  Ink(cr, kLine);
  PolygonPath(cr, {{70, 44}, {92, 32}, {92, 70}, {70, 58}});
  FillTone(cr, kPaper, 32, 70);
  Ink(cr, kLine);
  PolygonPath(cr, {{30, 38}, {50, 51}, {30, 64}});
  FillTone(cr, kGreen, 38, 64);
  Ink(cr, 2.6);
}

void DrawBack(cairo_t* cr) {
  PolygonPath(cr, {{12, 50}, {48, 18}, {48, 36}, {86, 36}, {86, 64}, {48, 64}, {48, 82}});
  FillTone(cr, kIvory, 18, 82);
  Ink(cr, kLine);
}

void DrawCross(cairo_t* cr) {
  // Both bars go into one path per pass, so the ink is complete before any white is laid down.
  // Finishing one bar at a time would run the second bar's ink across the first one's white. The
  // widths 24 and 15 leave a rim of 4.5.
  for (int pass = 0; pass < 2; ++pass) {
    cairo_move_to(cr, 24, 24);
    cairo_line_to(cr, 76, 76);
    cairo_move_to(cr, 76, 24);
    cairo_line_to(cr, 24, 76);
    if (pass == 0)
      StrokeRgb(cr, kInk, 24);
    else
      StrokeRgb(cr, kWhite, 15);
  }
}

void DrawHand(cairo_t* cr) {
  // A glove pointing up and to the left, as a hint that rubs the card.
  cairo_save(cr);
  cairo_translate(cr, 52, 52);
  cairo_rotate(cr, -0.45);
  // Adds three overlapping shapes to one path. It is called before each paint step because
  // stroking consumes the path.
  auto glove = [&]() {
    RoundedRect(cr, {-8, -46, 16, 50}, 8);   // index finger
    RoundedRect(cr, {-22, -8, 46, 46}, 16);  // palm and fist
    Ellipse(cr, -22, 6, 9, 14);              // thumb
  };
  glove();
  FillFlat(cr, kWhite);
  cairo_new_path(cr);
  glove();
  Ink(cr, kLine);
  // The second white fill hides the outlines that cross inside the hand where finger, palm and
  // thumb overlap. What stays is the outer half of the stroke, so the three shapes read as one
  // glove.
  glove();
  FillFlat(cr, kWhite);
  cairo_new_path(cr);
  for (double x : {8.0, 18.0}) {
    cairo_move_to(cr, x, -4);
    cairo_line_to(cr, x, 10);
  }
  StrokeRgb(cr, kGrey.mid, 2.2);
  RoundedRect(cr, {-20, 30, 42, 12}, 4);
  FillTone(cr, kBlue, 30, 42);
  Ink(cr, 3);
  cairo_restore(cr);
}

void DrawSparkle(cairo_t* cr) {
  cairo_save(cr);
  Spark(cr, 50, 50, 40);
  Spark(cr, 80, 22, 10);
  cairo_restore(cr);
}

void DrawSpeaker(cairo_t* cr) {
  // The cone, then two sound waves to its right.
  PolygonPath(cr, {{12, 38}, {30, 38}, {54, 16}, {54, 84}, {30, 62}, {12, 62}});
  FillTone(cr, kIvory, 16, 84);
  Ink(cr, kLine);
  // Each wave is finished, ink then ivory, before the next. Both arcs share the centre (56, 50)
  // and open about 49 degrees above and below the horizontal.
  for (double r : {16.0, 30.0}) {
    for (int pass = 0; pass < 2; ++pass) {
      cairo_new_sub_path(cr);
      cairo_arc(cr, 56, 50, r, -0.85, 0.85);
      if (pass == 0)
        StrokeRgb(cr, kInk, 11);
      else
        StrokeRgb(cr, kIvory.mid, 5.5);
    }
  }
}

void DrawMusicNote(cairo_t* cr) {
  // Two beamed eighth notes.
  PolygonPath(cr, {{36, 30}, {80, 16}, {80, 30}, {36, 44}});
  FillTone(cr, kGold, 16, 44);
  Ink(cr, kLine);
  for (auto [x, top] : {std::pair{36.0, 34.0}, std::pair{80.0, 22.0}}) {
    // The height 76 - top makes both stems end at y 76, level with the centres of the note heads,
    // whatever their starting height.
    Box stem{x - 4, top, 8, 76 - top};
    RoundedRect(cr, stem, 3);
    FillTone(cr, kGold, stem.y, stem.y + stem.h);
    Ink(cr, kLine * 0.8);
  }
  for (double x : {26.0, 70.0}) {
    cairo_save(cr);
    cairo_translate(cr, x, 76);
    cairo_rotate(cr, -0.45);
    Ellipse(cr, 0, 0, 13, 9.5);
    // Cairo does not save the path with the graphics state, so the tilted ellipse survives this
    // restore. Restoring before painting keeps the gradient from 66 to 86 vertical and in unit
    // coordinates instead of tilted about the head.
    cairo_restore(cr);
    FillTone(cr, kGold, 66, 86);
    Ink(cr, kLine);
    Highlight(cr, x - 3, 72, 4, 2.5, 0.6);
  }
}

}  // namespace

// The coin reaches from cy - r down to cy + 1.1 r because of the edge below the face; leave room
// for it when placing one. The two outer outlines have the fixed width kLine and do not shrink
// with `r`, so small coins look heavier.
void DrawCoin(cairo_t* cr, double cx, double cy, double r, const Tone& tone, bool star) {
  // The edge shows under the face, so the coin has thickness.
  Circle(cr, cx, cy + r * 0.1, r);
  FillFlat(cr, tone.dark);
  Ink(cr, kLine);
  Circle(cr, cx, cy, r);
  FillBall(cr, tone, cx, cy, r);
  Ink(cr, kLine);
  Circle(cr, cx, cy, r * 0.74);
  FillFlat(cr, tone.mid);
  // The floor keeps the inner ring visible on small coins: r = 40 gives 2.8, while r = 6.2 would
  // give 0.43 and is raised to 1.5.
  StrokeRgb(cr, tone.dark, std::max(1.5, r * 0.07));
  if (star) {
    StarPath(cr, cx, cy + r * 0.03, r * 0.5, r * 0.22, 5);
    FillFlat(cr, tone.light);
    StrokeRgb(cr, tone.dark, std::max(1.2, r * 0.05));
  }
  Ellipse(cr, cx - r * 0.38, cy - r * 0.42, r * 0.2, r * 0.12);
  FillFlat(cr, kWhite, 0.7);
  cairo_new_path(cr);
}

// Fits one line of text into the box, keeping its proportions, and centres it. The save and
// restore contain the font, source, line width and join. The path should be empty on entry, since
// anything left in it would be stroked and filled along with the glyphs.
void DrawBoldText(cairo_t* cr, const char* text, const Box& box, const Tone& body, Rgb rim, double outline) {
  std::string s(text);
  cairo_save(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 100);
  cairo_text_extents_t te;
  cairo_text_extents(cr, s.c_str(), &te);
  // The text is measured at size 100 and scaled by whichever direction is tighter. The stroke
  // sticks out by half of `outline` on each side, so the whole width is taken off first: a 68 by
  // 80 box with outline 10 leaves 58 by 70. The box must be larger than `outline` both ways for
  // the scale to stay positive. The floor of 1.0 avoids dividing by zero for text without ink,
  // such as a space.
  double scale = std::min((box.w - outline) / std::max(1.0, te.width), (box.h - outline) / std::max(1.0, te.height));
  cairo_set_font_size(cr, 100 * scale);
  // Measured again at the final size, because the centring below needs the real bearings.
  // Subtracting them centres the visible glyphs rather than the baseline origin and the advance
  // width.
  cairo_text_extents(cr, s.c_str(), &te);
  cairo_move_to(cr, box.cx() - te.x_bearing - te.width / 2, box.cy() - te.y_bearing - te.height / 2);
  cairo_text_path(cr, s.c_str());
  // Round joins stop the wide strokes from growing spikes at sharp glyph corners.
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetRgb(cr, kInk);
  cairo_set_line_width(cr, outline);
  // One path is used three times: ink at full width, rim at half width, then the body fill over
  // the inner halves. With outline 10 that shows 2.5 of rim around the letter and 2.5 of ink
  // around the rim. Changing the order would bury the narrower layers.
  cairo_stroke_preserve(cr);
  SetRgb(cr, rim);
  cairo_set_line_width(cr, outline * 0.5);
  cairo_stroke_preserve(cr);
  double top = box.cy() - te.height / 2;
  cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, top + te.height);
  cairo_pattern_add_color_stop_rgb(p, 0.0, body.light.r, body.light.g, body.light.b);
  cairo_pattern_add_color_stop_rgb(p, 0.5, body.mid.r, body.mid.g, body.mid.b);
  cairo_pattern_add_color_stop_rgb(p, 1.0, body.dark.r, body.dark.g, body.dark.b);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

void DrawIcon(cairo_t* cr, Icon icon, const Box& box, bool shadow) {
  // The mapping to unit space lives inside the lambda, so it is set up for each run of the drawing
  // and the code after the lambda still works in the caller's coordinates.
  auto draw = [&]() {
    UnitSquare unit(cr, box);
    switch (icon) {
      case Icon::Coin:
        DrawCoin(cr, 50, 48, 40, kGold, true);
        break;
      case Icon::Coins:
        DrawCoins(cr);
        break;
      case Icon::CashStack:
        DrawCashStack(cr);
        break;
      case Icon::Dollar:
        DrawDollar(cr);
        break;
      case Icon::Diamond:
        Gem(cr, kCyan);
        break;
      case Icon::RedDiamond:
        Gem(cr, kRuby);
        break;
      case Icon::StarCoin:
        DrawStarCoin(cr);
        break;
      case Icon::Cherry:
        DrawCherry(cr);
        break;
      case Icon::Orange:
        DrawOrange(cr);
        break;
      case Icon::Watermelon:
        DrawWatermelon(cr);
        break;
      case Icon::Seven:
        DrawSeven(cr);
        break;
      case Icon::ScratchTicket:
        DrawScratchTicket(cr);
        break;
      case Icon::WheelTicket:
        DrawWheelTicket(cr);
        break;
      case Icon::Gift:
        DrawGift(cr);
        break;
      case Icon::Die:
        DrawDieIcon(cr);
        break;
      case Icon::SlotMachine:
        DrawSlotMachine(cr, false);
        break;
      case Icon::SlotMachineLit:
        DrawSlotMachine(cr, true);
        break;
      case Icon::GameDoor:
        DrawGameDoor(cr, false);
        break;
      case Icon::GameDoorLit:
        DrawGameDoor(cr, true);
        break;
      case Icon::Wheel:
        DrawWheelIcon(cr);
        break;
      case Icon::Energy:
        DrawEnergy(cr);
        break;
      case Icon::Lock:
        DrawLock(cr);
        break;
      case Icon::Gear:
        DrawGear(cr);
        break;
      case Icon::Clock:
        DrawClock(cr);
        break;
      case Icon::Star:
        DrawStar(cr);
        break;
      case Icon::Video:
        DrawVideo(cr);
        break;
      case Icon::Back:
        DrawBack(cr);
        break;
      case Icon::Cross:
        DrawCross(cr);
        break;
      case Icon::Hand:
        DrawHand(cr);
        break;
      case Icon::Sparkle:
        DrawSparkle(cr);
        break;
      case Icon::Speaker:
        DrawSpeaker(cr);
        break;
      case Icon::MusicNote:
        DrawMusicNote(cr);
        break;
    }
  };
  if (!shadow) {
    draw();
    return;
  }
  // The shadow's measurements are passed outside the unit mapping, so they are scaled here to keep
  // the same proportion at any icon size. A box with side 200 gives unit = 2, which turns 3.5 and
  // 4 into 7 and 8.
  double unit = box.side() / 100.0;
  Shadowed(cr, {0, 3.5 * unit, 4 * unit, 0.35}, draw);
}

// ---- The charms of the scratch cards -------------------------------------------------

namespace {

void CharmHeart(cairo_t* cr) {
  HeartPath(cr, {16, 20, 68, 64});
  FillTone(cr, kRed, 20, 84);
  Ink(cr, kLine);
  Highlight(cr, 34, 34, 7, 4.5);
}

void CharmClover(cairo_t* cr) {
  cairo_move_to(cr, 50, 52);
  cairo_curve_to(cr, 52, 70, 58, 80, 66, 88);
  StrokeRgb(cr, kInk, 9);
  cairo_move_to(cr, 50, 52);
  cairo_curve_to(cr, 52, 70, 58, 80, 66, 88);
  StrokeRgb(cr, kGreen.dark, 4.5);
  // Four hearts turned to 45, 135, 225 and 315 degrees. Each is built above the local origin with
  // its lower end 2 short of the centre, and the gradient turns with it, so each leaf is shaded
  // from its outer end inwards. The save and restore in each round keep the turns from adding up.
  for (int i = 0; i < 4; ++i) {
    cairo_save(cr);
    cairo_translate(cr, 50, 48);
    cairo_rotate(cr, i * kPi / 2 + kPi / 4);
    HeartPath(cr, {-15, -34, 30, 32});
    FillTone(cr, kGreen, -34, 0);
    Ink(cr, 3.2);
    cairo_restore(cr);
  }
}

void CharmBell(cairo_t* cr) {
  cairo_move_to(cr, 50, 14);
  cairo_curve_to(cr, 30, 14, 26, 34, 25, 52);
  cairo_curve_to(cr, 24, 64, 16, 70, 14, 76);
  cairo_line_to(cr, 86, 76);
  cairo_curve_to(cr, 84, 70, 76, 64, 75, 52);
  cairo_curve_to(cr, 74, 34, 70, 14, 50, 14);
  cairo_close_path(cr);
  FillTone(cr, kGold, 14, 76);
  Ink(cr, kLine);
  // The clapper's top at y 74 overlaps the bell's rim at 76, so the two touch without a gap.
  Circle(cr, 50, 82, 8);
  FillFlat(cr, kGold.dark);
  Ink(cr, 3);
  Circle(cr, 50, 12, 5);
  FillFlat(cr, kGold.mid);
  Ink(cr, 3);
  Highlight(cr, 38, 34, 4, 10, 0.6);
}

void CharmCrown(cairo_t* cr) {
  PolygonPath(cr, {{14, 74}, {10, 30}, {32, 48}, {50, 20}, {68, 48}, {90, 30}, {86, 74}});
  FillTone(cr, kGold, 20, 74);
  Ink(cr, kLine);
  RoundedRect(cr, {14, 72, 72, 12}, 4);
  FillTone(cr, kGold, 72, 84);
  Ink(cr, kLine);
  // The tuples carry pointers to the palette tones, which is why the tone is dereferenced in the
  // fill.
  for (auto [x, y, tone] :
       {std::tuple{50.0, 58.0, &kRuby}, std::tuple{30.0, 62.0, &kCyan}, std::tuple{70.0, 62.0, &kCyan}}) {
    Circle(cr, x, y, 5);
    FillBall(cr, *tone, x, y, 5);
    Ink(cr, 2.5);
  }
}

void CharmHorseshoe(cairo_t* cr) {
  for (int pass = 0; pass < 2; ++pass) {
    cairo_new_sub_path(cr);
    // Runs backwards from 27 to 153 degrees, over the top, and so leaves the opening of 126
    // degrees at the bottom. A plain cairo_arc with these angles would draw just that lower gap.
    cairo_arc_negative(cr, 50, 44, 28, kPi * 0.15, kPi * 0.85);
    if (pass == 0)
      StrokeRgb(cr, kInk, 24);
    else
      StrokeRgb(cr, kSilver.mid, 16);
  }
  for (int i = 0; i < 5; ++i) {
    // The five nail holes are 49.5 degrees apart, from 171 to 369, with the middle one at 270
    // degrees, the top of the shoe.
    double a = kPi * (0.95 + 0.275 * i);
    Circle(cr, 50 + 28 * std::cos(a), 44 + 28 * std::sin(a), 2.6);
    FillFlat(cr, kInk);
    cairo_new_path(cr);
  }
}

// A crescent: the disc (48, 50, 38) without the disc (66, 38, 28).
void CrescentPath(cairo_t* cr) {
  // Finds where the two circles cross. `a` is the distance from the big centre, along the line of
  // centres, to the chord through the crossings, and `h` is half that chord: here d is about 21.6,
  // a about 26.1 and h about 27.7. The circles must really cross, with d between r1 - r2 = 10 and
  // r1 + r2 = 66, or the square root would get a negative value.
  const double x1 = 48, y1 = 50, r1 = 38, x2 = 66, y2 = 38, r2 = 28;
  double dx = x2 - x1, dy = y2 - y1, d = std::hypot(dx, dy);
  double a = (r1 * r1 - r2 * r2 + d * d) / (2 * d), h = std::sqrt(r1 * r1 - a * a);
  double base = std::atan2(dy, dx), alpha = std::acos(a / r1);
  double px = x1 + a * dx / d, py = y1 + a * dy / d;
  double plusX = px - h * dy / d, plusY = py + h * dx / d;    // at base + alpha on the big disc
  double minusX = px + h * dy / d, minusY = py - h * dx / d;  // at base - alpha
  cairo_new_sub_path(cr);
  // Follows the big disc the long way round, from about 13 to 280 degrees, which leaves out the
  // part facing the small disc.
  cairo_arc(cr, x1, y1, r1, base + alpha, base - alpha + 2 * kPi);
  // Returns to the start along the small circle, backwards through its left side, the part inside
  // the big disc. That makes the inner curve of the crescent.
  cairo_arc_negative(cr, x2, y2, r2, std::atan2(minusY - y2, minusX - x2), std::atan2(plusY - y2, plusX - x2));
  cairo_close_path(cr);
}

void CharmMoon(cairo_t* cr) {
  CrescentPath(cr);
  FillTone(cr, kGold, 12, 88);
  Ink(cr, kLine);
  StarPath(cr, 76, 72, 9, 4, 5);
  FillFlat(cr, kGold.light);
  Ink(cr, 2.4);
}

void CharmFlower(cairo_t* cr) {
  for (int i = 0; i < 6; ++i) {
    double a = i * kPi / 3;
    // Petal centres are 22 apart and the radius is 16, so neighbours overlap and each later petal
    // lies on the one before. The petals reach to within 6 of the middle, and the centre disc of
    // radius 14 hides those inner ends.
    Circle(cr, 50 + 22 * std::cos(a), 50 + 22 * std::sin(a), 16);
    FillTone(cr, kPink, 20, 86);
    Ink(cr, 3.2);
  }
  Circle(cr, 50, 50, 14);
  FillBall(cr, kGold, 50, 50, 14);
  Ink(cr, 3.2);
}

void CharmBalloon(cairo_t* cr) {
  // The string goes first so that the balloon and then the knot cover its upper end.
  cairo_move_to(cr, 50, 72);
  cairo_curve_to(cr, 44, 80, 58, 86, 50, 96);
  StrokeRgb(cr, kInk, 3);
  Ellipse(cr, 50, 42, 28, 33);
  FillBall(cr, kBlue, 50, 42, 33);
  Ink(cr, kLine);
  PolygonPath(cr, {{44, 80}, {56, 80}, {50, 73}});
  FillFlat(cr, kBlue.dark);
  Ink(cr, 2.5);
  Highlight(cr, 38, 28, 6, 9, 0.6);
}

void CharmSun(cairo_t* cr) {
  StarPath(cr, 50, 50, 44, 30, 12, 0);
  FillTone(cr, kOrange, 6, 94);
  Ink(cr, 3.2);
  Circle(cr, 50, 50, 25);
  FillBall(cr, kGold, 50, 50, 25);
  Ink(cr, 3.2);
  for (double x : {42.0, 58.0}) {
    Circle(cr, x, 47, 3);
    FillFlat(cr, kInk);
    cairo_new_path(cr);
  }
  cairo_new_sub_path(cr);
  // From 36 to 144 degrees is the lower part of the circle in cairo's downward y axis, so the
  // mouth curves up at the ends.
  cairo_arc(cr, 50, 54, 9, 0.2 * kPi, 0.8 * kPi);
  StrokeRgb(cr, kInk, 3);
}

void CharmMushroom(cairo_t* cr) {
  RoundedRect(cr, {36, 50, 28, 38}, 10);
  FillTone(cr, kIvory, 50, 88);
  Ink(cr, kLine);
  cairo_new_sub_path(cr);
  // From pi to 2 pi is the upper half circle, closed along y 54. The cap is drawn after the stem,
  // which starts at y 50, so it covers the stem's rounded top.
  cairo_arc(cr, 50, 54, 40, kPi, 2 * kPi);
  cairo_close_path(cr);
  FillTone(cr, kRed, 14, 54);
  Ink(cr, kLine);
  for (auto [x, y, r] : {std::tuple{36.0, 38.0, 6.0}, std::tuple{58.0, 28.0, 7.0}, std::tuple{74.0, 44.0, 5.0}}) {
    Circle(cr, x, y, r);
    FillFlat(cr, kWhite);
    cairo_new_path(cr);
  }
}

}  // namespace

// Draws without a shadow, unlike DrawIcon, where the caller chooses.
void DrawCharm(cairo_t* cr, int index, const Box& box) {
  UnitSquare unit(cr, box);
  // Wraps any index into 0..9. In C++ the remainder keeps the sign of the dividend, so the extra +
  // 10 is needed for negative values: -3 gives -3, then 7, the balloon, and 12 gives 2, the bell.
  // The ten cases therefore cover each possible result, and adding a charm means changing all
  // three tens as well.
  switch (((index % 10) + 10) % 10) {
    case 0:
      CharmHeart(cr);
      break;
    case 1:
      CharmClover(cr);
      break;
    case 2:
      CharmBell(cr);
      break;
    case 3:
      CharmCrown(cr);
      break;
    case 4:
      CharmHorseshoe(cr);
      break;
    case 5:
      CharmMoon(cr);
      break;
    case 6:
      CharmFlower(cr);
      break;
    case 7:
      CharmBalloon(cr);
      break;
    case 8:
      CharmSun(cr);
      break;
    case 9:
      CharmMushroom(cr);
      break;
  }
}

}  // namespace art
