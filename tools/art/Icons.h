#pragma once

#include <cairo.h>

#include "tools/art/NameList.h"
#include "tools/art/Paint.h"

namespace art {

// The pictures of prizes, currencies and small glyphs. Each is drawn in a
// 100 x 100 unit square centred in the box it is given, with room for its
// own shadow, so one drawing serves a 66-pixel counter icon and a 360-pixel prize.
// Atlas descriptions name them by these identifiers.
#define ART_ICONS(X)                                      \
  X(Coin)       /* one gold coin */                       \
  X(Coins)      /* a pile of gold coins */                \
  X(CashStack)  /* a banded bundle of notes */            \
  X(Dollar)     /* a green coin with a dollar sign */     \
  X(Diamond)    /* a blue gem */                          \
  X(RedDiamond) /* a ruby gem */                          \
  X(StarCoin)   /* a violet coin with a gold star */      \
  X(Cherry)                                               \
  X(Orange)                                               \
  X(Watermelon)                                           \
  X(Seven) /* a lucky seven */                            \
  X(ScratchTicket)                                        \
  X(WheelTicket)                                          \
  X(Gift)                                                 \
  X(Die)                                                  \
  X(SlotMachine)                                          \
  X(SlotMachineLit) /* the same with its top lights on */ \
  X(GameDoor)       /* the door into the mini-games */    \
  X(GameDoorLit)    /* the same, its other bulbs lit */   \
  X(Wheel)                                                \
  X(Energy) /* a lightning bolt */                        \
  X(Lock)                                                 \
  X(Gear)                                                 \
  X(Clock)                                                \
  X(Star)                                                 \
  X(Video) /* the watch-a-video mark */                   \
  X(Back)  /* an arrow to the left */                     \
  X(Cross)                                                \
  X(Hand) /* the pointing hand of a hint */               \
  X(Sparkle)                                              \
  X(Speaker)   /* the sound switch */                     \
  X(MusicNote) /* the music switch */
ART_NAMED_ENUM(Icon, ART_ICONS)

// Draws the icon in the square centred in `box`; `shadow` adds its soft drop shadow.
void DrawIcon(cairo_t* cr, Icon icon, const Box& box, bool shadow = true);

// The ten charms of the scratch cards (index 0..9, wrapped), in the unit square.
void DrawCharm(cairo_t* cr, int index, const Box& box);

// A coin at (cx, cy) of radius r in any tone, with a star embossed when `star`.
void DrawCoin(cairo_t* cr, double cx, double cy, double r, const Tone& tone, bool star);

// The pips of a die face showing `pips` (1..6) in the square `face`.
void DrawDiePips(cairo_t* cr, const Box& face, int pips, Rgb pip);

// Text with a thick ink outline, a thin bright rim and a gradient body, for
// the sevens and the big amounts on reels and labels.
void DrawBoldText(cairo_t* cr, const char* text, const Box& box, const Tone& body, Rgb rim, double outline);

}  // namespace art
