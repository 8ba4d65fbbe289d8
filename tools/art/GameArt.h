#pragma once

#include <cairo.h>

#include "tools/art/Icons.h"
#include "tools/art/Paint.h"
#include "tools/art/ReelLayout.h"

namespace art {

// The pieces of the four mini-games.

// A vertically repeating reel strip filling `box`: every symbol of the set is
// centred where the reel window shows it for that symbol's stop offset.
void DrawReelStrip(cairo_t* cr, const Box& box, ReelSet set);
// One symbol of a reel set by its name ("Gift", "Gold5000", "7", ...).
void DrawReelSymbol(cairo_t* cr, const Box& box, const std::string& name);

// The number of sectors on a prize wheel; sector k is centred at k * 30 degrees.
inline constexpr int kWheelSectors = 12;
// The turning disc of a prize wheel.
void DrawWheelDisc(cairo_t* cr, const Box& box);
// The fixed ring round a wheel, with bulbs; transparent inside.
void DrawWheelRim(cairo_t* cr, const Box& box);
// The pointer over a wheel, pointing down.
void DrawWheelPointer(cairo_t* cr, const Box& box);
// The hub in the middle of a wheel.
void DrawWheelHub(cairo_t* cr, const Box& box);

// A die face with `pips` (1..6) pips.
void DrawDieFace(cairo_t* cr, const Box& box, int pips);
// A square board brick in `tone` carrying `icon`; `withIcon` false leaves it plain.
void DrawBrick(cairo_t* cr, const Box& box, const Tone& tone, Icon icon, bool withIcon);
// The player's token on the dice board.
void DrawPawn(cairo_t* cr, const Box& box);

}  // namespace art
