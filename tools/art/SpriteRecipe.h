#pragma once

#include <cairo.h>

#include <memory>
#include <string>
#include <string_view>

#include "tools/art/Icons.h"
#include "tools/art/Palette.h"
#include "tools/art/ReelLayout.h"

namespace art {

// What kind of picture a sprite is.
enum class Art {
  Panel,  // any name nothing else claims
  Background,
  Card,
  Frame,
  Ribbon,
  Bar,
  Field,
  Button,
  RoundButton,
  GameTab,
  Tip,
  Badge,
  Dot,
  Rays,
  StarRow,
  Link,
  TextLabel,
  BulbFrame,
  Toggle,
  ScratchCover,
  ArrowDown,
  Progress,
  Icon,
  GuideBubble,
  GuideIcon,
  Charm,
  ReelStrip,
  WheelDisc,
  WheelRim,
  WheelPointer,
  WheelHub,
  DieFace,
  Brick,
  Pawn,
  Gem,  // the host game's match-3 pieces
  SelectionRing,
  Checker,
  BoardFrame,
};

std::string_view ArtName(Art art);

// How to draw one sprite, read from its name.
struct Recipe {
  Art art = Art::Panel;
  Icon icon = Icon::Star;
  Tone tone = palette::kPurple;
  int number = 0;     // pips, bulb phase, backdrop index, charm index, star count
  bool flag = false;  // on, top bar, with an icon, target charm, with the video mark
  std::string text;   // the words of a picture label
  ReelSet reel = ReelSet::Slots;
};

// Chooses the drawing for sprite `sprite` of the atlas named `atlas` (its file
// name without extension) from the words in the names.
Recipe Classify(std::string_view atlas, std::string_view sprite);

// Draws the recipe over the whole of a `width` x `height` canvas.
void PaintRecipe(cairo_t* cr, const Recipe& recipe, double width, double height);

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// A transparent ARGB picture of that size with the recipe drawn on it.
Surface Render(const Recipe& recipe, int width, int height);

}  // namespace art
