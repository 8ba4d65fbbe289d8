#pragma once

#include <cairo.h>

#include "src/Tandory/TD_EnumNames.h"
#include "tools/art/Paint.h"

namespace art {

// The host game's match-3 pieces.

#define ART_GEM_SHAPES(X) X(Circle, 0) X(Square, 1) X(Star, 2) X(Triangle, 3) X(Diamond, 4) X(Hexagon, 5)
TD_NAMED_ENUM(GemShape, ART_GEM_SHAPES);

// A candy gem of that shape and tone.
void DrawGem(cairo_t* cr, const Box& box, GemShape shape, const Tone& tone);
// The glowing ring round a selected gem; clear inside.
void DrawSelectionRing(cairo_t* cr, const Box& box);
// The board's `cells` x `cells` checkered tiles.
void DrawChecker(cairo_t* cr, const Box& box, int cells);
// The wooden frame the board sits in.
void DrawBoardFrame(cairo_t* cr, const Box& box);

}  // namespace art
