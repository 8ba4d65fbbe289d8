#pragma once

#include <cairo.h>

#include <memory>
#include <string>

#include "src/Tandory/TD_EnumNames.h"
#include "tools/art/Icons.h"
#include "tools/art/Palette.h"
#include "tools/art/ReelLayout.h"

namespace art {

// What kind of picture a sprite is, by the name an atlas description gives it.
#define ART_KINDS(X)                                       \
  X(Panel, 0)                                              \
  X(Background, 1)                                         \
  X(Card, 2)                                               \
  X(Frame, 3)                                              \
  X(Ribbon, 4)                                             \
  X(Bar, 5)                                                \
  X(Field, 6)                                              \
  X(Button, 7)                                             \
  X(RoundButton, 8)                                        \
  X(GameTab, 9)                                            \
  X(Tip, 10)                                               \
  X(Badge, 11)                                             \
  X(Dot, 12)                                               \
  X(Rays, 13)                                              \
  X(StarRow, 14)                                           \
  X(Link, 15)                                              \
  X(TextLabel, 16)                                         \
  X(BulbFrame, 17)                                         \
  X(Toggle, 18)                                            \
  X(ScratchCover, 19)                                      \
  X(ArrowDown, 20)                                         \
  X(Progress, 21)                                          \
  X(Icon, 22)                                              \
  X(GuideBubble, 23)                                       \
  X(GuideIcon, 24)                                         \
  X(Charm, 25)                                             \
  X(ReelStrip, 26)                                         \
  X(WheelDisc, 27)                                         \
  X(WheelRim, 28)                                          \
  X(WheelPointer, 29)                                      \
  X(WheelHub, 30)                                          \
  X(DieFace, 31)                                           \
  X(Brick, 32)      /* a board brick carrying an icon */   \
  X(PlainBrick, 33) /* a board brick with nothing on it */ \
  X(Pawn, 34)                                              \
  X(Gem, 35) /* the host game's match-3 pieces */          \
  X(SelectionRing, 36)                                     \
  X(Checker, 37)                                           \
  X(BoardFrame, 38)
TD_NAMED_ENUM(Art, ART_KINDS);

// How to draw one sprite, as its atlas description declares it (RecipeReader.h).
struct Recipe {
  Art art = Art::Panel;
  Icon icon = Icon::Star;
  Tone tone = palette::kPurple;
  int number = 0;     // backdrop index, star count, bulb phase, charm index, pips, gem shape
  bool flag = false;  // top bar, tab or switch on, with the video mark, target charm
  std::string text;   // the words of a picture label
  ReelSet reel = ReelSet::Slots;
};

// Draws the recipe over the whole of a `width` x `height` canvas.
void PaintRecipe(cairo_t* cr, const Recipe& recipe, double width, double height);

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// A transparent ARGB picture of that size with the recipe drawn on it.
Surface Render(const Recipe& recipe, int width, int height);

}  // namespace art
