/*
 * Turns a Recipe into pixels. Render creates the image and a cairo context, has PaintRecipe draw
 * on it, and returns the image once the context is gone. PaintRecipe picks the drawing by the
 * recipe's kind and passes along the fields that drawing needs, so the others may keep their
 * defaults. Numbers are not range-checked here; for a recipe read from a description, ReadRecipe
 * has already done so.
 */
#include "tools/art/SpriteRecipe.h"

#include <algorithm>
#include <cmath>

#include "tools/art/Backgrounds.h"
#include "tools/art/GameArt.h"
#include "tools/art/Guides.h"
#include "tools/art/Match3Art.h"
#include "tools/art/Widgets.h"

namespace art {

using namespace palette;

void PaintRecipe(cairo_t* cr, const Recipe& r, double width, double height) {
  const Box box{0, 0, width, height};
  switch (r.art) {
    case Art::Panel:
      return DrawPanel(cr, box, r.tone);
    case Art::Background:
      return DrawBackground(cr, box, r.number);
    case Art::Card:
      return DrawCard(cr, box, r.tone);
    case Art::Frame:
      return DrawFrame(cr, box);
    case Art::Ribbon:
      return DrawRibbon(cr, box, r.tone);
    case Art::Bar:
      return DrawBar(cr, box, r.flag);
    case Art::Field:
      return DrawField(cr, box);
    case Art::Button:
      return DrawButton(cr, box, r.tone);
    case Art::RoundButton:
      return DrawRoundButton(cr, box, r.tone, r.icon);
    case Art::GameTab:
      return DrawGameTab(cr, box, r.icon, r.flag);
    case Art::Tip:
      return DrawTip(cr, box, r.tone);
    case Art::Badge:
      return DrawBadge(cr, box, r.tone);
    case Art::Dot:
      return DrawDot(cr, box);
    case Art::Rays:
      return DrawRays(cr, box);
    case Art::StarRow:
      return DrawStarRow(cr, box, r.number);
    case Art::Link:
      return DrawLink(cr, box, r.text);
    case Art::TextLabel:
      return DrawTextLabel(cr, box, r.text, r.flag);
    case Art::BulbFrame:
      return DrawBulbFrame(cr, box, r.number);
    case Art::Toggle:
      return DrawToggle(cr, box, r.flag);
    case Art::ScratchCover:
      return DrawScratchCover(cr, box);
    case Art::ArrowDown:
      return DrawArrowDown(cr, box, r.tone);
    case Art::Progress:
      return DrawProgress(cr, box, r.tone);
    case Art::Icon:
      return DrawIcon(cr, r.icon, box.Inset(box.side() * 0.02));
    case Art::GuideBubble:
      return DrawGuideBubble(cr, box, r.tone);
    case Art::GuideIcon:
      return DrawGuideIcon(cr, box, r.icon);
    case Art::Charm: {
      // Target charms sit on a warm glowing tile, normal ones on a plain one.
      DrawBrick(cr, box, r.flag ? kGold : kSilver, Icon::Star, false);
      Box s = box.Square();
      DrawCharm(cr, r.number, s.Inset(s.w * 0.2, s.w * 0.18));
      return;
    }
    case Art::ReelStrip:
      return DrawReelStrip(cr, box, r.reel);
    case Art::WheelDisc:
      return DrawWheelDisc(cr, box);
    case Art::WheelRim:
      return DrawWheelRim(cr, box);
    case Art::WheelPointer:
      return DrawWheelPointer(cr, box);
    case Art::WheelHub:
      return DrawWheelHub(cr, box);
    case Art::DieFace:
      return DrawDieFace(cr, box, r.number);
    case Art::Brick:
      return DrawBrick(cr, box, r.tone, r.icon, true);
    // ReadRecipe accepts no icon for this kind, so a recipe it produced still carries the default
    // Star here.
    case Art::PlainBrick:
      return DrawBrick(cr, box, r.tone, r.icon, false);
    case Art::Pawn:
      return DrawPawn(cr, box);
    case Art::Gem:
      // Reverses the cast in Fill, which keeps the gem's shape in `number`.
      return DrawGem(cr, box.Inset(box.side() * 0.04), static_cast<GemShape>(r.number), r.tone);
    case Art::SelectionRing:
      return DrawSelectionRing(cr, box);
    case Art::Checker: {
      // A board of 100-pixel cells, as the host game lays it out.
      int cells = static_cast<int>(std::lround(width / 100.0));
      return DrawChecker(cr, box, std::max(2, cells));
    }
    case Art::BoardFrame:
      return DrawBoardFrame(cr, box);
  }
}

Surface Render(const Recipe& recipe, int width, int height) {
  // A new ARGB32 image starts out fully transparent. Sizes under 1 become 1, here and in the
  // PaintRecipe call alike, so the drawing and the canvas agree.
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, width), std::max(1, height)));
  cairo_t* cr = cairo_create(surface.get());
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);
  PaintRecipe(cr, recipe, std::max(1, width), std::max(1, height));
  // Destroying the context leaves the surface alive, as Surface holds its own reference. The flush
  // then completes any pending drawing before a caller reads the pixels.
  cairo_destroy(cr);
  cairo_surface_flush(surface.get());
  return surface;
}

}  // namespace art
