#pragma once

#include <cairo.h>

#include <memory>
#include <string>

#include "tools/art/Icons.h"
#include "tools/art/NameList.h"
#include "tools/art/Palette.h"
#include "tools/art/ReelLayout.h"

namespace art {

// What kind of picture a sprite is, by the name an atlas description gives it.
#define ART_KINDS(X)                                   \
  X(Panel)                                             \
  X(Background)                                        \
  X(Card)                                              \
  X(Frame)                                             \
  X(Ribbon)                                            \
  X(Bar)                                               \
  X(Field)                                             \
  X(Button)                                            \
  X(RoundButton)                                       \
  X(GameTab)                                           \
  X(Tip)                                               \
  X(Badge)                                             \
  X(Dot)                                               \
  X(Rays)                                              \
  X(StarRow)                                           \
  X(Link)                                              \
  X(TextLabel)                                         \
  X(BulbFrame)                                         \
  X(Toggle)                                            \
  X(ScratchCover)                                      \
  X(ArrowDown)                                         \
  X(Progress)                                          \
  X(Icon)                                              \
  X(GuideBubble)                                       \
  X(GuideIcon)                                         \
  X(Charm)                                             \
  X(ReelStrip)                                         \
  X(WheelDisc)                                         \
  X(WheelRim)                                          \
  X(WheelPointer)                                      \
  X(WheelHub)                                          \
  X(DieFace)                                           \
  X(Brick)      /* a board brick carrying an icon */   \
  X(PlainBrick) /* a board brick with nothing on it */ \
  X(Pawn)                                              \
  X(Gem) /* the host game's match-3 pieces */          \
  X(SelectionRing)                                     \
  X(Checker)                                           \
  X(BoardFrame)
ART_NAMED_ENUM(Art, ART_KINDS)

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
